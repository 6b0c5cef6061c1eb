// Decoding a picture file into the portrait raster: bitmaps, icons, PNG,
// JPEG and GIF through Qt's image readers, enhanced metafiles and metafiles
// through their own converters. Used by the picture helper program (the
// editor never decodes a picture in its own process) and by the fuzz
// targets and tests.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "picture/PictureReply.h"

namespace picture {

enum class Kind { Bitmap, Icon, Png, Jpeg, Gif, EnhancedMetafile, Metafile };

// The kind a file extension names (without the dot, any case).
std::optional<Kind> KindOfSuffix(const QString& suffix);

// Where the picture goes on the raster: Crop, at its natural size from the
// top-left corner (whatever reaches beyond is cut off); Fit, a picture
// larger than the raster scaled down to fit it keeping its proportions,
// any picture centred.
enum class Placement { Crop, Fit };

struct Decoded {
  QImage raster;  // kWidth x kHeight, Format_RGB32; null when not decoded
  QString error;  // why not, in words for the message box
};

// The picture drawn from the top-left corner at its natural size onto a
// white raster; whatever reaches beyond it is cut off.
Decoded DecodeFile(const QString& path, Placement placement = Placement::Crop);
Decoded DecodeBytes(const QByteArray& bytes, Kind kind, Placement placement = Placement::Crop);

}  // namespace picture
