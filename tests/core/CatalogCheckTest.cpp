// The catalog checker: one small catalog per finding, the shipped
// catalogs, and the catalogs command with its exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <vector>

#include "CatalogTestSupport.h"
#include "catalog/CatalogCheck.h"
#include "cli/CatalogsCommand.h"

namespace {

using catalogtest::TempFolder;
namespace fs = std::filesystem;

// Clean catalogs holding every name the rules recognise.
const std::vector<std::string> kTraits = {
    "反射神経 A 15 * * 有利",  "頑強 B 10/25 1 2 有利",         "柔軟 C 5 1 3 有利",
    "コンパクトパワー A 10 * * 有利", "肥満 B -5/-10/-20 1 3 不利", "容貌 B -20/-10/-5/0/5/15/25 -3 3 両面",
    "好戦的 D -15,* * * 不利", "無制限 C -5 * -1 不利"};
// Each skill row holds a name, cost progression, difficulty, attribute, a field written as * here,
// and group. 柔道 must be present, or the check reports a missing recognised skill.
const std::vector<std::string> kSkills = {"ランニング 2 2 4 * 運動", "格闘 1 2 2 * 戦闘", "空手 1 2 2 * 戦闘",
                                          "柔道 1 2 2 * 戦闘",       "レスリング 1 2 2 * 戦闘", "ボクシング 1 2 2 * 戦闘"};
// The last field lists prerequisites. ボディスラム needs チョップ, and 腕固め needs both, so they only name
// earlier rows and form no loop.
const std::vector<std::string> kTechniques = {"打 0 チョップ -1 0 胸 *", "投 6 ボディスラム -2 1 背中 チョップ",
                                              "関 8 腕固め -3 0 腕 チョップ,ボディスラム"};

// Each test changes a copy of the clean defaults, so a case breaks exactly the rule it is about.
struct Catalogs {
  std::vector<std::string> traits = kTraits, skills = kSkills, techniques = kTechniques;
  std::string wazaTail;     // raw bytes appended to waza.tdb
  bool wazaUtf8 = false;    // waza.tdb written as UTF-8

  // Every line is converted to Shift-JIS with sjis::Literal, except waza.tdb when wazaUtf8 is set.
  // wazaTail goes after it unconverted, so it can carry bytes such as the 0x1A end mark.
  void WriteTo(const TempFolder& dir) const {
    auto text = [](const std::vector<std::string>& lines, bool utf8) {
      std::string s;
      for (const std::string& l : lines) s += (utf8 ? l : sjis::Literal(l)) + "\n";
      return s;
    };
    dir.Write("tokucho.tdb", text(traits, false));
    dir.Write("ginou.tdb", text(skills, false));
    dir.Write("waza.tdb", text(techniques, wazaUtf8) + wazaTail);
  }
};

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& prefix) {
  // Only a line starting with the prefix and then a space matches. "柔軟" would not remove a line
  // starting "柔軟性 ".
  std::erase_if(lines, [&](const std::string& l) { return l.rfind(prefix + " ", 0) == 0; });
  return lines;
}

