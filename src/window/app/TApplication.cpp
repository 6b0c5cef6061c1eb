/*
 * Runs every event through a try block, so an exception escaping a handler is shown in a message
 * box and the event is reported as unhandled (false).
 */
#include "app/TApplication.h"

#include <exception>

#include "platform/Messages.h"
#include "platform/Translations.h"

// Qt's standard dialogs and menus speak the program's language.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { ui::InstallQtJapanese(this); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ui::ShowMessageUtf8(e.what());
  } catch (...) {
    ui::ShowMessageUtf8("予期しないエラーが発生しました");
  }
  return false;
}
