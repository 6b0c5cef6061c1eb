// Code page 932 helpers: conversion at the edges and the Latin-only
// case-insensitive comparison that must never fold a trail byte.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/Sjis.h"

namespace {

TEST(SjisConvert, FromUtf8UsesTheWindowsTable) {
  EXPECT_EQ(sjis::FromUtf8("～"), std::string("\x81\x60"));
  EXPECT_EQ(sjis::FromUtf8("①"), std::string("\x87\x40"));
  EXPECT_EQ(sjis::FromUtf8("ア"), std::string("\x83\x41"));
  EXPECT_EQ(sjis::FromUtf8("ｱ"), std::string("\xB1"));
  EXPECT_EQ(sjis::FromUtf8("Judo 12"), std::string("Judo 12"));
  EXPECT_EQ(sjis::FromUtf8(""), std::string());
}

TEST(SjisConvert, FromUtf8RefusesWhatCodePage932CannotHold) {
  EXPECT_EQ(sjis::FromUtf8("〜"), std::nullopt);            // U+301C, not the full-width tilde
  EXPECT_EQ(sjis::FromUtf8("技\xF0\x9F\x98\x80"), std::nullopt);  // an emoji after a kanji
  EXPECT_EQ(sjis::FromUtf8("\xFF"), std::nullopt);           // not UTF-8 at all
}

TEST(SjisConvert, ToUtf8DecodesAndRefusesBrokenBytes) {
  EXPECT_EQ(sjis::ToUtf8("\x81\x60"), std::string("～"));
  EXPECT_EQ(sjis::ToUtf8("\x87\x40"), std::string("①"));
  EXPECT_EQ(sjis::ToUtf8("\x83\x89\x83\x93"), std::string("ラン"));
  EXPECT_EQ(sjis::ToUtf8(""), std::string());
  EXPECT_EQ(sjis::ToUtf8("\x83"), std::nullopt);     // lead byte without its trail
  EXPECT_EQ(sjis::ToUtf8("a\x80z"), std::nullopt);   // 0x80 is not in the table
}

TEST(SjisConvert, LossyDecodingKeepsTheRestOfAMessage) {
  std::string s = sjis::ToUtf8Lossy("a\x80z");
  EXPECT_EQ(s.front(), 'a');
  EXPECT_EQ(s.back(), 'z');
  EXPECT_NE(s.find("\xEF\xBF\xBD"), std::string::npos) << s;  // U+FFFD
}

// Where the table (ICU's "windows-31j") goes its own way; both builds of
// the core must give exactly these.
TEST(SjisConvert, TheTableKeepsIcusOwnChoices) {
  // Three control bytes differ from Windows' table.
  EXPECT_EQ(sjis::ToUtf16("\x1A\x1C\x7F"), std::u16string(u"\u001C\u007F\u001A"));
  EXPECT_EQ(sjis::FromUtf8("\x1A\x1C\x7F"), std::string("\x7F\x1A\x1C"));
  // No character starts with these bytes.
  for (const char* b : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) EXPECT_EQ(sjis::ToUtf8(b), std::nullopt) << b;
  // A default-ignorable code point without a form is dropped, not refused.
  EXPECT_EQ(sjis::FromUtf8("a\xC2\xAD" "b\xE2\x80\x8B" "c\xF3\xA0\x81\x81"), std::string("abc"));
  EXPECT_EQ(sjis::FirstUnencodable("a\xC2\xAD\xE3\x80\x9C"), "\xE3\x80\x9C");  // U+301C, after a soft hyphen
  EXPECT_EQ(sjis::FirstUnencodable("\xFF\xE3\x80\x9C"), "") << "not UTF-8 at all";
}

TEST(SjisConvert, BadBytesBecomeOneReplacementEach) {
  const struct {
    const char* bytes;
    const char* lossy;
  } cases[] = {
      {"\x81\x0A", "\xEF\xBF\xBD\n"},           // a lead byte before a byte that is no trail: bad alone
      {"\x81\x7F" "A", "\xEF\xBF\xBD\x1A" "A"},     // 0x7F is no trail either and reads afresh
      {"\x81\xFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // and a byte that starts nothing is bad on its own
      {"\x85\x40", "\xEF\xBF\xBD"},              // a well-formed pair without a character: one bad pair
      {"\x83", "\xEF\xBF\xBD"},                  // a lead byte at the end
      {"\x81\x81\x40", "\xEF\xBC\x9D@"},          // the second 0x81 is a trail byte here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sjis::ToUtf8Lossy(c.bytes), c.lossy) << c.bytes;
    EXPECT_EQ(sjis::ToUtf8(c.bytes), c.bytes == std::string("\x81\x81\x40") ? std::optional<std::string>(c.lossy)
                                                                            : std::nullopt)
        << c.bytes;
  }
}

// NEC and IBM duplicates: a decoded character encodes to the code ICU
// prefers, so 398 codes change on a round trip (0xED 0x40 comes back as
// 0xFA 0x5C); every other double-byte character comes back as it was.
TEST(SjisConvert, ExactlyTheDuplicateCodesChangeOnARoundTrip) {
  int changed = 0, characters = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0; trail <= 0xFF; ++trail) {
      if (!sjis::IsLeadByte(static_cast<unsigned char>(lead))) break;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const auto utf8 = sjis::ToUtf8(code);
      if (!utf8) continue;
      ++characters;
      const auto back = sjis::FromUtf8(*utf8);
      ASSERT_TRUE(back) << std::hex << lead << " " << trail;
      changed += *back != code;
    }
  EXPECT_EQ(changed, 398);
  EXPECT_EQ(characters, 9604);
  EXPECT_EQ(sjis::FromUtf8(*sjis::ToUtf8("\xED\x40")), std::string("\xFA\x5C"));
}

TEST(SjisConvert, LiteralGivesTheCodePage932Bytes) {
  EXPECT_EQ(sjis::Literal("頑強"), std::string("\x8A\xE6\x8B\xAD"));
}

struct EqualsCase {
  const char* a;
  const char* b;
  bool equal;
  const char* why;
};

TEST(SjisEqualsIgnoreLatinCase, FoldsAsciiLettersOnly) {
  const EqualsCase cases[] = {
      {"Judo", "JUDO", true, "ASCII letters fold"},
      {"Judo", "Jud0", false, "different characters"},
      {"Judo", "Judo ", false, "different lengths"},
      {"", "", true, "empty texts"},
      {"\x83\x41", "\x83\x61", false, "ア and ャ differ only in a letter-range trail byte"},
      {"\x83\x41" "b", "\x83\x61" "B", false, "the trail byte must not fold even with a letter after it"},
      {"\x83\x41" "b", "\x83\x41" "B", true, "an ASCII letter after a double-byte character folds"},
      {"\x82\x60", "\x82\x81", false, "full-width Ａ and ａ are different double-byte codes"},
      {"\xB1" "A", "\xB1" "a", true, "a half-width katakana is one byte; the letter after it folds"},
      {"\x5B", "\x7B", false, "[ and { are not letters"},
      {"\x40", "\x60", false, "@ and ` are not letters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sjis::EqualsIgnoreLatinCase(c.a, c.b), c.equal) << c.why;
    EXPECT_EQ(sjis::EqualsIgnoreLatinCase(c.b, c.a), c.equal) << c.why << " (swapped)";
    // The fold that keys lookup tables agrees with the comparison.
    EXPECT_EQ(sjis::FoldLatinCase(c.a) == sjis::FoldLatinCase(c.b), c.equal) << c.why << " (folded)";
  }
  EXPECT_EQ(sjis::FoldLatinCase("Judo\x83\x41X"), "judo\x83\x41x");
  EXPECT_EQ(sjis::FoldLatinCase("\x83"), "\x83") << "a lone lead byte at the end";
}

// Random texts of Latin letters, lead bytes and trail bytes that are
// letters: the comparison agrees with the fold, which it is documented to.
TEST(SjisEqualsIgnoreLatinCase, AgreesWithTheFoldOnRandomTexts) {
  std::mt19937 rng(12);
  const std::string pool = "aAbB@[`{\x81\x83\xE0\x41\x61\x40\xB1";
  int equal = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string a(rng() % 6, ' ');
    for (char& c : a) c = pool[rng() % pool.size()];
    std::string b = a;
    for (char& c : b)
      if (rng() % 3 == 0) c = pool[rng() % pool.size()];
    const bool same = sjis::EqualsIgnoreLatinCase(a, b);
    EXPECT_EQ(same, sjis::FoldLatinCase(a) == sjis::FoldLatinCase(b)) << '"' << a << "\" \"" << b << '"';
    equal += same;
  }
  EXPECT_GT(equal, 2000) << "too few equal pairs to test";
}

TEST(SjisContains, MatchesOnlyAtCharacterBoundaries) {
  EXPECT_TRUE(sjis::Contains(sjis::Literal("@@@@ 医学系 @@@@"), "@@@@"));
  EXPECT_TRUE(sjis::Contains("ab@@@@", "@@@@"));
  EXPECT_TRUE(sjis::Contains("anything", ""));
  EXPECT_FALSE(sjis::Contains("@@@", "@@@@"));
  // "ァ" is 0x83 0x40: its trail byte is an "@", so the bytes hold "@@@@"
  // although the text holds only three.
  EXPECT_FALSE(sjis::Contains("\x83\x40@@@", "@@@@"));
  EXPECT_TRUE(sjis::Contains("\x83\x40@@@@", "@@@@"));
}

}  // namespace