std::vector<std::string> With(std::vector<std::string> lines, std::initializer_list<const char*> more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

struct FindingCase {
  const char* what;
  Catalogs catalogs;
  const char* file;
  int line;
  const char* text;  // fragment of the one finding
};

std::vector<FindingCase> FindingCases() {
  auto traits = [](std::initializer_list<const char*> more) {
    Catalogs c;
    c.traits = With(kTraits, more);
    return c;
  };
  auto skills = [](std::initializer_list<const char*> more) {
    Catalogs c;
    c.skills = With(kSkills, more);
    return c;
  };
  auto techniques = [](std::initializer_list<const char*> more) {
    Catalogs c;
    c.techniques = With(kTechniques, more);
    return c;
  };
  Catalogs noFlexibility, noJudo, utf8, endMark, empty;
  noFlexibility.traits = Without(kTraits, "柔軟");
  noJudo.skills = Without(kSkills, "柔道");
  utf8.techniques = With(kTechniques, {"打 0 〜 -1 0 脚 *"});
  utf8.wazaUtf8 = true;
  endMark.wazaTail = "\x1a" + sjis::Literal("打 0 キック -1 0 脚 *\n");
  empty.techniques.clear();
  return {
      {"too few fields", traits({"短い A 1"}), "tokucho.tdb", 9, "項目が足りないため読み込まれません (6 個必要です)"},
      {"kind outside A-D", traits({"変 E 1 * * x"}), "tokucho.tdb", 9, "種別「E」は A, B, C, D のどれでもありません"},
      {"kind A cost not an integer", traits({"変 A 1.5 * * x"}), "tokucho.tdb", 9, "コスト「1.5」が整数ではありません"},
      {"kind B cost list against levels", traits({"変 B 1/2 1 3 x"}), "tokucho.tdb", 9,
       "コストの数 (2) がレベルの数 (3) と合いません"},
      {"kind B levels not from 1", traits({"変 B 1/2 2 3 x"}), "tokucho.tdb", 9, "種別 B ではレベル 2〜3 は使えません"},
      {"kind B bound not an integer", traits({"変 B 1/2 1 * x"}), "tokucho.tdb", 9, "最高レベル「*」が整数ではありません"},
      {"kind C range upside down", traits({"変 C 5 3 1 x"}), "tokucho.tdb", 9, "種別 C ではレベル 3〜1 は使えません"},
      {"kind D not low,high", traits({"変 D 5 * * x"}), "tokucho.tdb", 9, "「下限,上限」の形ではありません"},
      {"missing recognised trait", noFlexibility, "tokucho.tdb", 0, "規則が名前で使う特徴「柔軟」がありません"},
      {"cost progression", skills({"謎 3 1 3 * 運動"}), "ginou.tdb", 7, "コスト段階「3」は 1, 2, 4 のどれでもありません"},
      {"difficulty", skills({"謎 1 x 3 * 運動"}), "ginou.tdb", 7, "難易度「x」が整数ではありません"},
      {"attribute", skills({"謎 1 1 5 * 運動"}), "ginou.tdb", 7, "能力値「5」は 1〜4 のどれでもありません"},
      {"group", skills({"謎 1 1 3 * 魔法"}), "ginou.tdb", 7, "グループ「魔法」は 13 のグループのどれでもありません"},
      {"name twice, Latin case aside", skills({"Judo 1 1 3 * 運動", "JUDO 1 1 3 * 運動"}), "ginou.tdb", 8,
       "名前「JUDO」は 7 行目と同じです (この行は使われません)"},
      {"missing recognised skill", noJudo, "ginou.tdb", 0, "規則が名前で使う技能「柔道」がありません"},
      {"category", techniques({"蹴 0 キック -1 0 脚 *"}), "waza.tdb", 4, "分類「蹴」は 10 の分類のどれでもありません"},
      {"required level", techniques({"打 x キック -1 0 脚 *"}), "waza.tdb", 4, "必要レベル「x」が整数ではありません"},
      {"level modifier 0", techniques({"打 0 キック 0 0 脚 *"}), "waza.tdb", 4, "レベル修正「0」が 0 以上です"},
      {"damage modifier", techniques({"打 0 キック -1 + 脚 *"}), "waza.tdb", 4, "威力修正「+」が整数ではありません"},
      {"prerequisite naming no technique", techniques({"打 0 キック -1 0 脚 チョップ,ローキック"}), "waza.tdb", 4,
       "前提技「ローキック」はどの技の名前でもありません"},
      {"prerequisite loop", techniques({"打 0 甲 -1 0 脚 乙", "打 0 乙 -1 0 脚 丙", "打 0 丙 -1 0 脚 甲"}), "waza.tdb", 6,
       "前提技が循環しています: 甲 → 乙 → 丙 → 甲"},
      {"technique twice", techniques({"打 2 チョップ -2 0 胸 *"}), "waza.tdb", 4, "名前「チョップ」は 1 行目と同じです"},
      {"UTF-8 character code page 932 lacks", utf8, "waza.tdb", 4, "Shift-JIS にない文字「〜」(U+301C)"},
      {"rows after 0x1A", endMark, "waza.tdb", 4, "終端記号 (0x1A) より後ろは読み込まれません"},
      {"no row", empty, "waza.tdb", 0, "読み込める行がありません"},
  };
}

TEST(CheckCatalogs, EachBrokenRuleIsOneFindingWithFileAndLine) {
  for (const FindingCase& c : FindingCases()) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    c.catalogs.WriteTo(dir);
    CatalogCheckResult r = CheckCatalogs(CatalogPathsIn(dir.path()));
    EXPECT_FALSE(r.fileError);
    // When the count is wrong, the first finding is printed to help locate the cause.
    ASSERT_EQ(r.findings.size(), 1u) << (r.findings.empty() ? "" : FormatFinding(r.findings[0]));
    // Findings carry the path joined with the folder, not just the file name.
    EXPECT_EQ(r.findings[0].file, (dir.path() / c.file).string());
    EXPECT_EQ(r.findings[0].line, c.line);
    EXPECT_NE(r.findings[0].text.find(c.text), std::string::npos) << r.findings[0].text;
  }
}

TEST(CheckCatalogs, CleanCatalogsAndOurShippedOnesHaveNoFinding) {
  TempFolder dir;
  Catalogs().WriteTo(dir);
  // The shipped data folder is found two levels above the fixtures folder.
  const fs::path shipped = fs::path(MONTEGURA_FIXTURES) / ".." / ".." / "data";
  for (const fs::path& folder : {dir.path(), shipped}) {
    CatalogCheckResult r = CheckCatalogs(CatalogPathsIn(folder));
    EXPECT_FALSE(r.fileError) << folder;
    for (const CatalogFinding& f : r.findings) ADD_FAILURE() << FormatFinding(f);
  }
}

