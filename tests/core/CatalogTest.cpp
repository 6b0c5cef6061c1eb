// Reading the catalog files and looking rows up by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/Catalog.h"
#include "catalog/CatalogLoader.h"
#include "catalog/DataFiles.h"
#include "CatalogTestSupport.h"
#include "model/Sjis.h"

namespace {

namespace fs = std::filesystem;
using catalogtest::CatalogLoadResult;
using sjis::Literal;

// Code page 932 text of UTF-8 lines, each ended by `eol`. Control bytes are
// added outside the conversion (ICU maps 0x1A differently).
std::string Lines(std::initializer_list<const char*> lines, const std::string& eol = "\n") {
  std::string text;
  for (const char* l : lines) text += Literal(l) + eol;
  return text;
}

std::vector<std::string> Row(const TCatalog& c, int r) {
  std::vector<std::string> row;
  for (int k = 0; k < c.ColumnCount(); ++k) row.emplace_back(c.At(r, k));
  return row;
}

std::vector<std::string> Sjis(std::initializer_list<const char*> fields) {
  std::vector<std::string> out;
  for (const char* f : fields) out.push_back(Literal(f));
  return out;
}

struct Parsed {
  TCatalog catalog;
  int skipped = -1;
};

Parsed Parse(const std::string& text, CatalogKind kind) {
  const bool techniques = kind == CatalogKind::Techniques;
  Parsed p{TCatalog(techniques ? int{technique::kColumns} : int{trait::kColumns},
                    techniques ? int{technique::Name} : int{trait::Name})};
  ParseCatalogText(text, kind, p.catalog, &p.skipped);
  return p;
}

TEST(ParseCatalogText, EveryLineIsARowInFileOrderAndStarStaysInSixColumnFiles) {
  auto p = Parse(Lines({"反射神経 A 15 * * -", "表 B -5/0/5 -1 1 *", "Judo C 3 * * x"}), CatalogKind::Traits);
  ASSERT_EQ(p.catalog.RowCount(), 3);
  EXPECT_EQ(Row(p.catalog, 0), Sjis({"反射神経", "A", "15", "*", "*", "-"}));
  EXPECT_EQ(Row(p.catalog, 1), Sjis({"表", "B", "-5/0/5", "-1", "1", "*"}));  // 表 ends in 0x5C
  EXPECT_EQ(Row(p.catalog, 2), Sjis({"Judo", "C", "3", "*", "*", "x"}));
  EXPECT_EQ(p.skipped, 0);

  auto skills = Parse(Lines({"ランニング 2 2 4 * 運動"}), CatalogKind::Skills);
  ASSERT_EQ(skills.catalog.RowCount(), 1);
  EXPECT_EQ(skills.catalog.At(0, skill::Spare), "*");
}

TEST(ParseCatalogText, StarInTheTechniquePrerequisitesBecomesEmpty) {
  auto p = Parse(Lines({"打 0 チョップ -2 0 胸 *", "投 12 ボディスラム -3 1 * チョップ,ラリアット", "関 10 * 0 0 腕 **"}),
                 CatalogKind::Techniques);
  ASSERT_EQ(p.catalog.RowCount(), 3);
  EXPECT_EQ(Row(p.catalog, 0), Sjis({"打", "0", "チョップ", "-2", "0", "胸", ""}));
  EXPECT_EQ(Row(p.catalog, 1), Sjis({"投", "12", "ボディスラム", "-3", "1", "*", "チョップ,ラリアット"}));
  EXPECT_EQ(Row(p.catalog, 2), Sjis({"関", "10", "*", "0", "0", "腕", "**"}));
}

TEST(ParseCatalogText, TextAfterTheLastLineFeedIsNotLoaded) {
  std::string text = Lines({"a A 1 * * -"}) + Literal("b A 2 * * -");
  auto p = Parse(text, CatalogKind::Traits);
  ASSERT_EQ(p.catalog.RowCount(), 1);
  EXPECT_EQ(p.catalog.At(0, trait::Name), "a");
  EXPECT_EQ(Parse(Literal("a A 1 * * -"), CatalogKind::Traits).catalog.RowCount(), 0);
  EXPECT_EQ(Parse("", CatalogKind::Traits).catalog.RowCount(), 0);
}

TEST(ParseCatalogText, CarriageReturnBeforeLineFeedIsDropped) {
  auto p = Parse(Lines({"a A 1 * * -", "b A 2 * * +"}, "\r\n"), CatalogKind::Traits);
  ASSERT_EQ(p.catalog.RowCount(), 2);
  EXPECT_EQ(p.catalog.At(0, trait::Listing), "-");
  EXPECT_EQ(p.catalog.At(1, trait::Listing), "+");
}

TEST(ParseCatalogText, ShortAndBlankLinesAreSkippedAndCounted) {
  std::string text = "\n   \n\r\n" + Lines({"a A 1 * *", "b A 2 * * -", "c"});
  auto p = Parse(text, CatalogKind::Traits);
  ASSERT_EQ(p.catalog.RowCount(), 1);
  EXPECT_EQ(p.catalog.At(0, trait::Name), "b");
  EXPECT_EQ(p.skipped, 5);
  EXPECT_EQ(Row(p.catalog, 0), Sjis({"b", "A", "2", "*", "*", "-"}));

  // A technique line needs all seven fields.
  auto t = Parse(Lines({"打 0 チョップ -2 0 胸"}), CatalogKind::Techniques);
  EXPECT_EQ(t.catalog.RowCount(), 0);
  EXPECT_EQ(t.skipped, 1);
}

TEST(ParseCatalogText, BlanksAndTabsSeparateAndExtraFieldsAreIgnored) {
  auto p = Parse("  a\t\tA  1   *\t* -  extra more\n", CatalogKind::Traits);
  ASSERT_EQ(p.catalog.RowCount(), 1);
  EXPECT_EQ(Row(p.catalog, 0), (std::vector<std::string>{"a", "A", "1", "*", "*", "-"}));

  auto t = Parse(Lines({"打 0 チョップ -2 0 胸 * 余り"}), CatalogKind::Techniques);
  ASSERT_EQ(t.catalog.RowCount(), 1);
  EXPECT_EQ(t.catalog.At(0, technique::Prerequisites), "");
}

TEST(ParseCatalogText, LongLinesAndFieldsAreReadWhole) {
  const std::string longName(500, 'n');
  std::string prerequisites;
  while (prerequisites.size() < 3000) prerequisites += Literal("チョップ,");
  std::string text = Literal("打 0 ") + longName + " -2 0 " + Literal("胸") + " " + prerequisites + "\n" +
                     Literal("投 1 次 0 0 頭 *") + "\n";
  auto p = Parse(text, CatalogKind::Techniques);
  ASSERT_EQ(p.catalog.RowCount(), 2);
  EXPECT_EQ(p.catalog.At(0, technique::Name), longName);
  EXPECT_EQ(p.catalog.At(0, technique::Prerequisites), prerequisites);
  EXPECT_EQ(p.catalog.At(1, technique::Name), Literal("次"));
}

TEST(ParseCatalogText, DosEndOfFileMarkEndsTheText) {
  auto p = Parse(Lines({"a A 1 * * -"}) + "\x1a" + Lines({"b A 2 * * -"}), CatalogKind::Traits);
  EXPECT_EQ(p.catalog.RowCount(), 1);
  auto q = Parse(Lines({"a A 1 * * -", "b A 2 * * -"}) + "\x1a", CatalogKind::Traits);
  EXPECT_EQ(q.catalog.RowCount(), 2);
}

// --- files ---------------------------------------------------------------

const fs::path kFixtures = fs::path(MONTEGURA_FIXTURES) / "catalog";

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "montegura-core-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

TEST(LoadCatalogs, ReadsTheThreeFilesByteForByte) {
  TCatalogs catalogs;
  CatalogLoadResult r = catalogtest::Outcome(LoadCatalogs(kFixtures, catalogs));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skippedLines, 0);

