// Enhanced metafiles (EMF) and Windows metafiles (WMF) drawn into an image.
//
// An EMF is converted to SVG by libemf2svg and drawn by QtSvg;
// a WMF is played by libwmf's raster device. These are old C parsers fed
// untrusted files:
// the file size, the header and the converter's output are checked and
// capped before anything is drawn, and they run only in the picture helper
// process, never in the editor's.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace picture {

struct MetafileImage {
  QImage image;  // `clip` sized, white where the picture does not reach
  QSize natural;  // the picture's own size in pixels at 96 dpi
  QString error;
};

// Draws the metafile at its own size from the top-left corner into a
// white image of `clip` size.
MetafileImage RenderEnhancedMetafileBytes(const QByteArray& bytes, QSize clip);
MetafileImage RenderWindowsMetafileBytes(const QByteArray& bytes, QSize clip);

}  // namespace picture
