// The core's code page 932 table against ICU's "windows-31j" converter, the
// converter it was generated from and the one the core used before: every
// single byte, every pair, every code point, ill-formed UTF-8 and random
// texts convert alike. Desktop only: the WebAssembly build has no ICU.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "IcuCp932.h"
#include "catalog/CatalogText.h"
#include "model/Sjis.h"

namespace {

std::string Hex(std::string_view bytes) {
  std::string s;
  char b[4];
  for (unsigned char c : bytes) std::snprintf(b, sizeof b, "%02X ", c), s += b;
  return s;
}

// The decoding functions of the core and ICU on the same bytes.
void ExpectDecodedAlike(std::string_view bytes) {
  EXPECT_EQ(sjis::ToUtf8(bytes), icu932::ToUtf8(bytes)) << Hex(bytes);
  EXPECT_EQ(sjis::ToUtf16(bytes), icu932::ToUtf16(bytes)) << Hex(bytes);
  EXPECT_EQ(sjis::ToUtf8Lossy(bytes), icu932::ToUtf8Lossy(bytes)) << Hex(bytes);
}

void ExpectEncodedAlike(std::string_view utf8) {
  EXPECT_EQ(sjis::FromUtf8(utf8), icu932::FromUtf8(utf8)) << Hex(utf8);
  EXPECT_EQ(sjis::FirstUnencodable(utf8), icu932::FirstUnencodable(utf8)) << Hex(utf8);
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(Cp932TableAgainstIcu, EverySingleBytePairAndPairInContextDecodesAlike) {
  for (int b = 0; b < 256; ++b) ExpectDecodedAlike(std::string(1, static_cast<char>(b)));
  // What follows a pair: a letter, a line feed, a lead byte, a trail-only
  // byte and bytes that start nothing.
  const char next[] = {'A', '\n', '\x81', '\x40', '\xFD', '\xA0', '\x80'};
  for (int lead = 0; lead < 256; ++lead)
    for (int trail = 0; trail < 256; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      ExpectDecodedAlike(pair);
      if (!sjis::IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (char n : next) ExpectDecodedAlike(pair + n);
      ExpectDecodedAlike("a" + pair);
    }
}

TEST(Cp932TableAgainstIcu, EveryCodePointEncodesAlike) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string utf8 = Utf8(cp);
    ASSERT_EQ(sjis::FromUtf8(utf8), icu932::FromUtf8(utf8)) << "U+" << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(sjis::FirstCodePoint(utf8), icu932::FirstCodePoint(utf8)) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(Cp932TableAgainstIcu, IllFormedUtf8IsRefusedAlike) {
  auto check = [](const std::string& utf8) {
    ASSERT_EQ(sjis::FromUtf8(utf8), icu932::FromUtf8(utf8)) << Hex(utf8);
    ASSERT_EQ(sjis::FirstCodePoint(utf8), icu932::FirstCodePoint(utf8)) << Hex(utf8);
  };
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) check({static_cast<char>(a), static_cast<char>(b)});
  // Three and four bytes: the bounds of every continuation range.
  const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int a = 0xC0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : edges) {
        const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        check(three);
        if (a >= 0xF0 && a <= 0xF7 && ((b >= 0x7F && b <= 0xC0)))
          for (int d : {0x41, 0x80, 0xBF, 0xC0}) check(three + static_cast<char>(d));
      }
}

TEST(Cp932TableAgainstIcu, RandomTextsConvertAlike) {
  std::mt19937 rng(932);
  // Bytes of every kind: ASCII, the three control bytes the table moves,
  // lead bytes, trail-only bytes, half-width kana, bytes that start nothing.
  static const char kBytes[] = "Aa0 \n\t\x1A\x1C\x7F\x81\x82\x83\x87\x88\x9F\xE0\xEA\xED\xEE\xF0\xFA\xFC\x40\x5C"
                               "\x7E\x80\xA0\xA1\xB1\xDF\xFD\xFE\xFF\x00";
  const std::string bytePool(kBytes, sizeof kBytes - 1);
  for (int n = 0; n < 100000; ++n) {
    std::string s(rng() % 12, ' ');
    for (char& c : s) c = rng() % 4 ? bytePool[rng() % bytePool.size()] : static_cast<char>(rng() & 0xFF);
    ExpectDecodedAlike(s);
  }
  // Code points with and without a form: kana, kanji, the NEC and IBM
  // extensions, the private-use area, default-ignorables, an emoji, and
  // now and then a byte that breaks the UTF-8.
  const char32_t pool[] = {U'A', U'~', U'\\', U'¥', U'‾', U'ｱ', U'ア', U'技', U'髙', U'①', U'Ⅰ', U'～', U'〜', U'∥',
                           U'－', U'¬', 0xE000, 0xE757, 0xE758, 0xAD, 0x200B, 0xFEFF, 0xFE0F, 0xE0041, 0x1F600, 0x7E8A};
  for (int n = 0; n < 50000; ++n) {
    std::string s;
    for (int k = rng() % 8; k > 0; --k) {
      if (rng() % 40 == 0)
        s += static_cast<char>(0x80 + rng() % 0x80);
      else if (rng() % 3 == 0)
        s += Utf8(0x4E00 + rng() % 0x5200);
      else
        s += Utf8(pool[rng() % std::size(pool)]);
    }
    ExpectEncodedAlike(s);
  }
}

// The catalog loader's report of a UTF-8 line it cannot store.
TEST(Cp932TableAgainstIcu, CatalogLinesAreRefusedAlike) {
  for (const char* line : {"投げ技 1 2", "\xE3\x80\x9C波\xE3\x80\x9C", "技\xF0\x9F\x98\x80", "\xFF\xFE", "\xC2\xAD技",
                           "ok \xE2\x80\x8B", "\xED\xA0\x80"}) {
    catalogtext::Utf8LineConverter converter;
    std::string out, bad;
    const bool ok = converter.Convert(line, out, bad);
    const auto expected = icu932::FromUtf8(line);
    EXPECT_EQ(ok, expected.has_value()) << line;
    if (expected) {
      EXPECT_EQ(out, *expected) << line;
    }
    EXPECT_EQ(bad, icu932::FirstUnencodable(line)) << line;
    EXPECT_EQ(catalogtext::CodePointLabel(line).empty(), !icu932::FirstCodePoint(line)) << line;
  }
}

}  // namespace
