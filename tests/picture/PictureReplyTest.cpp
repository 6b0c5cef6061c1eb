// The helper's reply as the editor reads it: only a reply of exactly the
// expected shape and size is taken.
#include <gtest/gtest.h>

#include "picture/PictureReply.h"

namespace {

// A 193 x 217 image whose pixels vary by position, e.g. (10, 20) is rgb(10, 20, 30), so a swapped,
// shifted or lost pixel shows up when compared.
QImage Gradient() {
  QImage image(193, 217, QImage::Format_RGB32);
  for (int y = 0; y < 217; ++y)
    for (int x = 0; x < 193; ++x) image.setPixel(x, y, qRgb(x, y, (x + y) % 256));
  return image;
}

TEST(PictureReply, RasterAndReasonReadBack) {
  const picture::Reply raster = picture::ParseReply(picture::RasterReply(Gradient()));
  EXPECT_TRUE(raster.wellFormed);
  EXPECT_EQ(raster.raster, Gradient());
  // 35 bytes of header, the length of a line like "MONTEGURA-PICTURE 1 RASTER 193 217\n", then
  // three bytes per pixel: 125,643 bytes of pixels.
  EXPECT_EQ(picture::RasterReply(Gradient()).size(), 35 + 193 * 217 * 3);

  // Non-ASCII text must come back unchanged, with no raster.
  const picture::Reply reason = picture::ParseReply(picture::ErrorReply(QStringLiteral("図形を描けません")));
  EXPECT_TRUE(reason.wellFormed);
  EXPECT_TRUE(reason.raster.isNull());
  EXPECT_EQ(reason.error, QStringLiteral("図形を描けません"));
}

TEST(PictureReply, AnythingElseIsMalformed) {
  // Index 18 of the header is the version digit, which the "other version" case turns into 2.
  const QByteArray raster = picture::RasterReply(Gradient());
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"nothing", {}},
      {"raster one byte short", raster.chopped(1)},
      {"raster one byte long", raster + 'x'},
      {"other size", QByteArray("MONTEGURA-PICTURE 1 RASTER 100 100\n") + QByteArray(30000, 0)},
      {"other version", QByteArray(raster).replace(18, 1, "2")},
      {"reason shorter than said", "MONTEGURA-PICTURE 1 ERROR 9\nabc"},
      {"reason longer than said", "MONTEGURA-PICTURE 1 ERROR 1\nabc"},
      {"negative length", "MONTEGURA-PICTURE 1 ERROR -3\nabc"},
      {"signed length", "MONTEGURA-PICTURE 1 ERROR +3\nabc"},
      {"no length", "MONTEGURA-PICTURE 1 ERROR \n"},
      {"no line end", "MONTEGURA-PICTURE 1 ERROR 3abc"},
      {"blank reason", "MONTEGURA-PICTURE 1 ERROR 2\n  "},
      {"huge length", "MONTEGURA-PICTURE 1 ERROR 99999999999999999999\nabc"},
      {"reason too long", "MONTEGURA-PICTURE 1 ERROR 5000\n" + QByteArray(5000, 'a')},
  };
  // Each reply is refused, including lengths off by one either way, such as "ERROR 9" followed by
  // three bytes.
  for (const auto& c : cases) EXPECT_FALSE(picture::ParseReply(c.bytes).wellFormed) << c.what;
}

}  // namespace
