/*
 * Reads a portrait picture by its file extension. Metafiles go to their own renderers, six raster
 * kinds go to Qt's readers, and anything else is refused. Each failure comes back as a null image
 * with a message naming the file. Header sizes are checked against kMaxSide before pixels are
 * decoded.
 */
#include "app/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

#include "app/Metafile.h"

namespace app {
namespace {

// Dimensions no portrait source has; a header claiming more is refused
// before any pixel is allocated.
constexpr int kMaxSide = 16384;
// An icon file holds a handful of images; a count beyond this is damage.
constexpr int kMaxIconImages = 256;

QString CannotRead(const QString& path, const QString& reason) {
  return QStringLiteral("画像を読み込めません: %1\n%2").arg(QFileInfo(path).fileName(), reason);
}

bool SideTooLarge(QSize s) { return s.isValid() && (s.width() > kMaxSide || s.height() > kMaxSide); }

PictureRead ReadWithQt(const QString& path, const QByteArray& format) {
  QImageReader reader(path, format);
  // The format named by the extension is what the reader is told to use, not one guessed from the
  // file's content.
  reader.setDecideFormatFromContent(false);
  // size() reads only the header. An invalid size is not treated as too large.
  if (SideTooLarge(reader.size()))
    return {{}, CannotRead(path, QStringLiteral("画像が大きすぎます (%1 x %2)")
                                     .arg(reader.size().width())
                                     .arg(reader.size().height()))};
  QImage image = reader.read();
  if (image.isNull()) return {{}, CannotRead(path, reader.errorString())};
  if (format == "ico") {
    // The largest image of the icon file.
    const int count = std::min(reader.imageCount(), kMaxIconImages);
    // Starts at 1 because image 0 was read above. It keeps the image with the largest pixel area,
    // with the products taken in 64 bits. It stops early when jumpToImage fails and skips members
    // whose sides are too large.
    for (int i = 1; i < count && reader.jumpToImage(i); ++i) {
      if (SideTooLarge(reader.size())) continue;
      QImage next = reader.read();
      if (!next.isNull() && qint64(next.width()) * next.height() > qint64(image.width()) * image.height())
        image = std::move(next);
    }
  }
  return {std::move(image), {}};
}

}  // namespace

PictureRead ReadPicture(const QString& path, QSize clip) {
  const QString ext = QFileInfo(path).suffix().toLower();
  // Checked before the extension, so a missing file gets the not-found message whatever its kind.
  if (!QFileInfo(path).isFile()) return {{}, CannotRead(path, QStringLiteral("ファイルが見つかりません"))};
  if (ext == u"emf" || ext == u"wmf") {
    MetafileImage m = ext == u"emf" ? RenderEnhancedMetafile(path, clip) : RenderWindowsMetafile(path, clip);
    if (m.image.isNull()) return {{}, CannotRead(path, m.error)};
    return {std::move(m.image), {}};
  }
  static const QStringList kQtKinds = {QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("png"),
                                       QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif")};
  if (!kQtKinds.contains(ext))
    return {{}, CannotRead(path, QStringLiteral("この種類の画像は開けません (.%1)").arg(ext))};
  // Qt's name for the JPEG format is "jpeg", so the "jpg" extension is mapped to it.
  return ReadWithQt(path, ext == u"jpg" ? QByteArray("jpeg") : ext.toLatin1());
}

}  // namespace app
