// The effects file beside the catalogs: reading it, the "効果:" line, the
// catalog checker's findings on it, and every shipped row having its line.
#include <gtest/gtest.h>

#include <fstream>

#include "CatalogTestSupport.h"
#include "catalog/CatalogCheck.h"
#include "catalog/DataFiles.h"
#include "catalog/Effects.h"
#include "model/Sjis.h"
#include "record/Techniques.h"

namespace {

using catalogtest::TempFolder;
namespace fs = std::filesystem;

// Effects text and catalog names must be in the bytes sjis::Literal yields for lookups to match.
std::string L(const char* utf8) { return sjis::Literal(utf8); }

// Each case parses a text, then checks the entry count and the 1-based line numbers reported as
// skipped.
TEST(Effects, ReadsEntriesAndSaysWhatItSkips) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t entries;
    std::vector<int> problemLines;
  };
  // Comments, blank lines and CRLF endings make no entries, and an entry's text keeps its inner
  // spaces. An unknown kind, a name with no text (even with trailing spaces) and a repeated name
  // are each reported. The last case is raw UTF-8 with a byte-order mark, passed unconverted.
  const Case cases[] = {
      {"kinds, comment, blank and CRLF",
       L("# 説明\n\n特 反射神経 よける\r\n能 ランニング 走る\n打 チョップ 胸を打つ 強く\n"), 3, {}},
      {"unknown kind", L("蹴 キック 蹴る\n特 短気 怒る\n"), 1, {1}},
      {"no text", L("特 短気\n特 短気  \n"), 0, {1, 2}},
      {"twice: the first stays", L("特 短気 怒る\n特 短気 すぐ怒る\n"), 1, {2}},
      {"UTF-8 with a mark", "\xEF\xBB\xBF特 短気 怒る\n能 ランニング 走る〜\n", 1, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEffects effects;
    std::vector<TEffectsProblem> problems;
    effects.Parse(c.text, &problems);
    EXPECT_EQ(effects.Count(), c.entries);
    std::vector<int> lines;
    for (const auto& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, c.problemLines);
  }
  TEffects effects;
  // Parsing without a problem list is allowed.
  effects.Parse(L("特 短気 怒る\n特 短気 すぐ怒る\n打 チョップ 胸を打つ 強く\n"));
  // EffectLine puts "効果: " before the stored text.
  EXPECT_EQ(EffectLine(effects, TraitEffectKind(), L("短気")), "効果: 怒る");
  EXPECT_EQ(EffectLine(effects, L("打"), L("チョップ")), "効果: 胸を打つ 強く");  // the rest of the line
  // Lookup is by kind and name, so a chop asked under another category, or a trait asked as a
  // skill, gives an empty string.
  EXPECT_EQ(EffectLine(effects, L("投"), L("チョップ")), "");  // another category's technique
  EXPECT_EQ(EffectLine(effects, SkillEffectKind(), L("短気")), "");
}

TEST(Effects, AMissingFileIsNoErrorAFolderIs) {
  TempFolder dir;
  TEffects effects;
  effects.Parse(L("特 短気 怒る\n"));
  // A missing file loads as success and leaves no entries, clearing what was parsed before.
  EXPECT_TRUE(LoadEffectsFile(dir.path() / kEffectsFileName, effects).ok());
  EXPECT_EQ(effects.Count(), 0u);
  // A folder in the file's place is an error.
  fs::create_directory(dir.path() / kEffectsFileName);
  EXPECT_FALSE(LoadEffectsFile(dir.path() / kEffectsFileName, effects).ok());
}

// The checker reads the file beside the catalogs and names each entry that
// is skipped or names no row.
TEST(Effects, CatalogCheckerChecksTheFile) {
  TempFolder dir;
  // Copies the three shipped catalogs so CheckCatalogs finds them beside the effects file written
  // next.
  for (const std::string name : {"tokucho.tdb", "ginou.tdb", "waza.tdb"})
    fs::copy_file(fs::path(MONTEGURA_DATA_DIR) / name, dir.path() / name);
  // The first and third entries name real rows. The second names an unknown trait, the fourth a
  // chop its category lacks, and the fifth an unknown kind.
  std::ofstream(dir.path() / kEffectsFileName, std::ios::binary)
      << L("特 短気 怒る\n特 幽霊 見えない\n能 空手 突く\n投 チョップ 投げない\n妙 何か 何か\n");
  const CatalogCheckResult r = CheckCatalogs(CatalogPathsIn(dir.path()));
  std::vector<std::pair<int, std::string>> found;
  for (const CatalogFinding& f : r.findings) {
    EXPECT_EQ(f.file, (dir.path() / kEffectsFileName).string());
    found.emplace_back(f.line, f.text);
  }
  // On a wrong count, the first finding's text is printed.
  ASSERT_EQ(found.size(), 3u) << (found.empty() ? "" : found[0].second);
  EXPECT_EQ(found[0], (std::pair<int, std::string>{2, "「幽霊」は tokucho.tdb にありません"}));
  EXPECT_EQ(found[1], (std::pair<int, std::string>{4, "分類「投」の技「チョップ」は waza.tdb にありません"}));
  // Only the line of the unknown kind is pinned, not its text.
  EXPECT_EQ(found[2].first, 5);
}

// Every trait, skill and technique we ship says what it does, in one line.
TEST(Effects, EveryShippedRowHasItsLine) {
  TCatalogs catalogs;
  ASSERT_TRUE(LoadCatalogs(fs::path(MONTEGURA_DATA_DIR), catalogs).ok());
  TEffects effects;
  std::vector<TEffectsProblem> problems;
  ASSERT_TRUE(LoadEffectsFile(fs::path(MONTEGURA_DATA_DIR) / kEffectsFileName, effects, &problems).ok());
  EXPECT_TRUE(problems.empty());
  // Each line must start with the prefix (rfind at 0), stay on one line and carry more than nine
  // bytes after it.
  auto expectLine = [&](const std::string& kind, std::string_view name) {
    const std::string line = EffectLine(effects, kind, name);
    EXPECT_EQ(line.rfind("効果: ", 0), 0u) << sjis::ToUtf8Lossy(name);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_GT(line.size(), std::string("効果: ").size() + 9) << line;  // a few words at least
  };
  for (int r = 0; r < catalogs.Traits.RowCount(); ++r) expectLine(TraitEffectKind(), catalogs.Traits.At(r, trait::Name));
  for (int r = 0; r < catalogs.Skills.RowCount(); ++r) expectLine(SkillEffectKind(), catalogs.Skills.At(r, skill::Name));
  // A technique's kind is its row's category text.
  for (int r = 0; r < catalogs.Techniques.RowCount(); ++r)
    expectLine(std::string(catalogs.Techniques.At(r, technique::Category)), catalogs.Techniques.At(r, technique::Name));
  // Equal counts rule out entries beyond one per row.
  EXPECT_EQ(effects.Count(), static_cast<std::size_t>(catalogs.Traits.RowCount() + catalogs.Skills.RowCount() +
                                                      catalogs.Techniques.RowCount()));
}

}  // namespace