TEST(CheckCatalogs, FindingsComeInFileAndLineOrder) {
  Catalogs c;
  c.traits = With(kTraits, {"変 E 1 * * x"});
  c.techniques = With(kTechniques, {"蹴 x キック 0 0 脚 *"});
  c.techniques.insert(c.techniques.begin(), "打 0 キック -1 0 脚 ローキック");
  TempFolder dir;
  c.WriteTo(dir);
  CatalogCheckResult r = CheckCatalogs(CatalogPathsIn(dir.path()));
  std::vector<std::pair<std::string, int>> order;
  for (const CatalogFinding& f : r.findings) order.emplace_back(fs::path(f.file).filename().string(), f.line);
  const std::vector<std::pair<std::string, int>> expected = {
      {"tokucho.tdb", 9}, {"waza.tdb", 1}, {"waza.tdb", 5}, {"waza.tdb", 5}, {"waza.tdb", 5}, {"waza.tdb", 5}};
  EXPECT_EQ(order, expected);
}

// A folder without the file is skipped. A file that exists in any form, even an unusable one, ends
// the search. A name found in no folder gives an empty path.
TEST(FindDataFile, ANameThatExistsInAnyFormIsTakenAndNeverPassedOver) {
  TempFolder first, second;
  second.Write("waza.tdb", "x\n");
  const std::vector<fs::path> folders = {first.path(), second.path()};
  EXPECT_EQ(FindDataFile("waza.tdb", folders), second.path() / "waza.tdb");  // absent: look further
  // The relative target names the link itself, so the link loops.
  fs::create_symlink("waza.tdb", first.path() / "waza.tdb");                    // a loop, unusable
  EXPECT_EQ(FindDataFile("waza.tdb", folders), first.path() / "waza.tdb");
  EXPECT_EQ(FindDataFile("ginou.tdb", folders), fs::path());
}

// --- the catalogs command ------------------------------------------------

struct CommandCase {
  const char* what;
  // Only the first "{dir}" in an argument is replaced; 5 is the length of "{dir}".
  std::vector<std::string> args;  // "{dir}" stands for the test folder
  Catalogs catalogs;
  bool removeSkills = false;
  int exit;
  const char* out;  // fragment of the standard output, or ""
  const char* err;  // fragment of the error output, or ""
};

// Exit codes: 0 for clean or help, 1 for findings, and 2 for an unreadable file, a missing folder
// or bad usage.
TEST(RunCatalogsCommand, ExitCodesAndOutput) {
  Catalogs broken;
  broken.techniques = With(kTechniques, {"打 0 キック 1 0 脚 *"});
  const CommandCase cases[] = {
      {"clean folder", {"{dir}"}, {}, false, 0, "問題はありません", ""},
      {"a finding", {"{dir}"}, broken, false, 1, "/waza.tdb:4: レベル修正「1」が 0 以上です", ""},
      {"a file that cannot be read", {"{dir}"}, {}, true, 2, "/ginou.tdb: 読めません: ファイルがありません", ""},
      {"no such folder", {"{dir}/nowhere"}, {}, false, 2, "", "がありません"},
      {"two folders", {"{dir}", "{dir}"}, {}, false, 2, "", "使い方: montegura-cli catalogs [フォルダ]"},
      {"unknown option", {"--all"}, {}, false, 2, "", "使い方"},
      {"help", {"--help"}, {}, false, 0, "使い方", ""},
      {"default: the current folder first", {}, broken, false, 1, "1 件の問題があります", ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    c.catalogs.WriteTo(dir);
    if (c.removeSkills) fs::remove(dir.path() / "ginou.tdb");
    std::vector<std::string> args;
    for (std::string a : c.args) {
      if (auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path().string());
      args.push_back(a);
    }
    const fs::path before = fs::current_path();
    // The default case reads the current folder, so each case runs inside its own test folder. The
    // old folder is restored straight after the call, so later cases and tests start from it.
    fs::current_path(dir.path());
    std::ostringstream out, err;
    const int code = RunCatalogsCommand(args, out, err);
    fs::current_path(before);
    EXPECT_EQ(code, c.exit);
    // An empty fragment is always found, so "" leaves that stream unchecked.
    EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    // Every successful run except help must leave the error output empty.
    if (c.exit == 0 && std::string(c.what) != "help") {
      EXPECT_EQ(err.str(), "");
    }
  }
}

// Without a folder and without catalogs in the current one, the check
// takes the program's folder the tool was given, as the other commands do
// (the WebAssembly tool's folder is its script's, not the node program's).
TEST(RunCatalogsCommand, DefaultLooksBesideTheProgramAfterTheCurrentFolder) {
  TempFolder program, elsewhere;
  Catalogs broken;
  broken.techniques = With(kTechniques, {"打 0 キック 1 0 脚 *"});
  broken.WriteTo(program);
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.path());
  std::ostringstream out, err;
  // The fourth argument is the program's folder. With no catalogs in elsewhere, the check falls
  // back to it.
  const int code = RunCatalogsCommand({}, out, err, program.path().string());
  fs::current_path(before);
  EXPECT_EQ(code, 1) << err.str();
  EXPECT_NE(out.str().find((program.path() / "waza.tdb").string() + ":4: "), std::string::npos) << out.str();
}

}  // namespace
