// Opening a document in the desktop's program for its type. Tests install
// an opener that receives the path instead.
#pragma once

#include <QString>
#include <functional>

namespace ui {

// True when the desktop accepted the request (it may still find no
// program: the desktop's launcher reports nothing back).
bool OpenDocument(const QString& absolutePath);

// While set, OpenDocument calls `opener` instead of the desktop.
void SetDocumentOpener(std::function<bool(const QString&)> opener);

}  // namespace ui
