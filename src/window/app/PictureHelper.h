// Loads a picture file for the portrait through the helper program
// montegura-picture, one run per load, so that a decoder that crashes,
// hangs or runs out of memory ends the helper and never the editor with
// the user's unsaved work. The helper gets the file name and writes the
// raster back (picture/PictureReply.h).
#pragma once

#include <QImage>
#include <QString>

namespace app {

struct HelperLimits {
  int wallMs = 5000;             // killed after this, whatever it is doing
  int cpuSeconds = 4;            // RLIMIT_CPU
  qint64 addressSpace = 512LL << 20;  // RLIMIT_AS in bytes; 0 for none
};

// The limits a load runs under. A build with AddressSanitizer has none on
// the address space: the sanitizer reserves terabytes of it at start-up.
HelperLimits DefaultHelperLimits();

struct PictureLoad {
  QImage raster;  // 193 x 217 when loaded; null otherwise
  QString error;  // the message to show, naming the file
};

// Runs `helper` on `path` under `limits`; `fit` asks it to scale a larger
// picture down to the portrait (its --fit) instead of cutting it.
PictureLoad LoadPictureWith(const QString& helper, const QString& path, const HelperLimits& limits, bool fit = false);

// The helper beside the running program (the bin folder of an install,
// the top of the build tree), else where an install puts it.
QString PictureHelperProgram();

// The message for a picture that could not be loaded.
QString CannotLoadPicture(const QString& path, const QString& reason);

}  // namespace app
