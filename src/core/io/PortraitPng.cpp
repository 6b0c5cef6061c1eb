#include "io/PortraitPng.h"

#include <png.h>

#include <vector>

#include "io/Sha256.h"

Result<std::string> PortraitPngBytes(const TPortraitRaster& portrait) {
  constexpr int w = TPortraitRaster::kWidth, h = TPortraitRaster::kHeight;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TPortraitRaster::Rgb c = portrait.Pixel(x, y);
      unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  // libpng's simplified API reports errors in the image struct instead of
  // jumping out with longjmp, which C++ objects on the stack do not survive.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    return FormatError(std::string("PNG を作れませんでした: ") + image.message);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
    return FormatError(std::string("PNG を作れませんでした: ") + image.message);
  out.resize(size);
  return out;
}

std::string Sha256Hex(std::string_view bytes) { return HexDigest(Sha256(bytes)); }
