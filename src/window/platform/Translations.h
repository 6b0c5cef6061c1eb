// Qt's own texts in Japanese: the standard dialogs (file choosers, message
// box buttons) and the text boxes' context menus.
#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Loads qtbase_ja from Qt's translations folder (Debian: the package
// qt6-translations-l10n) into `app` and makes Japanese the default locale.
// Returns the installed translator (owned by `app`), or nullptr when the
// file is missing: Qt then stays in English and nothing else changes.
QTranslator* InstallQtJapanese(QCoreApplication* app);

}  // namespace ui
