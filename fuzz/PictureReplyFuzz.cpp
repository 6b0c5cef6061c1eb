// libFuzzer entry: any bytes as the picture helper's reply. The editor
// reads it, so whatever a broken helper writes must give a raster of the
// portrait's size, the helper's reason, or "malformed", never a crash.
#include <cstdint>
#include <cstdlib>

#include "picture/PictureReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const picture::Reply reply = picture::ParseReply(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!reply.wellFormed) return 0;
  if (reply.raster.isNull() == reply.error.isEmpty()) std::abort();
  if (!reply.raster.isNull() && reply.raster.size() != QSize(picture::kWidth, picture::kHeight)) std::abort();
  return 0;
}