  // CR LF line ends; the last line has no line feed.
  ASSERT_EQ(catalogs.Traits.RowCount(), 3);
  EXPECT_EQ(Row(catalogs.Traits, 2), Sjis({"隠し特徴", "A", "5", "*", "*", "*"}));
  // Tabs; a DOS end-of-file mark after the second row.
  ASSERT_EQ(catalogs.Skills.RowCount(), 2);
  EXPECT_EQ(Row(catalogs.Skills, 1), Sjis({"表計算", "1", "1", "3", "*", "技術"}));
  ASSERT_EQ(catalogs.Techniques.RowCount(), 2);
  EXPECT_EQ(catalogs.Techniques.At(0, technique::Prerequisites), "");
  EXPECT_EQ(catalogs.Techniques.At(1, technique::Prerequisites), Literal("チョップ"));
}

TEST(LoadCatalogFile, ReplacesWhatTheCatalogHeld) {
  TCatalog traits(trait::kColumns, trait::Name);
  traits.AppendRow({"old", "A", "1", "*", "*", "-"});
  CatalogLoadResult r = catalogtest::Outcome(LoadCatalogFile(kFixtures / "tokucho.tdb", CatalogKind::Traits, traits));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(traits.RowCount(), 3);
  EXPECT_EQ(traits.At(0, trait::Name), Literal("反射神経"));
}

