#include "picture/Metafile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

namespace picture {
namespace {

// A portrait metafile is a few kilobytes; anything beyond these is refused.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// The converters' output: an SVG text, or a PNG of at most the portrait.
constexpr std::size_t kMaxOutputBytes = 64 * 1024 * 1024;
constexpr int kMaxSide = 16384;
constexpr double kScreenDpi = 96.0;

MetafileImage Fail(const QString& why) { return {{}, {}, why}; }

bool SaneSize(QSize s) { return s.width() > 0 && s.height() > 0 && s.width() <= kMaxSide && s.height() <= kMaxSide; }

// Draws the converter's SVG scaled to `natural` from the top-left corner.
MetafileImage DrawSvg(const QByteArray& svg, QSize natural, QSize clip) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return Fail(QStringLiteral("図形を描けません"));
  QImage image(clip, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(natural)));
  p.end();
  return {std::move(image), natural, {}};
}

int32_t Int32At(const QByteArray& b, int offset) {
  return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(b.constData()) + offset);
}

// The size at 96 dpi that a placeable header gives: its bounding box in
// logical units and the units per inch.
QSize PlaceableSize(const QByteArray& b) {
  const uchar* h = reinterpret_cast<const uchar*>(b.constData());
  const int left = qFromLittleEndian<qint16>(h + 6), top = qFromLittleEndian<qint16>(h + 8);
  const int right = qFromLittleEndian<qint16>(h + 10), bottom = qFromLittleEndian<qint16>(h + 12);
  const int inch = qFromLittleEndian<quint16>(h + 14);
  if (inch == 0) return {};
  const auto px = [inch](int units) {
    return int(std::min<long>(std::lround(std::abs(units) * kScreenDpi / inch), kMaxSide + 1));
  };
  return {px(right - left), px(bottom - top)};
}

// Collects the PNG that libwmf's raster device writes, up to a cap.
int PngSink(void* context, char* buffer, int length) {
  auto* png = static_cast<QByteArray*>(context);
  if (length < 0 || png->size() + length > qsizetype(kMaxOutputBytes)) return 0;
  png->append(buffer, length);
  return length;
}

}  // namespace

MetafileImage RenderEnhancedMetafileBytes(const QByteArray& bytes, QSize clip) {
  if (bytes.size() > kMaxFileBytes) return Fail(QStringLiteral("ファイルが大きすぎます"));
  // EMR_HEADER: type 1, its size, device bounds, the frame in 0.01 mm, and
  // the " EMF" signature at offset 40.
  if (bytes.size() < 88 || Int32At(bytes, 0) != 1 || std::memcmp(bytes.constData() + 40, " EMF", 4) != 0)
    return Fail(QStringLiteral("エンハンスメタファイルではありません"));
  const qint64 frameW = qint64(Int32At(bytes, 32)) - Int32At(bytes, 24);
  const qint64 frameH = qint64(Int32At(bytes, 36)) - Int32At(bytes, 28);
  const QSize natural(int(std::lround(double(frameW) * kScreenDpi / 2540.0)),
                      int(std::lround(double(frameH) * kScreenDpi / 2540.0)));
  if (!SaneSize(natural)) return Fail(QStringLiteral("図形の大きさが正しくありません"));

  generatorOptions options{};
  char noNamespace[] = "";
  options.nameSpace = noNamespace;
  options.svgDelimiter = true;
  options.emfplus = true;
  char* out = nullptr;
  size_t outLength = 0;
  // The converter takes a mutable buffer; give it a copy of its own.
  QByteArray input = bytes;
  const int ok = emf2svg(input.data(), static_cast<size_t>(input.size()), &out, &outLength, &options);
  const QByteArray svg = ok && out && outLength <= kMaxOutputBytes ? QByteArray(out, qsizetype(outLength)) : QByteArray();
  std::free(out);
  if (svg.isEmpty()) return Fail(QStringLiteral("エンハンスメタファイルを変換できません"));
  return DrawSvg(svg, natural, clip);
}

