#include "app/TPortraitImage.h"

#include <QGuiApplication>
#include <QPainter>

#include "app/PictureHelper.h"
#include "picture/PictureReply.h"

static_assert(picture::kWidth == TPortraitRaster::kWidth && picture::kHeight == TPortraitRaster::kHeight);

TPortraitImage::TPortraitImage(QWidget* parent)
    : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TPortraitRaster::Rgb TPortraitImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return Rgb{};
  QRgb p = image_.pixel(x, y);
  return Rgb{static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p))};
}

void TPortraitImage::SetPixel(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  image_.setPixel(x, y, qRgb(c.r, c.g, c.b));
  // One repaint request per frame: a whole-raster transfer sets 42,000
  // pixels, and a region update per pixel cost more than the transfer.
  if (!repaintPending_) {
    repaintPending_ = true;
    update();
  }
}

void TPortraitImage::Clear() {
  image_.fill(Qt::white);
  const QRgb black = qRgb(0, 0, 0);
  for (int x = 0; x < kWidth; ++x) {
    image_.setPixel(x, 0, black);
    image_.setPixel(x, kHeight - 1, black);
  }
  for (int y = 0; y < kHeight; ++y) {
    image_.setPixel(0, y, black);
    image_.setPixel(kWidth - 1, y, black);
  }
  update();
}

void TPortraitImage::SetPicture(const QImage& picture) {
  image_.fill(Qt::white);
  QPainter p(&image_);
  p.drawImage(0, 0, picture);
  p.end();
  update();
}

QString TPortraitImage::LoadPictureFile(const QString& path) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const app::PictureLoad load = app::LoadPictureWith(app::PictureHelperProgram(), path, app::DefaultHelperLimits());
  QGuiApplication::restoreOverrideCursor();
  if (load.raster.isNull()) return load.error;
  SetPicture(load.raster);
  return {};
}

void TPortraitImage::paintEvent(QPaintEvent*) {
  repaintPending_ = false;
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, image_);
}
