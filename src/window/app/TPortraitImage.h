// The picture box `Image1`: shows the portrait raster and is the surface
// the record's Portrait refers to.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "model/TWrestler.h"

namespace app {
class TPictureLoad;
}

class TPortraitImage : public QWidget, public TPortraitRaster {
  Q_OBJECT
 public:
  explicit TPortraitImage(QWidget* parent = nullptr);

  Rgb Pixel(int x, int y) const override;
  void SetPixel(int x, int y, Rgb c) override;
  void ReadRow(int y, uint8_t* rgb) const override;
  void WriteRow(int y, const uint8_t* rgb) override;

  // The blank portrait: white, outlined by a one-pixel black line.
  void Clear();
  // Shows `picture` from the top-left corner at its natural size, cropped
  // to the raster; white where it does not reach.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return image_; }
  // Starts decoding the picture in `path` (the kind its extension names)
  // in the picture helper program; the window goes on meanwhile. A load
  // still running is cancelled: the later choice wins. The content does not
  // change here: PictureLoadFinished hands over the raster.
  // `fit` scales a larger picture down to the portrait instead of cutting it.
  void StartPictureLoad(const QString& path, bool fit = false);
  // Stops a load that runs (it finishes as cancelled).
  void CancelPictureLoad();
  bool PictureLoadRunning() const;

  QSize sizeHint() const override { return image_.size(); }

 signals:
  void PictureLoadStarted(const QString& path);
  // Once per started load: the 193 x 217 raster (null when there is none),
  // the message naming the file and why not (empty when loaded or
  // cancelled).
  void PictureLoadFinished(const QString& path, const QImage& raster, const QString& error);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void RequestRepaint();

  QImage image_;
  bool repaintPending_ = false;  // an update() is queued and not yet painted
  QPointer<app::TPictureLoad> load_;  // the load running, if any
};
