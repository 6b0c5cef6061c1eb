// The character file: the exact bytes the writer produces, what the reader
// takes back, and how damaged files are refused or repaired.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "IoTestSupport.h"
#include "io/CharacterFile.h"

namespace {

using iotest::Fixture;
using iotest::S;

// The text part of a file (everything before the portrait block).
std::string TextPart(const std::string& file) { return file.substr(0, file.size() - kPortraitBytes); }

struct RecordingProgress : TTransferProgress {
  std::vector<int> events;  // -rows for Begin, the row index, 1000 for End
  void Begin(int rows) override { events.push_back(-rows); }
  void Row(int y) override { events.push_back(y); }
  void End() override { events.push_back(1000); }
};

std::vector<int> ExpectedProgress() {
  std::vector<int> e = {-217};
  for (int y = 0; y < 217; ++y) e.push_back(y);
  e.push_back(1000);
  return e;
}

TEST(CharacterFileWrite, NewCharacterIsTheGoldenFile) {
  TWrestler w;
  w.Reset();
  TPortraitBuffer white;
  RecordingProgress progress;
  EXPECT_EQ(CharacterFileBytes(w, white, &progress), Fixture("new.rsp"));
  EXPECT_EQ(progress.events, ExpectedProgress());

  std::ostringstream out;
  WriteCharacterFile(out, w, white);
  EXPECT_EQ(out.str(), Fixture("new.rsp"));
}

TEST(CharacterFileWrite, FullCharacterIsTheGoldenFile) {
  const TWrestler w = iotest::FullCharacter();
  TPortraitBuffer portrait;
  iotest::PaintFullPortrait(portrait);
  EXPECT_EQ(CharacterFileBytes(w, portrait), Fixture("full.rsp"));
}

TEST(CharacterFileRead, GoldenFilesReadBackIntoTheSameRecord) {
  for (const char* name : {"new.rsp", "full.rsp"}) {
    SCOPED_TRACE(name);
    TWrestler w = iotest::FullCharacter();  // replaced whole by the read
    TPortraitBuffer portrait;
    RecordingProgress progress;
    const Result<TReadReport> r = ReadCharacterFile(Fixture(name), w, portrait, &progress);
    ASSERT_TRUE(r.ok()) << r.error().text;
    EXPECT_TRUE(r->changed.empty()) << r->ChangedMessage();
    EXPECT_TRUE(r->warnings.empty()) << r->WarningMessage();
    EXPECT_EQ(progress.events, ExpectedProgress());
    ASSERT_TRUE(RecomputeAfterOpen(w).ok());
    // Open then save gives back the same bytes.
    EXPECT_EQ(CharacterFileBytes(w, portrait), Fixture(name));
  }
}

TEST(CharacterFileRead, FullCharacterFieldsAndDerivedValues) {
  TWrestler w;
  w.Reset();
  TPortraitBuffer portrait;
  ASSERT_TRUE(ReadCharacterFile(Fixture("full.rsp"), w, portrait).ok());
  ASSERT_TRUE(RecomputeAfterOpen(w).ok());
  EXPECT_EQ(w.RingName, "\x83\x55\x81\x45\x83\x4f\x83\x8c\x81\x5b\x83\x67\x87\x40");  // ザ・グレート①
  EXPECT_EQ(w.CatchCopy.substr(0, 2), "\x81\x60");                                     // ～
  EXPECT_EQ(w.GeneralTraits[1][0], "");                                               // "*" read as empty
  EXPECT_EQ(w.Techniques[0][kTechPrerequisites][0], "");
  EXPECT_EQ(w.Techniques[1][kTechPrerequisites][0], S("チョップ"));
  EXPECT_FLOAT_EQ(w.WrestlingSkillCP[7], 0.5f);
  EXPECT_EQ(std::vector<int32_t>(w.AttrCP, w.AttrCP + 4), (std::vector<int32_t>{45, 20, -10, 30}));
  EXPECT_FLOAT_EQ(w.BasicSpeed, 7.0f);
  EXPECT_EQ(w.Move, 7);
  EXPECT_EQ(w.Dodge, 8);
  EXPECT_EQ(w.Parry, 10);
  EXPECT_EQ(std::vector<int32_t>(w.DR, w.DR + 3), (std::vector<int32_t>{2, 4, 2}));
  EXPECT_EQ(w.Bulk, 2);
  TPortraitBuffer expected;
  iotest::PaintFullPortrait(expected);
  EXPECT_TRUE(portrait == expected);
}

// Reads `text` (a text part, optionally followed by portrait bytes) into a
// new character.
struct Read {
  explicit Read(const std::string& bytes) : result((w.Reset(), ReadCharacterFile(bytes, w, portrait))) {}
  TWrestler w;
  TPortraitBuffer portrait;
  Result<TReadReport> result;
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(CharacterFileRead, TextRules) {
  const std::string text = TextPart(Fixture("new.rsp"));
  // Trailing blanks go, leading ones stay; the bulk number is not read; a
  // "*" in any technique column reads as empty; a skill's "*" stays.
  std::string t = Replace(text, "\n\n\n\n163 50\n", "  Taro  \t\n\n\n\n163 100\n");
  t = Replace(t, "0000000 1 1 0 0", "1000001 2 8 5 0");
  t = Replace(t, "0 0.0\n----From/ToHere----\n----From/ToHere----\n",
              "0 0.0\n----From/ToHere----\nS * 1.0\n----From/ToHere----\nA * * * * * * *\n"
              "----From/ToHere----\n");
  Read r(t);
  ASSERT_TRUE(r.result.ok()) << r.result.error().text;
  EXPECT_TRUE(r.result->changed.empty()) << r.result->ChangedMessage();
  EXPECT_EQ(r.w.RingName, "  Taro");
  EXPECT_EQ(r.w.Weight, 100);
  EXPECT_EQ(r.w.Bulk, 0);  // until the refresh derives it
  EXPECT_TRUE(r.w.Styles[0] && r.w.Styles[6] && !r.w.Styles[1]);
  EXPECT_EQ(r.w.MartialArtKind, 2);
  EXPECT_EQ(r.w.Prestige, 8);
  EXPECT_EQ(r.w.PromotionSize, 5);
  EXPECT_EQ(r.w.GeneralSkills[1][0], "*");
  for (int k = 1; k < 8; ++k) EXPECT_EQ(r.w.Techniques[0][k][0], "") << k;
  ASSERT_TRUE(RecomputeAfterOpen(r.w).ok());
  EXPECT_EQ(r.w.Bulk, 2);
}

// A memo line that reads like a separator, and a damaged technique line
// with empty middle columns, survive any number of saves.
TEST(CharacterFileRead, SeparatorTextAndEmptyColumnsSurviveSaves) {
  TWrestler w;
  w.Reset();
  w.Background = {"----From/ToHere----", "x"};
  w.TraitNotes = {"----From/ToHere----"};
  TPortraitBuffer portrait;
  std::string bytes = CharacterFileBytes(w, portrait);
  EXPECT_NE(bytes.find("\n----From/ToHere---- \nx\n"), std::string::npos);
  for (int save = 0; save < 2; ++save) {
    Read r(bytes);
    ASSERT_TRUE(r.result.ok()) << r.result.error().text;
    EXPECT_EQ(r.w.Background, (TStringList{"----From/ToHere---- ", "x"}));
    EXPECT_EQ(r.w.TraitNotes, (TStringList{"----From/ToHere---- "}));
    bytes = CharacterFileBytes(r.w, r.portrait);
  }

  const std::string text = TextPart(Fixture("full.rsp"));
  std::string damaged = Replace(text, "0.5 0 1 0", "* 0 * 0");
  for (int save = 0; save < 2; ++save) {
    Read r(damaged);
    ASSERT_TRUE(r.result.ok());
    const auto& t = r.w.Techniques[0];
    EXPECT_EQ(t[kTechLevelCP][0], "");
    EXPECT_EQ(t[kTechPowerCP][0], "0");
    EXPECT_EQ(t[kTechLevelAdjust][0], "");
    EXPECT_EQ(t[kTechLocation][0], S("胸"));
    damaged = CharacterFileBytes(r.w, r.portrait);
  }
}

// A portrait cut short reads white where its bytes are missing, and the
// read says so (a warning, not a refusal); the rest of the character is
// read, and a later save writes the portrait as it was shown.
TEST(CharacterFileRead, ShortPortraitBlockIsWhite) {
  const std::string full = Fixture("full.rsp");
  const std::string text = TextPart(full);
  {
    Read r(text);  // ends right after the last separator
    ASSERT_TRUE(r.result.ok());
    EXPECT_TRUE(r.portrait == TPortraitBuffer());
    EXPECT_EQ(r.result->warnings,
              std::vector<std::string>{"肖像画が途中で切れています (125,643 バイトのうち 0 バイト)。足りない部分は白になります。"});
  }
  {
    Read r(full.substr(0, text.size() + 4));  // one pixel and a red byte
    ASSERT_TRUE(r.result.ok());
    EXPECT_EQ(r.portrait.Pixel(0, 0), (TPortraitRaster::Rgb{0, 0, 0}));
    EXPECT_EQ(r.portrait.Pixel(1, 0), (TPortraitRaster::Rgb{1, 255, 255}));
    EXPECT_EQ(r.portrait.Pixel(2, 0), (TPortraitRaster::Rgb{255, 255, 255}));
    ASSERT_EQ(r.result->warnings.size(), 1u);
    EXPECT_EQ(r.result->WarningMessage().rfind(std::string(kPortraitCutShort) + " (125,643 バイトのうち 4 バイト)", 0), 0u)
        << r.result->WarningMessage();
    EXPECT_TRUE(r.result->changed.empty());
    EXPECT_EQ(r.w.RingName, iotest::FullCharacter().RingName);
    // Saved again, the white is what was shown, and the file is whole.
    const std::string saved = CharacterFileBytes(r.w, r.portrait);
    EXPECT_EQ(saved.size(), full.size());
    Read again(saved);
    ASSERT_TRUE(again.result.ok());
    EXPECT_TRUE(again.result->warnings.empty());
    EXPECT_TRUE(again.portrait == r.portrait);
  }
  {
    Read r(full.substr(0, full.size() - 1));  // one byte short
    ASSERT_TRUE(r.result.ok());
    EXPECT_EQ(r.result->warnings.size(), 1u);
  }
}

// A file of a million empty lines is refused at the first section that no
// separator line closes, before its lines are kept: the message names the
// lines as a read to the end would.
TEST(CharacterFileRead, ASectionNoSeparatorClosesIsRefusedAtOnce) {
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"a million empty lines", std::string(1'000'000, '\n'),
       "ファイルの形式が正しくありません: 8行目から始まる背景が区切り行で終わらないまま、ファイルが終わっています（1000001行目）。"},
      {"a million CRLF lines", [] {
         std::string s;
         for (int i = 0; i < 1'000'000; ++i) s += "\r\n";
         return s;
       }(),
       "ファイルの形式が正しくありません: 8行目から始まる背景が区切り行で終わらないまま、ファイルが終わっています（1000001行目）。"},
      {"no line feed at the end", std::string(20, '\n') + "last",
       "ファイルの形式が正しくありません: 8行目から始まる背景が区切り行で終わらないまま、ファイルが終わっています（22行目）。"},
      {"a separator that is no line", std::string(20, '\n') + "x----From/ToHere----\n",
       "ファイルの形式が正しくありません: 8行目から始まる背景が区切り行で終わらないまま、ファイルが終わっています（22行目）。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.bytes);
    ASSERT_FALSE(r.result.ok());
    EXPECT_EQ(r.result.error().text, c.message);
    EXPECT_TRUE(r.w.Background.Empty());
  }
}

// A file with thousands of damaged lines names the first thousand and
// counts the rest.
TEST(CharacterFileRead, ManyRepairsAreCountedBeyondAThousand) {
  std::string text = TextPart(Fixture("new.rsp"));
  // The general traits section: the one after the styles line.
  const std::string styles = "0000000 1 1 0 0\n----From/ToHere----\n";
  text.insert(text.find(styles) + styles.size(), std::string(1500, '\n'));
  Read r(text);
  ASSERT_TRUE(r.result.ok()) << r.result.error().text;
  ASSERT_EQ(r.result->changed.size(), 1001u);
  EXPECT_EQ(r.result->changed[0], "12行目: 一般特徴の空の行を読み飛ばしました");
  EXPECT_EQ(r.result->changed[999], "1011行目: 一般特徴の空の行を読み飛ばしました");
  EXPECT_EQ(r.result->changed[1000], "ほかに 500 件あります");
}

// A raster that only knows pixels: its rows go pixel by pixel through the
// interface's own row functions.
struct PixelOnlyRaster : TPortraitRaster {
  TPortraitBuffer pixels;
  Rgb Pixel(int x, int y) const override { return pixels.Pixel(x, y); }
  void SetPixel(int x, int y, Rgb c) override { pixels.SetPixel(x, y, c); }
};

// Rows move whole; a block that ends inside a row fills the rest with white,
// and a raster with only pixel access gets and gives the same bytes.
TEST(CharacterFileRead, PortraitRowsMoveWholeOrEndInWhite) {
  const std::string full = Fixture("full.rsp");
  const std::string text = TextPart(full);
  const std::size_t cut = text.size() + TPortraitRaster::kRowBytes + 5;  // row 1: one pixel and r, g
  TWrestler w;
  w.Reset();
  TPortraitBuffer rows;
  ASSERT_TRUE(ReadCharacterFile(full.substr(0, cut), w, rows).ok());
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(full[text.size() + k]); };
  const std::size_t row1 = TPortraitRaster::kRowBytes;
  EXPECT_EQ(rows.Pixel(192, 0), (TPortraitRaster::Rgb{byte(row1 - 3), byte(row1 - 2), byte(row1 - 1)}));
  EXPECT_EQ(rows.Pixel(0, 1), (TPortraitRaster::Rgb{byte(row1), byte(row1 + 1), byte(row1 + 2)}));
  EXPECT_EQ(rows.Pixel(1, 1), (TPortraitRaster::Rgb{byte(row1 + 3), byte(row1 + 4), 255}));
  EXPECT_EQ(rows.Pixel(2, 1), (TPortraitRaster::Rgb{}));
  EXPECT_EQ(rows.Pixel(0, 2), (TPortraitRaster::Rgb{}));

