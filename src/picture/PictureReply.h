// What the picture helper writes on its standard output and the editor
// reads back: one header line, then either the raster (red, green, blue
// per pixel, row by row from the top) or the reason it could not decode
// the picture (UTF-8).
//
//   MONTEGURA-PICTURE 1 RASTER 193 217\n<125,643 bytes>
//   MONTEGURA-PICTURE 1 ERROR <length>\n<length bytes of text>
//
// The reader takes only a reply of exactly this shape and size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace picture {

// The portrait raster every decode produces.
constexpr int kWidth = 193;
constexpr int kHeight = 217;

// No reply is longer than a raster and its header.
constexpr qsizetype kMaxReplyBytes = qsizetype(kWidth) * kHeight * 3 + 64;

QByteArray RasterReply(const QImage& raster);
QByteArray ErrorReply(const QString& reason);

struct Reply {
  bool wellFormed = false;
  QImage raster;  // 193 x 217 Format_RGB32 when the helper decoded the picture
  QString error;  // the helper's reason when it did not
};
Reply ParseReply(const QByteArray& bytes);

}  // namespace picture
