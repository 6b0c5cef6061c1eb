/*
 * Sends a path to an opener installed with SetDocumentOpener, held in one static slot, or else to
 * the desktop's handler for the file's type.
 */
#include "platform/Documents.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {
namespace {

std::function<bool(const QString&)>& Opener() {
  static std::function<bool(const QString&)> opener;
  return opener;
}

}  // namespace

bool OpenDocument(const QString& absolutePath) {
  if (Opener()) {
    // The call goes through a copy, so an opener that replaces or clears the slot while it runs
    // stays alive until it returns.
    auto opener = Opener();
    return opener(absolutePath);
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void SetDocumentOpener(std::function<bool(const QString&)> opener) { Opener() = std::move(opener); }

}  // namespace ui
