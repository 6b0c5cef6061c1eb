// Share links: a character survives the link, a full character fits in
// 2,000 characters, and damaged or newer links are refused in words.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/CharacterFile.h"
#include "io/ShareLink.h"

namespace {

// The file is read in binary mode, so its bytes reach the character reader without newline
// translation.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The portrait lives beside the character so that the Portrait pointer set in ReadBytes can point
// into the same Read.
struct Read {
  TWrestler w;
  TPortraitBuffer portrait;
};

void ReadBytes(const std::string& bytes, Read& r) {
  // Resetting first keeps fields from an earlier read out of the result. The ASSERT inside returns
  // only from this helper, not from the calling test.
  r.w.Reset();
  r.w.Portrait = &r.portrait;
  ASSERT_TRUE(ReadCharacterFile(bytes, r.w, r.portrait).ok());
}

TEST(ShareLink, CarriesTheCharacterWithoutItsPortrait) {
  for (const char* name : {"full.rsp", "new.rsp"}) {
    Read file;
    ReadBytes(Slurp(std::filesystem::path(MONTEGURA_FIXTURES) / "io" / name), file);
    const std::string fragment = ShareLinkFragment(file.w, file.portrait);
    // "#c=" and a site address of up to ~100 characters go in front.
    EXPECT_LE(fragment.size(), 1800u) << name;
    // The fragment starts with the version "1." and then carries its payload.
    EXPECT_EQ(fragment.rfind("1.", 0), 0u);
    // Only letters, digits, '-', '_' and '.' may appear, so the fragment goes into a URL
    // unescaped.
    for (char c : fragment) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
    const Result<std::string> bytes = ShareLinkFileBytes(fragment);
    ASSERT_TRUE(bytes.ok()) << name;
    Read link;
    ReadBytes(*bytes, link);
    TWrestler expected = file.w;
    // The link carries no portrait, so the pointer is taken from the link side. Every other field
    // must equal the file's.
    expected.Portrait = link.w.Portrait;
    EXPECT_EQ(link.w, expected) << name;
    TPortraitBuffer blank;
    PaintBlankPortrait(blank);
    // The portrait decoded from the link must equal a freshly painted blank one.
    EXPECT_TRUE(link.portrait == blank);
  }
}

TEST(ShareLink, RefusesDamagedAndNewerLinksInWords) {
  Read file;
  ReadBytes(Slurp(std::filesystem::path(MONTEGURA_FIXTURES) / "io" / "full.rsp"), file);
  const std::string good = ShareLinkFragment(file.w, file.portrait);
  std::string flipped = good;
  // One middle character is swapped for another letter of the same alphabet, so the text still
  // decodes but its bytes differ.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  const struct {
    std::string fragment;
    const char* words;
  } cases[] = {
      {"", "壊れています"},
      {"1.", "壊れています"},
      {"1", "壊れています"},
      {"x.abc", "壊れています"},
      {"1.!!!!", "壊れています"},
      {good.substr(0, good.size() / 2), "壊れています"},
      {flipped, "壊れています"},
      {good + "AAAA", "壊れています"},
      {"2." + good.substr(2), "新しい版"},
      {"99999.abc", "新しい版"},
  };
  // Each case must fail, and its message must contain the expected words. Broken, cut, altered or
  // padded payloads are refused as damaged, and version 2 and above as a newer version.
  for (const auto& c : cases) {
    const Result<std::string> r = ShareLinkFileBytes(c.fragment);
    ASSERT_FALSE(r.ok()) << c.fragment;
    EXPECT_NE(r.error().text.find(c.words), std::string::npos) << c.fragment << ": " << r.error().text;
  }
}

}  // namespace
