/*
 * Holds the portrait raster in an RGB32 QImage that the widget paints, and implements the raster's
 * pixel and row access on it with bounds checks. SetPixel and WriteRow merge their repaints
 * through repaintPending_, which paintEvent clears, while Clear and SetPicture call update()
 * directly. Picture decoding runs in a TPictureLoad parented to this widget. load_ tracks only the
 * newest load, and only that load's end clears load_ and the busy cursor.
 */
#include "app/TPortraitImage.h"

#include <QPainter>

#include "app/PictureHelper.h"
#include "picture/PictureReply.h"

// The picture module and the portrait must agree on the raster size, since the raster is drawn
// into image_ at its natural size.
static_assert(picture::kWidth == TPortraitRaster::kWidth && picture::kHeight == TPortraitRaster::kHeight);

TPortraitImage::TPortraitImage(QWidget* parent)
    : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TPortraitRaster::Rgb TPortraitImage::Pixel(int x, int y) const {
  // A read outside the raster returns a default Rgb and does not touch the image.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return Rgb{};
  QRgb p = image_.pixel(x, y);
  return Rgb{static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p))};
}

void TPortraitImage::SetPixel(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  image_.setPixel(x, y, qRgb(c.r, c.g, c.b));
  RequestRepaint();
}

// The raster is RGB32 from the start to the end: a row is kWidth QRgb.
void TPortraitImage::ReadRow(int y, uint8_t* rgb) const {
  // Rows outside the raster are left to the base class's ReadRow.
  if (y < 0 || y >= kHeight) return TPortraitRaster::ReadRow(y, rgb);
  const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
  for (int x = 0; x < kWidth; ++x, rgb += 3) {
    rgb[0] = static_cast<uint8_t>(qRed(line[x]));
    rgb[1] = static_cast<uint8_t>(qGreen(line[x]));
    rgb[2] = static_cast<uint8_t>(qBlue(line[x]));
  }
}

void TPortraitImage::WriteRow(int y, const uint8_t* rgb) {
  if (y < 0 || y >= kHeight) return;
  auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
  for (int x = 0; x < kWidth; ++x, rgb += 3) line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
  RequestRepaint();
}

// One repaint request per frame: a whole-raster transfer sets 42,000
// pixels, and a region update per pixel cost more than the transfer.
void TPortraitImage::RequestRepaint() {
  if (repaintPending_) return;
  repaintPending_ = true;
  update();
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
  // The image is filled white first, so any area the new picture does not cover does not keep the
  // old portrait.
  image_.fill(Qt::white);
  QPainter p(&image_);
  p.drawImage(0, 0, picture);
  p.end();
  update();
}

void TPortraitImage::StartPictureLoad(const QString& path, bool fit) {
  CancelPictureLoad();
  auto* load = new app::TPictureLoad(app::PictureHelperProgram(), path, app::DefaultHelperLimits(), fit, this);
  load_ = load;
  connect(load, &app::TPictureLoad::Finished, this, [this, load](const app::PictureLoad& result) {
    // An older load that finishes after a newer one has started must not clear load_ or the busy
    // cursor of its successor. The finished signal is still sent for every load.
    if (load_ == load) {
      load_ = nullptr;
      unsetCursor();
    }
    // deleteLater defers the deletion, so `load` is still valid for the Path() call in the emit
    // below.
    load->deleteLater();
    emit PictureLoadFinished(load->Path(), result.raster, result.error);
  });
  setCursor(Qt::BusyCursor);
  emit PictureLoadStarted(path);
  load->Start();
}

void TPortraitImage::CancelPictureLoad() {
  if (load_) load_->Cancel();
}

bool TPortraitImage::PictureLoadRunning() const { return load_ && load_->Running(); }

void TPortraitImage::paintEvent(QPaintEvent*) {
  // The flag is cleared before painting, so the next pixel write queues a fresh update.
  repaintPending_ = false;
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, image_);
}
