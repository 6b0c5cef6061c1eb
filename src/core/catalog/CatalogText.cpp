/*
 * Decides whether catalog text is UTF-8, converts UTF-8 lines through the sjis helpers and labels
 * a character by its code point for messages. IsNonAsciiUtf8 walks the bytes once and checks each
 * multi-byte sequence against the UTF-8 rules. Convert and CodePointLabel hand the work to sjis
 * functions and only shape what those return.
 */
#include "catalog/CatalogText.h"

#include <cstdio>

#include "model/Sjis.h"

namespace catalogtext {

bool IsNonAsciiUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  bool nonAscii = false;
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    std::size_t len;
    // These bounds start as the general continuation range and are narrowed only for the lead
    // bytes E0, ED, F0 and F4.
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // no overlong forms
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      // Bytes 0x80-0xC1 and 0xF5-0xFF can never start a sequence, so one such byte makes the whole
      // text not UTF-8.
      return false;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    if (i + len > n) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  // Pure ASCII text, and empty text, give false.
  return nonAscii;
}

bool Utf8LineConverter::Convert(std::string_view line, std::string& out, std::string& bad) {
  bad.clear();
  if (std::optional<std::string> converted = sjis::FromUtf8(line)) {
    out = std::move(*converted);
    return true;
  }
  // On failure `out` is emptied, so no earlier or partial result is left in it.
  out.clear();
  bad = sjis::FirstUnencodable(line);
  return false;
}

std::string CodePointLabel(std::string_view utf8) {
  const std::optional<char32_t> cp = sjis::FirstCodePoint(utf8);
  if (!cp) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(*cp));
  return buf;
}

}  // namespace catalogtext