TEST(LoadCatalogFile, MissingFileOrFolderIsAnErrorNamingTheFile) {
  TempFolder dir;
  ASSERT_FALSE(dir.path().empty());
  fs::create_directory(dir.path() / "waza.tdb");
  const std::pair<const char*, CatalogKind> cases[] = {{"tokucho.tdb", CatalogKind::Traits},
                                                       {"waza.tdb", CatalogKind::Techniques}};
  for (auto [name, kind] : cases) {
    TCatalog catalog(kind == CatalogKind::Techniques ? 7 : 6, 0);
    CatalogLoadResult r = catalogtest::Outcome(LoadCatalogFile(dir.path() / name, kind, catalog));
    EXPECT_FALSE(r.ok) << name;
    EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    EXPECT_EQ(catalog.RowCount(), 0);
  }
}

TEST(LoadCatalogFile, ReadErrorIsAnErrorResult) {
  // Reading this file from its start fails with an I/O error.
  const fs::path unreadable = "/proc/self/mem";
  if (!std::ifstream(unreadable, std::ios::binary)) GTEST_SKIP() << "no " << unreadable;
  TCatalog catalog(trait::kColumns, trait::Name);
  CatalogLoadResult r;
  ASSERT_NO_THROW(r = catalogtest::Outcome(LoadCatalogFile(unreadable, CatalogKind::Traits, catalog)));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("mem"), std::string::npos) << r.error;
}

TEST(LoadCatalogs, StopsAtTheFirstFileThatCannotBeRead) {
  TempFolder dir;
  ASSERT_FALSE(dir.path().empty());
  dir.Write("tokucho.tdb", Lines({"a A 1 * * -"}));
  dir.Write("waza.tdb", Lines({"打 0 チョップ -2 0 胸 *"}));
  TCatalogs catalogs;
  CatalogLoadResult r = catalogtest::Outcome(LoadCatalogs(dir.path(), catalogs));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("ginou.tdb"), std::string::npos) << r.error;
  EXPECT_EQ(catalogs.Techniques.RowCount(), 0);
}

// --- storage -------------------------------------------------------------