  PixelOnlyRaster pixels;
  TWrestler again;
  again.Reset();
  ASSERT_TRUE(ReadCharacterFile(full, again, pixels).ok());
  TPortraitBuffer whole;
  ASSERT_TRUE(ReadCharacterFile(full, w, whole).ok());
  EXPECT_TRUE(pixels.pixels == whole);
  const std::string viaPixels = CharacterFileBytes(again, pixels);
  EXPECT_EQ(viaPixels, CharacterFileBytes(w, whole));
  EXPECT_EQ(viaPixels.substr(viaPixels.size() - kPortraitBytes), full.substr(full.size() - kPortraitBytes));
}

TEST(CharacterFileRead, LongLinesAndUndecodableBytesComeBackWhole) {
  const std::string longName(10000, 'x');
  const std::string longTrait(5000, '\x82');  // lead bytes only: not valid text
  const std::string odd = "\x81\x20\xff\x80\xa0\xfd";
  TWrestler w;
  w.Reset();
  w.RingName = longName;
  w.Birthplace = odd + "z";
  w.Background = {std::string(3000, 'b')};
  w.GeneralTraits.Append({longTrait, "", "1"});
  TPortraitBuffer portrait;
  const std::string bytes = CharacterFileBytes(w, portrait);
  Read r(bytes);
  ASSERT_TRUE(r.result.ok());
  EXPECT_EQ(r.w.RingName, longName);
  EXPECT_EQ(r.w.Birthplace, odd + "z");
  EXPECT_EQ(r.w.GeneralTraits[0][0], longTrait);
  EXPECT_EQ(CharacterFileBytes(r.w, r.portrait), bytes);
}

