// The helper's --fit: a picture larger than the portrait scaled down to fit
// it, keeping its proportions, centred on white; a smaller one centred as
// it is. The helper run gives exactly what decoding in process gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/PictureHelper.h"
#include "picture/PictureDecoder.h"

namespace {

// Left half red, right half blue.
QString TwoColours(const QTemporaryDir& dir, int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
  const QString path = dir.filePath(QStringLiteral("p%1x%2.%3").arg(width).arg(height).arg(QLatin1String(format)));
  EXPECT_TRUE(image.save(path, format));
  return path;
}

TEST(PictureFit, LargerPicturesShrinkIntoTheFrameCentred) {
  QTemporaryDir dir;
  struct Case {
    int width, height;
    QRect expected;  // where the picture lands on the 193 x 217 raster
  };
  const Case cases[] = {
      {400, 200, QRect(0, 60, 193, 97)},    // wide: full width, centred vertically
      {100, 434, QRect(71, 0, 50, 217)},    // tall: full height, centred horizontally
      {386, 434, QRect(0, 0, 193, 217)},    // the frame's proportions: fills it
      {50, 40, QRect(71, 88, 50, 40)},      // smaller: as it is, centred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const QString path = TwoColours(dir, c.width, c.height, "png");
    const picture::Decoded fit = picture::DecodeFile(path, picture::Placement::Fit);
    ASSERT_FALSE(fit.raster.isNull()) << fit.error.toStdString();
    ASSERT_EQ(fit.raster.size(), QSize(193, 217));
    const QRect r = c.expected;
    const int midY = r.top() + r.height() / 2;
    EXPECT_EQ(QColor(fit.raster.pixel(r.left() + 2, midY)), QColor(Qt::red));
    EXPECT_EQ(QColor(fit.raster.pixel(r.right() - 2, midY)), QColor(Qt::blue));
    if (r.top() > 1) EXPECT_EQ(QColor(fit.raster.pixel(96, r.top() - 2)), QColor(Qt::white));
    if (r.bottom() < 215) EXPECT_EQ(QColor(fit.raster.pixel(96, r.bottom() + 2)), QColor(Qt::white));
    if (r.left() > 1) EXPECT_EQ(QColor(fit.raster.pixel(r.left() - 2, midY)), QColor(Qt::white));
    if (r.right() < 191) EXPECT_EQ(QColor(fit.raster.pixel(r.right() + 2, midY)), QColor(Qt::white));

    // Through the helper program, under the editor's limits: the same raster.
    const app::PictureLoad load =
        app::LoadPictureWith(QStringLiteral(MONTEGURA_PICTURE_HELPER), path, app::DefaultHelperLimits(), true);
    ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    EXPECT_EQ(load.raster.convertToFormat(QImage::Format_RGB32), fit.raster);
  }
  // Without --fit the helper still cuts from the top-left corner.
  const QString wide = TwoColours(dir, 400, 200, "png");
  const app::PictureLoad cut =
      app::LoadPictureWith(QStringLiteral(MONTEGURA_PICTURE_HELPER), wide, app::DefaultHelperLimits());
  EXPECT_EQ(cut.raster.convertToFormat(QImage::Format_RGB32), picture::DecodeFile(wide).raster);
  EXPECT_EQ(QColor(cut.raster.pixel(192, 100)), QColor(Qt::red));  // the left half, cut
}

}  // namespace
