// libFuzzer entry: any bytes as a picture of one kind (MONTEGURA_PICTURE_KIND,
// the file extension it is built for), decoded as the picture helper does.
// A decode gives the 193 x 217 raster or a reason, never a crash, and its
// reply reads back the same.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "picture/PictureDecoder.h"

namespace {

// The decoders draw text and SVG, which needs a GUI application; the
// helper runs one on the offscreen platform, and so does this.
void StartQt() {
  static int argc = 1;
  static char name[] = "fuzz_picture";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartQt();
  static const picture::Kind kind = *picture::KindOfSuffix(QStringLiteral(MONTEGURA_PICTURE_KIND));
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const picture::Decoded decoded = picture::DecodeBytes(bytes, kind);
  if (decoded.raster.isNull()) {
    if (decoded.error.trimmed().isEmpty()) std::abort();
    const picture::Reply reply = picture::ParseReply(picture::ErrorReply(decoded.error));
    if (!reply.wellFormed || !reply.raster.isNull() || reply.error.isEmpty()) std::abort();
    return 0;
  }
  if (decoded.raster.size() != QSize(picture::kWidth, picture::kHeight) ||
      decoded.raster.format() != QImage::Format_RGB32)
    std::abort();
  const picture::Reply reply = picture::ParseReply(picture::RasterReply(decoded.raster));
  if (!reply.wellFormed || reply.raster != decoded.raster) std::abort();
  return 0;
}