// Damaged files that are refused: the record and the portrait stay as they
// were, and the message names the line.
TEST(CharacterFileRead, RefusedFilesChangeNothing) {
  const std::string text = TextPart(Fixture("full.rsp"));
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + std::string(300, '\x7f') + "\n";

  struct Case {
    std::string name, bytes, line;
  };
  std::vector<Case> cases = {
      {"empty file", "", "1行目"},
      {"ends in the names", "a\nb\n", "3行目"},
      {"no line feed on the fourth name", "a\nb\nc\nd", "5行目"},
      {"CRLF line ends", crlf, "8行目"},
      {"PNG renamed", png, "行目"},
  };
  // Cut just before each of the seventeen separators.
  std::size_t at = 0;
  for (int k = 0; k < 17; ++k) {
    at = text.find("----From/ToHere----\n", at);
    ASSERT_NE(at, std::string::npos);
    cases.push_back({"cut before separator " + std::to_string(k + 1), text.substr(0, at), "行目"});
    ++at;
  }
  // Cut inside the fixed lines after the background.
  const std::size_t attributes = text.find("14 12 9 13");
  cases.push_back({"ends before the attributes", text.substr(0, attributes), "12行目"});
  const std::size_t quirks = text.find(S("酒好き"));
  cases.push_back({"ends in the quirks", text.substr(0, quirks), "20行目"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWrestler w = iotest::FullCharacter();
    TPortraitBuffer portrait;
    iotest::PaintFullPortrait(portrait);
    const TWrestler before = w;
    const TPortraitBuffer portraitBefore = portrait;
    const Result<TReadReport> r = ReadCharacterFile(c.bytes, w, portrait);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().text.find("ファイルの形式が正しくありません"), std::string::npos) << r.error().text;
    EXPECT_NE(r.error().text.find(c.line), std::string::npos) << r.error().text;
    EXPECT_EQ(CharacterFileBytes(w, portrait), CharacterFileBytes(before, portraitBefore));
    EXPECT_EQ(w.Move, before.Move);
  }
}

