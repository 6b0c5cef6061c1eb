/*
 * Makes Japanese the default QLocale and installs Qt's own qtbase translation into the
 * application, when that file can be loaded.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QTranslator* InstallQtJapanese(QCoreApplication* app) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(app);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // When loading or installing fails, the translator is deleted rather than left under app, and
    // the caller gets nullptr.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace ui
