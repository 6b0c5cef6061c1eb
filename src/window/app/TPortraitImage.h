// The picture box `Image1`: shows the portrait raster and is the surface
// the record's Portrait refers to.
#pragma once

#include <QImage>
#include <QWidget>

#include "model/TWrestler.h"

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
  // Replaces the content by the picture in `path` (the kind its extension
  // names), decoded by the picture helper program. Empty on success;
  // otherwise the message naming the file and why not, and the content
  // stays.
  QString LoadPictureFile(const QString& path, bool fit = false);

  QSize sizeHint() const override { return image_.size(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void RequestRepaint();

  QImage image_;
  bool repaintPending_ = false;  // an update() is queued and not yet painted
};
