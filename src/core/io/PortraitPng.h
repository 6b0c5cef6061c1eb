// The portrait as a PNG file, and the SHA-256 digest that online tables
// (Udonarium) use to name an image by its bytes.
#pragma once

#include <string>
#include <string_view>

#include "model/Result.h"
#include "model/TWrestler.h"

// 8-bit RGB, no ancillary chunks, so the same pixels give the same bytes.
Result<std::string> PortraitPngBytes(const TPortraitRaster& portrait);

// Lower-case hex of the SHA-256 digest of `bytes` (64 characters).
std::string Sha256Hex(std::string_view bytes);
