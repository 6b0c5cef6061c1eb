/*
 * Packs a character into a URL fragment and back. ShareLinkFragment builds the full character
 * file, cuts off the trailing portrait bytes, compresses the rest at maximum compression and
 * encodes it in the alphabet below, behind a decimal version and a dot. ShareLinkFileBytes undoes
 * each step. It refuses a bad version mark, a character outside the alphabet, or data that does
 * not inflate exactly to its end. It then appends a blank portrait row by row, so the result reads
 * like a whole file.
 */
#include "io/ShareLink.h"

#include <zlib.h>

#include <array>
#include <optional>

#include "io/CharacterFile.h"

namespace {

// The inflated text is refused beyond this: a character's text is a few KB.
constexpr std::size_t kMaxText = 4u * 1024u * 1024u;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Six bits are emitted as soon as they are available, and no '=' padding is added. For one input
// byte: 8 bits give one character, and the 2 left over are padded with zeros into a second.
std::string Encode(std::string_view bytes) {
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : bytes) {
    acc = acc << 8 | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63];
    }
  }
  if (bits) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

// Leftover bits under 8 are dropped. Two characters carry 12 bits, which give one byte, and the
// last 4 bits are ignored.
std::optional<std::string> Decode(std::string_view text) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int k = 0; k < 64; ++k) value[static_cast<unsigned char>(kAlphabet[k])] = k;
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    acc = acc << 6 | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

std::optional<std::string> Inflate(const std::string& data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
    // Going past the cap turns into an error, which ends the loop and makes the inflate fail.
    if (out.size() > kMaxText) rc = Z_DATA_ERROR;
  }
  // The stream must end and use up all input; trailing bytes after it make the link damaged.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

const char* const kDamaged = "共有リンクが壊れています。リンクを最後までコピーしたか確かめてください。";
const char* const kNewer = "この共有リンクは新しい版のもんてぐらで作られたため、開けません。";

}  // namespace

std::string ShareLinkFragment(const TWrestler& w, const TPortraitRaster& portrait) {
  std::string file = CharacterFileBytes(w, portrait);
  // The portrait makes up the last kPortraitBytes of the file; dropping them keeps the link short.
  file.resize(file.size() - static_cast<std::size_t>(kPortraitBytes));
  uLongf size = compressBound(static_cast<uLong>(file.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(file.data()),
            static_cast<uLong>(file.size()), Z_BEST_COMPRESSION);
  packed.resize(size);
  return std::to_string(kShareLinkVersion) + "." + Encode(packed);
}

Result<std::string> ShareLinkFileBytes(std::string_view fragment) {
  const std::size_t dot = fragment.find('.');
  // At most six digits, so the version cannot overflow an int while it is being built.
  if (dot == std::string_view::npos || dot == 0 || dot > 6) return FormatError(kDamaged);
  int version = 0;
  for (char c : fragment.substr(0, dot)) {
    if (c < '0' || c > '9') return FormatError(kDamaged);
    version = version * 10 + (c - '0');
  }
  // A newer version is reported before the lower bound is checked; "0." counts as damaged.
  if (version > kShareLinkVersion) return FormatError(kNewer);
  if (version < 1) return FormatError(kDamaged);
  const std::optional<std::string> packed = Decode(fragment.substr(dot + 1));
  if (!packed) return FormatError(kDamaged);
  std::optional<std::string> text = Inflate(*packed);
  if (!text) return FormatError(kDamaged);
  TPortraitBuffer blank;
  PaintBlankPortrait(blank);
  // One row buffer is reused to copy each row of the blank portrait onto the end of the text.
  std::string row(static_cast<std::size_t>(TPortraitRaster::kRowBytes), '\0');
  for (int y = 0; y < TPortraitRaster::kHeight; ++y) {
    blank.ReadRow(y, reinterpret_cast<uint8_t*>(row.data()));
    *text += row;
  }
  return std::move(*text);
}
