// The HTML character sheet: every literal byte for byte, escaping of the
// record's texts, and the technique cells.
#include <gtest/gtest.h>

#include <sstream>

#include "IoTestSupport.h"
#include "record/Totals.h"
#include "io/HtmlSheet.h"

namespace {

using iotest::Fixture;
using iotest::S;

// Rows follow technique::kColumns: category, required level, name, level mod, damage mod,
// location, prerequisites. Non-ASCII texts go through S, and the second row needs the first.
TCatalog TechniqueCatalog() {
  TCatalog c(technique::kColumns, technique::Name);
  c.AppendRow({S("打"), "0", S("チョップ"), "-2", "0", S("胸"), "*"});
  c.AppendRow({S("投"), "12", S("ボディスラム"), "-3", "1", S("頭"), S("チョップ")});
  return c;
}

// The grand total is checked on its own first, so a change in the totals shows up as this failure
// rather than as a byte difference in the sheet.
TEST(HtmlSheet, NewCharacterIsTheGoldenSheet) {
  TWrestler w;
  w.Reset();
  const TCatalog none(technique::kColumns, technique::Name);
  const std::string grand = ComputePanelTotals(w).Grand;
  EXPECT_EQ(grand, "-10.0");
  std::ostringstream out;
  // The sheet takes the background lines, trait notes and grand total as separate fields, not from
  // the record, so a caller can show edited text.
  WriteHtmlSheet(out, {w, none, w.Background, w.TraitNotes, grand});
  EXPECT_EQ(out.str(), Fixture("new.html"));
}

// Techniques learned under another catalog get empty level and power cells.
TEST(HtmlSheet, FullCharacterWithoutCatalogRows) {
  const TWrestler w = iotest::FullCharacter();
  const TCatalog none(technique::kColumns, technique::Name);
  // The grand total is passed in as text and printed as given.
  EXPECT_EQ(HtmlSheetBytes({w, none, w.Background, w.TraitNotes, "123.5"}), Fixture("full-nocatalog.html"));
}

// Needs the technique level and damage operations.
TEST(HtmlSheet, FullCharacterIsTheGoldenSheet) {
  const TWrestler w = iotest::FullCharacter();
  EXPECT_EQ(HtmlSheetBytes({w, TechniqueCatalog(), w.Background, w.TraitNotes, "157.5"}), Fixture("full.html"));
}

// The record's own background "old" must not appear; shown lines are joined without a separator,
// and each note line ends with "<BR>".
TEST(HtmlSheet, ShowsTheLinesItIsGivenNotTheRecords) {
  TWrestler w;
  w.Reset();
  w.Background = {"old"};
  const TStringList shown = {"new1", "new2"};
  const TStringList notes = {"n"};
  const std::string sheet = HtmlSheetBytes({w, TechniqueCatalog(), shown, notes, "0.0"});
  EXPECT_NE(sheet.find("<blockquote>\nnew1new2</blockquote>"), std::string::npos);
  EXPECT_NE(sheet.find("<br>\nn<BR>\n</blockquote>"), std::string::npos);
  EXPECT_EQ(sheet.find("old"), std::string::npos);
}

TEST(HtmlSheet, RecordTextCannotInjectMarkup) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"<script>a&b</script>", "&lt;script&gt;a&amp;b&lt;/script&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {S("ソ表"), S("ソ表")},  // trail bytes 0x5C and 0x7C stay as they are
      {"\x81<", "\x81&lt;"},   // a stray lead byte does not shield a '<'
      {"", ""},
  };
  // Each text is escaped byte by byte; an empty text stays empty.
  for (const Case& c : cases) EXPECT_EQ(HtmlEscaped(c.in), c.out) << c.in;

  TWrestler w;
  w.Reset();
  // The ring name and a trait name carry markup; neither raw tag may appear anywhere in the sheet,
  // and the trait must appear escaped.
  w.RingName = "<script>";
  w.GeneralTraits.Append({"<i>", "", "1"});
  const std::string sheet = HtmlSheetBytes({w, TechniqueCatalog(), w.Background, w.TraitNotes, "0.0"});
  EXPECT_EQ(sheet.find("<script>"), std::string::npos);
  EXPECT_EQ(sheet.find("<i>"), std::string::npos);
  EXPECT_NE(sheet.find("&lt;i&gt;"), std::string::npos);
}

TEST(HtmlSheet, WrestlerTypeLine) {
  struct Case {
    std::vector<int> styles;
    int kind;
    const char* line;
  };
  // Every style but the martial-arts one is followed by a full-width space; MartialArtKind only
  // shows in parentheses when style 6 is chosen, as the first and third cases show with kinds 1
  // and 0.
  const Case cases[] = {
      {{}, 1, "<B>レスラータイプ：</B> （0 CP）<BR>\n"},
      {{0, 6}, 2, "<B>レスラータイプ：</B>スタンダードスタイル　格闘技スタイル（空手） （10 CP）<BR>\n"},
      {{1, 2, 3, 4, 5}, 0, "<B>レスラータイプ：</B>投げ技スタイル　打撃技スタイル　関節技スタイル　空中殺法スタイル　ヒールスタイル　 （45 CP）<BR>\n"},
      {{6}, 4, "<B>レスラータイプ：</B>格闘技スタイル（柔道） （5 CP）<BR>\n"},
  };
  for (const Case& c : cases) {
    TWrestler w;
    w.Reset();
    for (int s : c.styles) w.Styles[s] = true;
    w.MartialArtKind = c.kind;
    const std::string sheet = HtmlSheetBytes({w, TechniqueCatalog(), w.Background, w.TraitNotes, "0.0"});
    // The expected line is converted with S before the search, because the sheet holds the
    // converted bytes.
    EXPECT_NE(sheet.find(S(c.line)), std::string::npos) << c.line;
  }
}

}  // namespace