// A copy reads its own text: the original may go away or grow.
TEST(TCatalogStorage, CopiesKeepTheirRowsWhenTheOriginalChangesOrGoesAway) {
  auto original = std::make_unique<TCatalog>(technique::kColumns, technique::Name);
  ParseCatalogText(Lines({"打 0 チョップ -2 0 胸 *", "投 12 ボディスラム -3 1 頭 チョップ"}), CatalogKind::Techniques,
                   *original);
  TCatalog copied = *original;
  TCatalog assigned(technique::kColumns, technique::Name);
  assigned.AppendRow({"x", "0", "y", "-1", "0", "z", ""});
  assigned = *original;
  for (int i = 0; i < 200; ++i) original->AppendRow({"c", "0", std::string(100, 'n'), "-1", "0", "l", ""});
  original.reset();
  for (const TCatalog* c : {&copied, &assigned}) {
    ASSERT_EQ(c->RowCount(), 2);
    EXPECT_EQ(Row(*c, 0), Sjis({"打", "0", "チョップ", "-2", "0", "胸", ""}));
    EXPECT_EQ(Row(*c, 1), Sjis({"投", "12", "ボディスラム", "-3", "1", "頭", "チョップ"}));
    EXPECT_EQ(c->IndexOfName(Literal("ボディスラム")), 1);
  }
}

// Rows made of views into the catalog's own text and of copied text mix in
// one table; a copied field that moves the buffer must not lose the others.
TEST(TCatalogStorage, RowsFromOwnTextAndFromOutsideMix) {
  TCatalog c(3, 0);
  const std::string_view own = c.AdoptText("alpha beta gamma");
  const std::string outside(4096, 'o');  // forces the buffer to grow
  const std::string_view row1[] = {own.substr(0, 5), outside, own.substr(11, 5)};
  c.AppendRowViews(row1);
  const std::string_view row2[] = {"Beta", {}, c.Text().substr(6, 4)};  // `own` moved with the buffer
  c.AppendRowViews(row2);
  c.AppendRow({"", "", "last"});
  ASSERT_EQ(c.RowCount(), 3);
  EXPECT_EQ(Row(c, 0), (std::vector<std::string>{"alpha", outside, "gamma"}));
  EXPECT_EQ(Row(c, 1), (std::vector<std::string>{"Beta", "", "beta"}));
  EXPECT_EQ(Row(c, 2), (std::vector<std::string>{"", "", "last"}));
  EXPECT_EQ(c.IndexOfName("BETA"), 1);
  EXPECT_EQ(c.IndexOfName(""), 2);  // an empty name is a name like any other
  EXPECT_THROW(c.At(3, 0), std::out_of_range);
  EXPECT_THROW(c.At(0, 3), std::out_of_range);
  EXPECT_THROW(c.AppendRow({"too", "few"}), std::invalid_argument);
  c.Clear();
  EXPECT_EQ(c.RowCount(), 0);
  EXPECT_EQ(c.Text(), "");
}

// Text parsed after rows already held is added to the buffer; lookups span
// both parts and still find the first row.
TEST(TCatalogStorage, ParsingMoreTextAppendsAndLookupsSpanEveryRow) {
  TCatalog traits(trait::kColumns, trait::Name);
  ParseCatalogText(Lines({"Judo A 1 * * -", "表 A 2 * * -"}), CatalogKind::Traits, traits);
  CatalogParseReport report;
  AdoptCatalogText(Lines({"JUDO A 3 * * -", "Karate A 4 * * -"}), CatalogKind::Traits, traits, report);
  ASSERT_EQ(traits.RowCount(), 4);
  EXPECT_EQ(traits.IndexOfName("judo"), 0);
  EXPECT_EQ(traits.IndexOfName("karate"), 3);
  EXPECT_EQ(traits.IndexOfName(Literal("表")), 1);
  EXPECT_EQ(traits.At(2, trait::Cost), "3");
}

