#include "model/Sjis.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "model/Cp932Table.h"

namespace sjis {
namespace {

char FoldLatin(unsigned char c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// One character of code page 932 bytes: its UTF-16 unit, or bad, and how
// many bytes it takes. A lead byte followed by a byte that is no trail
// byte is bad alone, and that byte starts the next character.
struct Character {
  char16_t unit;
  bool bad;
  std::size_t length;
};

Character NextCharacter(const unsigned char* p, std::size_t n, std::size_t i) {
  const std::uint16_t single = cp932::kSingle[p[i]];
  if (single == cp932::kError) return {0, true, 1};
  if (single != cp932::kLead) return {single, false, 1};
  if (i + 1 == n) return {0, true, 1};  // a lead byte at the end
  const std::uint16_t pair = cp932::kPair[(cp932::kLeadRow[p[i]] - 1) * 256 + p[i + 1]];
  if (pair == cp932::kLeadAlone) return {0, true, 1};
  if (pair == cp932::kError) return {0, true, 2};
  return {pair, false, 2};
}

constexpr char16_t kReplacement = 0xFFFD;

// Writes the UTF-8 of a code point of the BMP at `out`; gives the end.
char* PutUtf8(char* out, char16_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Decodes to UTF-8 (Out = std::string) or UTF-16 (std::u16string). Strict:
// nullopt at the first bad character; else each bad character becomes
// U+FFFD. The output is written through a pointer into room for the
// longest result (three UTF-8 bytes per byte), then cut to its length:
// a character appended at a time costs a call each in the WebAssembly
// build, whose library does not inline the string's members.
template <typename Out>
std::optional<Out> Decode(std::string_view bytes, bool strict) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  Out out;
  out.resize(std::is_same_v<Out, std::string> ? n * 3 : n);
  auto* at = out.data();
  for (std::size_t i = 0; i < n;) {
    const Character c = NextCharacter(p, n, i);
    if (c.bad && strict) return std::nullopt;
    const char16_t unit = c.bad ? kReplacement : c.unit;
    if constexpr (std::is_same_v<Out, std::string>)
      at = PutUtf8(at, unit);
    else
      *at++ = unit;
    i += c.length;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

// The code point at `i` of well-formed UTF-8, moving `i` past it; nullopt
// for a byte sequence that is not (an overlong form, a surrogate, beyond
// U+10FFFF, a cut-off or stray byte).
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  const unsigned char c = p[i];
  if (c < 0x80) {
    ++i;
    return c;
  }
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return std::nullopt;
  }
  if (n - i < len || p[i + 1] < lo || p[i + 1] > hi) return std::nullopt;
  for (std::size_t k = 1; k < len; ++k) {
    if (p[i + k] < 0x80 || p[i + k] > 0xBF) return std::nullopt;
    cp = cp << 6 | (p[i + k] & 0x3F);
  }
  i += len;
  return cp;
}

bool ValidUtf8(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();)
    if (!NextCodePoint(utf8, i)) return false;
  return true;
}

// The code page 932 code of a code point: kUnmapped, kIgnored, one byte
// (0x00XX) or a lead and a trail byte (0xLLTT).
std::uint16_t Encode(char32_t cp) {
  if (cp >= 0x10000) {
    for (std::size_t r = 0; r < cp932::kIgnoredAboveCount; ++r)
      if (cp >= cp932::kIgnoredAbove[2 * r] && cp <= cp932::kIgnoredAbove[2 * r + 1]) return cp932::kIgnored;
    return cp932::kUnmapped;
  }
  const std::uint16_t page = cp932::kEncodePage[cp >> 8];
  if (page == 0) return cp932::kUnmapped;
  return cp932::kEncode[(page - 1) * 256 + (cp & 0xFF)];
}

}  // namespace

std::string FoldLatinCase(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (IsLeadByte(c))
      ++i;  // the trail byte stays as it is
    else
      folded[i] = static_cast<char>(FoldLatin(c));
  }
  return folded;
}

bool EqualsIgnoreLatinCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  // Every byte must match up to the case of a Latin letter, so a look at
  // the last byte turns most texts of the same length away at once (names
  // in a catalog often differ only at their ends), and equal bytes need no
  // walk through the characters.
  if (FoldLatin(static_cast<unsigned char>(a.back())) != FoldLatin(static_cast<unsigned char>(b.back()))) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(ca)) {
      // Lead and trail byte must match exactly.
      if (ca != cb) return false;
      if (i + 1 < a.size()) {
        ++i;
        if (a[i] != b[i]) return false;
      }
      continue;
    }
    if (FoldLatin(ca) != FoldLatin(cb)) return false;
  }
  return true;
}

bool Contains(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return true;
  for (std::size_t i = 0; i + needle.size() <= hay.size();) {
    if (hay.compare(i, needle.size(), needle) == 0) return true;
    i += IsLeadByte(static_cast<unsigned char>(hay[i])) ? 2 : 1;
  }
  return false;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  if (!ValidUtf8(utf8)) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::uint16_t code = Encode(*NextCodePoint(utf8, i));
    if (code == cp932::kUnmapped) return std::nullopt;
    if (code == cp932::kIgnored) continue;
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

std::string FirstUnencodable(std::string_view utf8) {
  if (!ValidUtf8(utf8)) return std::string();
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    if (Encode(*NextCodePoint(utf8, i)) == cp932::kUnmapped) return std::string(utf8.substr(start, i - start));
  }
  return std::string();
}

std::optional<char32_t> FirstCodePoint(std::string_view utf8) {
  std::size_t i = 0;
  if (utf8.empty()) return std::nullopt;
  return NextCodePoint(utf8, i);
}

std::optional<std::string> ToUtf8(std::string_view bytes) { return Decode<std::string>(bytes, true); }

std::optional<std::u16string> ToUtf16(std::string_view bytes) { return Decode<std::u16string>(bytes, true); }

std::string ToUtf8Lossy(std::string_view bytes) { return *Decode<std::string>(bytes, false); }

std::string Literal(std::string_view utf8) {
  auto s = FromUtf8(utf8);
  if (!s) {
    std::fprintf(stderr, "montegura: literal has no code page 932 form: %.*s\n", static_cast<int>(utf8.size()),
                 utf8.data());
    std::abort();
  }
  return *s;
}

}  // namespace sjis
