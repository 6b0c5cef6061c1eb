/*
 * Builds and parses the helper's replies. RasterReply and ErrorReply each put a fixed header
 * first, then the pixels or the length-prefixed reason, and ParseReply reads back only these two
 * shapes. The helper writes either reply, and the editor parses it. A reply with any other shape
 * parses to a Reply whose wellFormed is false.
 */
#include "picture/PictureReply.h"

namespace picture {
namespace {

constexpr int kW = kWidth, kH = kHeight;
constexpr qsizetype kRasterBytes = qsizetype(kW) * kH * 3;
constexpr qsizetype kMaxErrorBytes = 4096;
const QByteArray kRasterHeader = QByteArrayLiteral("MONTEGURA-PICTURE 1 RASTER 193 217\n");
const QByteArray kErrorHeader = QByteArrayLiteral("MONTEGURA-PICTURE 1 ERROR ");

}  // namespace

QByteArray RasterReply(const QImage& raster) {
  const QImage rgb = raster.convertToFormat(QImage::Format_RGB32);
  QByteArray out = kRasterHeader;
  out.reserve(kRasterHeader.size() + kRasterBytes);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const QRgb p = rgb.pixel(x, y);
      out.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
    }
  return out;
}

QByteArray ErrorReply(const QString& reason) {
  // The reason is capped at 4096 bytes here, so any reply this writes stays within ParseReply's
  // length limit.
  const QByteArray text = reason.toUtf8().left(kMaxErrorBytes);
  return kErrorHeader + QByteArray::number(text.size()) + '\n' + text;
}

Reply ParseReply(const QByteArray& bytes) {
  if (bytes.startsWith(kRasterHeader)) {
    // The size must be exact, so a reply that is cut short or has extra bytes is rejected.
    if (bytes.size() != kRasterHeader.size() + kRasterBytes) return {};
    QImage raster(kW, kH, QImage::Format_RGB32);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + kRasterHeader.size();
    for (int y = 0; y < kH; ++y) {
      auto* line = reinterpret_cast<QRgb*>(raster.scanLine(y));
      for (int x = 0; x < kW; ++x, p += 3) line[x] = qRgb(p[0], p[1], p[2]);
    }
    return {true, std::move(raster), {}};
  }
  if (bytes.startsWith(kErrorHeader)) {
    const qsizetype eol = bytes.indexOf('\n', kErrorHeader.size());
    if (eol < 0) return {};
    const QByteArray digits = bytes.mid(kErrorHeader.size(), eol - kErrorHeader.size());
    bool ok = false;
    const qsizetype length = digits.toLongLong(&ok);
    // toLongLong accepts a sign, so a leading + or - is refused explicitly. For example, "ERROR
    // 3\nabc" passes only because eol + 1 + 3 is the whole size.
    if (!ok || digits.isEmpty() || digits.front() == '+' || digits.front() == '-' || length < 0 ||
        length > kMaxErrorBytes || bytes.size() != eol + 1 + length)
      return {};
    const QString text = QString::fromUtf8(bytes.constData() + eol + 1, length);
    // A reason that is only whitespace counts as malformed.
    if (text.trimmed().isEmpty()) return {};
    return {true, {}, text};
  }
  return {};
}

}  // namespace picture