// A UTF-8 text becomes the catalog's buffer after conversion; a line that
// cannot be converted is left out without shifting the line numbers.
TEST(TCatalogStorage, Utf8TextIsConvertedLineForLine) {
  std::vector<int> rowLines;
  CatalogParseReport report;
  report.rowLines = &rowLines;
  TCatalog techniques(technique::kColumns, technique::Name);
  ParseCatalogText("\xEF\xBB\xBF打 0 チョップ -2 0 胸 *\r\n関 1 〜 -1 0 腕 *\n投\n投 12 表 -3 1 頭 チョップ\n",
                   CatalogKind::Techniques, techniques, report);
  EXPECT_TRUE(report.utf8);
  EXPECT_EQ(rowLines, (std::vector<int>{1, 4}));
  EXPECT_EQ(report.shortLines, (std::vector<int>{3}));
  EXPECT_EQ(report.skippedLines, 1);
  ASSERT_EQ(report.unconverted.size(), 1u);
  EXPECT_EQ(report.unconverted[0].line, 2);
  ASSERT_EQ(techniques.RowCount(), 2);
  EXPECT_EQ(Row(techniques, 0), Sjis({"打", "0", "チョップ", "-2", "0", "胸", ""}));
  EXPECT_EQ(Row(techniques, 1), Sjis({"投", "12", "表", "-3", "1", "頭", "チョップ"}));
  EXPECT_EQ(techniques.IndexOfName(Literal("表")), 1);
}

// --- lookup --------------------------------------------------------------

TEST(TCatalogIndexOfName, FirstRowEqualIgnoringLatinCase) {
  TCatalog traits(trait::kColumns, trait::Name);
  for (const char* name : {"\x83\x41", "Judo", "JUDO", "\x83\x61"})  // ア, Judo, JUDO, ャ
    traits.AppendRow({name, "A", "1", "*", "*", "-"});
  EXPECT_EQ(traits.IndexOfName("judo"), 1);
  EXPECT_EQ(traits.IndexOfName("JUDO"), 1);
  EXPECT_EQ(traits.IndexOfName("\x83\x41"), 0);
  EXPECT_EQ(traits.IndexOfName("\x83\x61"), 3);  // ャ must not find ア
  EXPECT_EQ(traits.IndexOfName("Jud"), -1);
  EXPECT_EQ(traits.IndexOfName(""), -1);
}

// A lookup made before a change does not hide the change: rows appended
// each way are found, a clear forgets every name.
TEST(TCatalogIndexOfName, LookupsSeeEveryChange) {
  TCatalog traits(trait::kColumns, trait::Name);
  traits.AppendRow({"Judo", "A", "1", "*", "*", "-"});
  EXPECT_EQ(traits.IndexOfName("karate"), -1);
  traits.AppendRow({"Karate", "A", "1", "*", "*", "-"});
  EXPECT_EQ(traits.IndexOfName("karate"), 1);
  const std::string_view boxing[] = {"Boxing", "A", "1", "*", "*", "-"};
  traits.AppendRowViews(boxing);
  EXPECT_EQ(traits.IndexOfName("BOXING"), 2);
  CatalogParseReport report;
  AdoptCatalogText(Lines({"Sumo A 3 * * -", "judo A 4 * * -"}), CatalogKind::Traits, traits, report);
  EXPECT_EQ(traits.IndexOfName("sumo"), 3);
  EXPECT_EQ(traits.IndexOfName("judo"), 0) << "the first of two rows still wins";
  traits.Clear();
  EXPECT_EQ(traits.IndexOfName("judo"), -1);
  traits.AppendRow({"Judo", "A", "1", "*", "*", "-"});
  EXPECT_EQ(traits.IndexOfName("judo"), 0);
}

TEST(TCatalogIndexOfName, TechniquesAreFoundByTheirNameColumn) {
  TCatalog techniques(technique::kColumns, technique::Name);
  ParseCatalogText(Lines({"打 0 チョップ -2 0 胸 *", "投 12 打 -3 1 頭 *"}), CatalogKind::Techniques, techniques);
  EXPECT_EQ(techniques.IndexOfName(Literal("チョップ")), 0);
  EXPECT_EQ(techniques.IndexOfName(Literal("打")), 1);  // the name, not the category code of row 0
  EXPECT_EQ(techniques.IndexOfName(Literal("胸")), -1);
}

}  // namespace