MetafileImage RenderWindowsMetafileBytes(const QByteArray& bytes, QSize clip) {
  if (bytes.size() > kMaxFileBytes) return Fail(QStringLiteral("ファイルが大きすぎます"));
  // A placeable header (key 0x9AC6CDD7) or a plain header (type 1 or 2,
  // header size 9 words).
  if (bytes.size() < 18) return Fail(QStringLiteral("メタファイルではありません"));
  const bool placeable = quint32(Int32At(bytes, 0)) == 0x9AC6CDD7u;
  const uchar* h = reinterpret_cast<const uchar*>(bytes.constData()) + (placeable ? 22 : 0);
  if ((placeable && bytes.size() < 40) || (qFromLittleEndian<quint16>(h) != 1 && qFromLittleEndian<quint16>(h) != 2) ||
      qFromLittleEndian<quint16>(h + 2) != 9)
    return Fail(QStringLiteral("メタファイルではありません"));

  wmfAPI_Options options;
  std::memset(&options, 0, sizeof options);
  options.function = wmf_gd_function;
  wmfAPI* api = nullptr;
  if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR, &options) != wmf_E_None) {
    if (api) wmf_api_destroy(api);
    return Fail(QStringLiteral("メタファイルを変換できません"));
  }
  QByteArray input = bytes;  // the player reads from a buffer of its own
  QImage drawn;
  QByteArray png;
  bool played = false;
  QSize natural;
  wmfD_Rect bbox;
  unsigned int width = 0, height = 0;
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None &&
      wmf_display_size(api, &width, &height, kScreenDpi, kScreenDpi) == wmf_E_None) {
    natural = QSize(int(std::min(width, unsigned(kMaxSide + 1))), int(std::min(height, unsigned(kMaxSide + 1))));
    if (placeable) natural = PlaceableSize(bytes);  // rounded, where libwmf truncates
    if (SaneSize(natural)) {
      // Play only the part that reaches the portrait: the top-left `clip`
      // of the picture at its own size, so the raster never grows with
      // the picture.
      const QSize shown = natural.boundedTo(clip);
      wmfD_Rect part = bbox;
      part.BR.x = bbox.TL.x + (bbox.BR.x - bbox.TL.x) * float(shown.width()) / float(natural.width());
      part.BR.y = bbox.TL.y + (bbox.BR.y - bbox.TL.y) * float(shown.height()) / float(natural.height());
      wmf_gd_t* device = WMF_GD_GetData(api);
      // The device writes a PNG through the sink; libwmf frees its own
      // image (an image handed out to the caller could not be freed).
      device->type = wmf_gd_png;
      device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
      device->file = nullptr;
      device->sink.context = &png;
      device->sink.function = &PngSink;
      device->bbox = part;
      device->width = unsigned(shown.width());
      device->height = unsigned(shown.height());
      played = (device->flags & WMF_GD_SUPPORTS_PNG) && wmf_play(api, 0, &part) == wmf_E_None;
    }
  }
  // Frees everything the player allocated; the device writes its PNG here.
  wmf_api_destroy(api);
  if (played) drawn = QImage::fromData(png, "PNG");
  if (!SaneSize(natural)) return Fail(QStringLiteral("図形の大きさが正しくありません"));
  if (drawn.isNull()) return Fail(QStringLiteral("メタファイルを変換できません"));
  QImage image(clip, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawImage(0, 0, drawn);
  p.end();
  return {std::move(image), natural, {}};
}

}  // namespace picture

// libemf2svg ends every conversion with FcFini, which tears fontconfig down
// under Qt's font database: the next text Qt draws aborts on fontconfig's
// cache assertion. This definition takes the place of fontconfig's for the
// whole process (libemf2svg's call binds to it); fontconfig ends with the
// process instead.
extern "C" void FcFini(void) {}
