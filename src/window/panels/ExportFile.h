// What the File menu's exports to a file share: choosing the name and
// writing the bytes safely, saying why when they could not be written.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "model/Result.h"
#include "platform/FileChooser.h"

namespace panels {

// Asks `dialog` for a file name, proposing the character file's name with
// `extension` (".pdf", ".zip") the first time. The name always ends in
// `extension`, so an export never lands under a character file's name.
// Empty when the user cancelled.
QString ChooseExportName(ui::TFileChooser& dialog, const QString& characterFile, const QString& extension);

// Writes `bytes` (or shows their error) to `name`; a folder that could not
// be flushed is said as well. True when the file was written.
bool WriteExportFile(const QString& name, const Result<std::string>& bytes, QWidget* parent);

// How long the status line says that an export was written.
inline constexpr int kExportNoticeMs = 10000;

}  // namespace panels
