#include "picture/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <filesystem>

#include "os/Files.h"
#include "picture/Metafile.h"

namespace picture {
namespace {

// Dimensions no portrait source has; a header claiming more is refused
// before any pixel is allocated.
constexpr int kMaxSide = 16384;
// An icon file holds a handful of images; a count beyond this is damage.
constexpr int kMaxIconImages = 256;
// Far beyond any portrait; a bigger file is not read at all.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

bool SideTooLarge(QSize s) { return s.isValid() && (s.width() > kMaxSide || s.height() > kMaxSide); }

Decoded Fail(const QString& why) { return {{}, why}; }

// The picture on white: at its natural size cropped to the raster, or
// scaled down to fit it (never up) and centred.
QImage OnWhite(const QImage& picture, Placement placement = Placement::Crop) {
  QImage raster(kWidth, kHeight, QImage::Format_RGB32);
  raster.fill(Qt::white);
  QPainter p(&raster);
  if (placement == Placement::Fit) {
    const QImage fitted = picture.width() > kWidth || picture.height() > kHeight
                              ? picture.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : picture;
    p.drawImage((kWidth - fitted.width()) / 2, (kHeight - fitted.height()) / 2, fitted);
  } else {
    p.drawImage(0, 0, picture);
  }
  p.end();
  return raster;
}

Decoded ReadWithQt(const QByteArray& bytes, const QByteArray& format, Placement placement) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  if (SideTooLarge(reader.size()))
    return Fail(QStringLiteral("画像が大きすぎます (%1 x %2)").arg(reader.size().width()).arg(reader.size().height()));
  QImage image = reader.read();
  if (image.isNull()) return Fail(reader.errorString());
  if (format == "ico") {
    // The largest image of the icon file.
    const int count = std::min(reader.imageCount(), kMaxIconImages);
    for (int i = 1; i < count && reader.jumpToImage(i); ++i) {
      if (SideTooLarge(reader.size())) continue;
      QImage next = reader.read();
      if (!next.isNull() && qint64(next.width()) * next.height() > qint64(image.width()) * image.height())
        image = std::move(next);
    }
  }
  return {OnWhite(image, placement), {}};
}

QByteArray QtFormat(Kind kind) {
  switch (kind) {
    case Kind::Bitmap: return "bmp";
    case Kind::Icon: return "ico";
    case Kind::Png: return "png";
    case Kind::Jpeg: return "jpeg";
    case Kind::Gif: return "gif";
    default: return {};
  }
}

}  // namespace

std::optional<Kind> KindOfSuffix(const QString& suffix) {
  static const struct {
    const char* suffix;
    Kind kind;
  } kKinds[] = {{"bmp", Kind::Bitmap}, {"ico", Kind::Icon},  {"png", Kind::Png},
                {"jpg", Kind::Jpeg},   {"jpeg", Kind::Jpeg}, {"gif", Kind::Gif},
                {"emf", Kind::EnhancedMetafile}, {"wmf", Kind::Metafile}};
  const QString lower = suffix.toLower();
  for (const auto& k : kKinds)
    if (lower == QLatin1String(k.suffix)) return k.kind;
  return std::nullopt;
}

Decoded DecodeBytes(const QByteArray& bytes, Kind kind, Placement placement) {
  const QSize clip(kWidth, kHeight);
  if (kind == Kind::EnhancedMetafile || kind == Kind::Metafile) {
    MetafileImage m = kind == Kind::EnhancedMetafile ? RenderEnhancedMetafileBytes(bytes, clip)
                                                     : RenderWindowsMetafileBytes(bytes, clip);
    if (m.image.isNull()) return Fail(m.error);
    return {OnWhite(m.image, placement), {}};
  }
  return ReadWithQt(bytes, QtFormat(kind), placement);
}

Decoded DecodeFile(const QString& path, Placement placement) {
  const QString ext = QFileInfo(path).suffix();
  const std::optional<Kind> kind = KindOfSuffix(ext);
  // Read as the editor reads a character file: never blocking on a pipe,
  // and a folder, pipe or device named as what it is.
  const std::filesystem::path local(QFile::encodeName(path).toStdString());
  const Result<std::string> read = os::ReadRegularFile(local, std::uintmax_t(kMaxFileBytes));
  if (!read) {
    if (!os::NameExists(local)) return Fail(QStringLiteral("ファイルが見つかりません"));
    if (read.error().text == os::TooLargeText(std::uintmax_t(kMaxFileBytes)))
      return Fail(QStringLiteral("ファイルが大きすぎます"));
    return Fail(QString::fromStdString(read.error().text));
  }
  if (!kind) return Fail(QStringLiteral("この種類の画像は開けません (.%1)").arg(ext.toLower()));
  // The bytes are read in place, not copied.
  return DecodeBytes(QByteArray::fromRawData(read->data(), qsizetype(read->size())), *kind, placement);
}

}  // namespace picture