// Damaged values that are repaired: each is named in the message, and the
// repaired value is never outside what the tables and lists take.
TEST(CharacterFileRead, ValuesOutOfRangeOrNotNumbersAreRepairedAndReported) {
  const std::string text = TextPart(Fixture("new.rsp"));
  struct Case {
    std::string name, from, to;
    std::function<void(const TWrestler&)> check;
    std::vector<std::string> mentions;
  };
  const std::string skills = "0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n";
  const std::vector<Case> cases = {
      {"attributes", "10 10 10 10", "25 3 -7 20",
       [](const TWrestler& w) {
         EXPECT_EQ(std::vector<int32_t>(w.Attr, w.Attr + 4), (std::vector<int32_t>{20, 4, 4, 20}));
       },
       {"9行目", "ST 25", "DX 3", "IQ -7"}},
      {"mandatory traits", "0000000 1 1 0 0", "01 9 0 7 9",
       [](const TWrestler& w) {
         EXPECT_TRUE(w.Styles[1]);
         EXPECT_EQ(w.MartialArtKind, 4);
         EXPECT_EQ(w.Prestige, 1);
         EXPECT_EQ(w.PromotionSize, 5);
       },
       {"10行目", "0100000", "格闘技の種類 9", "威厳レベル 0", "団体規模 7"}},
      {"not numbers keep the new character's values", "163 50", "abc 99999999999",
       [](const TWrestler& w) {
         EXPECT_EQ(w.Height, 163);
         EXPECT_EQ(w.Weight, 50);
       },
       {"5行目", "身長 \"abc\"", "体重 \"99999999999\""}},
      {"missing numbers", "10 10 10 10", "12",
       [](const TWrestler& w) { EXPECT_EQ(std::vector<int32_t>(w.Attr, w.Attr + 4), (std::vector<int32_t>{12, 10, 10, 10})); },
       {"DX （なし）"}},
      {"wrestling skill levels", skills + "0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n",
       "-3 1.0\n500 2.5\n7 x\n" + skills.substr(18) + "0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n0 0.0\n",
       [](const TWrestler& w) {
         EXPECT_EQ(w.WrestlingSkillLevel[0], 0);
         EXPECT_EQ(w.WrestlingSkillLevel[1], 100);
         EXPECT_FLOAT_EQ(w.WrestlingSkillCP[1], 2.5f);
         EXPECT_EQ(w.WrestlingSkillLevel[2], 7);
         EXPECT_FLOAT_EQ(w.WrestlingSkillCP[2], 0.0f);
       },
       {"プロレス／型 -3", "プロレス関節技 500", "プロレス空中殺法のCP \"x\""}},
      {"list lines short, long and blank", "0 0\n----From/ToHere----\n",
       "0 0\n----From/ToHere----\nA 1\nB * 2 extra\n \nC * 3\n",
       [](const TWrestler& w) {
         ASSERT_EQ(w.GeneralTraits.Count(), 3);
         EXPECT_TRUE(w.GeneralTraits.Consistent());
         EXPECT_EQ(w.GeneralTraits[2][0], "");
         EXPECT_EQ(w.GeneralTraits[2][1], "2");
       },
       {"\"A\" の列が足りない", "\"B\" の余分な列", "空の行"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(Replace(text, c.from, c.to));
    ASSERT_TRUE(r.result.ok()) << r.result.error().text;
    c.check(r.w);
    const std::string message = r.result->ChangedMessage();
    for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << m << " in\n" << message;
    EXPECT_TRUE(RecomputeAfterOpen(r.w).ok());
  }
}

TEST(CharacterFileRead, DamagedLevelTextIsReportedAfterEveryStepRan) {
  TWrestler w = iotest::FullCharacter();
  w.GeneralSkills[1][0] = "fast";  // ランニング
  w.WrestlingSkillLevel[5] = 20;
  const Status e = RecomputeAfterOpen(w);
  ASSERT_FALSE(e.ok());
  EXPECT_NE(e.error().text.find("fast"), std::string::npos);
  EXPECT_EQ(w.DR[0], 4);  // the later steps still ran
}

TEST(CharacterFileRead, StreamOverloadReadsTheWholeStream) {
  std::istringstream in(Fixture("full.rsp"));
  TWrestler w;
  w.Reset();
  TPortraitBuffer portrait;
  ASSERT_TRUE(ReadCharacterFile(in, w, portrait).ok());
  EXPECT_EQ(w.Height, 185);
}

}  // namespace
