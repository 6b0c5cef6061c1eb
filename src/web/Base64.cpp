/*
 * Encodes bytes as base64 in the plain or URL alphabet and decodes either one back. Encoding packs
 * each three-byte group into a 24-bit value and emits four six-bit indexes. Decoding streams
 * six-bit values into an accumulator and emits a byte each time eight bits are ready.
 */
#include "web/Base64.h"

#include <array>

namespace web {

namespace {
constexpr char kPlain[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

std::string ToBase64(std::string_view bytes, bool url) {
  const char* a = url ? kUrl : kPlain;
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Only whole groups are taken here: i + 2 < size stops with 0, 1 or 2 bytes left, so 5 bytes
  // give one group and leave rest 2.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += a[v >> 18];
    out += a[(v >> 12) & 63];
    out += a[(v >> 6) & 63];
    out += a[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += a[v >> 18];
    out += a[(v >> 12) & 63];
    if (rest == 2) out += a[(v >> 6) & 63];
    // Only the plain form pads: one leftover byte gives two characters plus "==", two give three
    // characters plus "=".
    if (!url) out += rest == 2 ? "=" : "==";
  }
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::array<int, 256> value;
  value.fill(-1);
  // Both alphabets share their first 62 characters, so one table accepts plain and URL text alike.
  for (int k = 0; k < 64; ++k) {
    value[static_cast<unsigned char>(kPlain[k])] = k;
    value[static_cast<unsigned char>(kUrl[k])] = k;
  }
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // Once padding is stripped, a single leftover character holds only six bits, which is too few
  // for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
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

}  // namespace web
