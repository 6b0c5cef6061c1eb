// Reading a picture file for the portrait: bitmaps, icons, PNG, JPEG and
// GIF through Qt's image readers, enhanced metafiles and metafiles through
// their own converters.
#pragma once

#include <QImage>
#include <QString>

namespace app {

struct PictureRead {
  QImage image;   // null when the file could not be read
  QString error;  // why, for the message box
};

// Reads `path` as the kind of picture its extension names. A metafile is
// drawn at its own size from the top-left corner; only the part within
// `clip` (from the top-left) is drawn, on white.
PictureRead ReadPicture(const QString& path, QSize clip);

}  // namespace app
