// montegura-cli: its three commands, its exit status and its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "IoTestSupport.h"
#include "cli/Cli.h"

namespace fs = std::filesystem;

namespace {

// Runs the tool once at construction, without a PDF maker, and keeps the status and both streams,
// so each case can be written as one expression.
struct CliRun {
  explicit CliRun(std::vector<std::string> args) {
    std::ostringstream o, e;
    status = RunCli(args, o, e);
    out = o.str();
    err = e.str();
  }
  int status;
  std::string out, err;
};

const std::string kCatalogs = MONTEGURA_FIXTURES "/catalog";

// Builds "COMMAND FIXTURE --catalogs FOLDER", the form every successful run starts from. Callers
// append -o OUT when they want a file.
std::vector<std::string> Args(const std::string& command, const std::string& file) {
  return {command, iotest::FixturePath(file), "--catalogs", kCatalogs};
}

// Counts line feeds. A one-line message ending in '\n' counts as 1, and text without a final
// newline counts one less than its lines.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Binary mode keeps CRLF endings exactly as given. The temporary stream is closed at the end of
  // its statement, so the file is complete before the path is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream((dir / name).string(), std::ios::binary) << bytes;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(CliTest, UsageAndFileErrorsExitWithTwoAndOneLine) {
  // A short record with CRLF line endings. The show, ccfolia and udonarium cases below must refuse
  // it as a format error.
  const std::string crlf = Write("crlf.rsp", "a\r\nb\r\nc\r\nd\r\n1 2\r\nx\r\n----From/ToHere----\r\n");
  // Usage errors (no command, an unknown command or option, an option without its value, an option
  // with the wrong command) and file errors (a missing file, a folder given as the file, a bad
  // format, a missing catalog folder, an output path in a missing folder).
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"show"},
      {"print", iotest::FixturePath("new.rsp")},
      {"show", iotest::FixturePath("new.rsp"), "--catalogs"},
      {"show", iotest::FixturePath("new.rsp"), "--bogus"},
      {"json", iotest::FixturePath("new.rsp"), "-o", "x.json"},
      {"show", (dir / "missing.rsp").string(), "--catalogs", kCatalogs},
      {"show", dir.string(), "--catalogs", kCatalogs},
      {"show", crlf, "--catalogs", kCatalogs},
      {"show", iotest::FixturePath("new.rsp"), "--catalogs", (dir / "nowhere").string()},
      {"text", (dir / "missing.rsp").string(), "--catalogs", kCatalogs},
      {"ccfolia", crlf, "--catalogs", kCatalogs},
      {"ccfolia", iotest::FixturePath("new.rsp"), "-o", "x.json"},
      {"udonarium", dir.string(), "--catalogs", kCatalogs, "-o", (dir / "x.zip").string()},
      {"udonarium", crlf, "--catalogs", kCatalogs, "-o", (dir / "x.zip").string()},
      {"udonarium", iotest::FixturePath("new.rsp"), "--catalogs", kCatalogs, "-o", (dir / "none" / "x.zip").string()},
  };
  for (const auto& args : cases) {
    const CliRun r(args);
    // Label for a failing case: the command and its first argument, or "(none)" for an empty
    // argument list.
    const std::string shown = args.empty() ? "(none)" : args[0] + " " + (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(Lines(r.err), 1) << shown << ": " << r.err;
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the tool's name.
    EXPECT_EQ(r.err.rfind("montegura-cli: ", 0), 0u) << r.err;
    // Nothing may reach stdout on any of these failures, so a redirected output never receives
    // partial text.
    EXPECT_TRUE(r.out.empty());
  }
  // The CRLF case again, this time checking that the message names a format error and is not just
  // any single line.
  EXPECT_NE(CliRun({"show", crlf, "--catalogs", kCatalogs}).err.find("ファイルの形式が正しくありません"), std::string::npos);
}

TEST_F(CliTest, Help) {
  const CliRun r({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("show FILE.rsp"), std::string::npos);
  EXPECT_TRUE(r.err.empty());
}

// A build that has no PDF maker (the WebAssembly one) says so in its help;
// one that has lists the command as it is.
TEST_F(CliTest, HelpSaysWhetherThisBuildMakesPdfs) {
  const TPdfMaker maker = [](const std::string&, const TPortraitRaster&) { return std::string("%PDF"); };
  std::ostringstream without, with, e;
  ASSERT_EQ(RunCli({"--help"}, without, e), 0);
  ASSERT_EQ(RunCli({"--help"}, with, e, std::string(), maker), 0);
  // The trailing spaces are part of the match, so the column padding before the description is
  // checked too.
  const std::string pdfLine = "  pdf FILE.rsp [-o OUT]     ";
  // Returns the help line that starts with pdfLine, up to its line feed, or an empty string when
  // there is no such line.
  auto lineOf = [&](const std::string& help) {
    const std::size_t at = help.find(pdfLine);
    return at == std::string::npos ? std::string() : help.substr(at, help.find('\n', at) - at);
  };
  EXPECT_EQ(lineOf(with.str()), pdfLine + "キャラクターシートを A4 の PDF で出力します");
  EXPECT_EQ(lineOf(without.str()), pdfLine + "(このビルドにはありません: PDF はデスクトップ版で作ります)");
  // Equal line counts show that the pdf line is swapped for the other wording, not added or
  // dropped.
  EXPECT_EQ(Lines(without.str()), Lines(with.str()));
}

TEST_F(CliTest, SheetOfANewCharacterIsTheWindowsSheet) {
  const CliRun toStdout(Args("sheet", "new.rsp"));
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, iotest::Fixture("new.html"));
  std::vector<std::string> args = Args("sheet", "new.rsp");
  args.insert(args.end(), {"-o", (dir / "new.html").string()});
  const CliRun toFile(args);
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(iotest::ReadBytes((dir / "new.html").string()), iotest::Fixture("new.html"));
  // Reuses the -o run but points the output into a folder that does not exist. The tool must fail
  // with 2 and must not create the folder.
  args.back() = (dir / "no-folder" / "x.html").string();
  EXPECT_EQ(CliRun(args).status, 2);
}

// Needs the trait, skill and technique operations for the totals and cells.
TEST_F(CliTest, SheetOfAFullCharacter) {
  const CliRun r(Args("sheet", "full.rsp"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, iotest::Fixture("full.html"));
}

TEST_F(CliTest, ShowSummarisesInUtf8) {
  const CliRun r(Args("show", "full.rsp"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // The &, < and > in the promotion name pass through unescaped. The trailing "\n" on the two
  // subtotal lines pins that nothing follows the number.
  for (const char* expected :
       {"リングネーム: ザ・グレート①", "キャッチコピー: ～炎の男～", "所属団体: ﾌﾟﾛﾚｽ&<団体>", "  ST 14 (45 CP)",
        "基本致傷力: 1D+0", "基本移動力: 7.00  移動力: 7", "よけ/受け: 8 / 10", "防護点（基本/通常/関節技）: 2 / 4 / 2",
        "スタイル: 投げ技 格闘技（空手）", "  頑強 2 LV (10 CP)", "  酒好き", "  プロレス投げ技 14 LV (2.0 CP)",
        "  ランニング 6 LV (1.5 CP)", "[投げ技] ボディスラム", "  能力値 85\n", "  必須特徴 40\n", "  総計 "})
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

TEST_F(CliTest, JsonHasTheRecordsFieldsAndTheTotals) {
  const CliRun r(Args("json", "full.rsp"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["Format"], "montegura-character");
  EXPECT_EQ(j["FormatVersion"], 2);
  EXPECT_EQ(j["RingName"], "ザ・グレート①");
  // Background keeps each line as its own array item: the empty line, the leading spaces and the
  // double quotes all survive.
  EXPECT_EQ(j["Background"], nlohmann::json::array({"第一行", "", "  字下げ \"引用\""}));
  EXPECT_EQ(j["Attr"], nlohmann::json::array({14, 12, 9, 13}));
  // The four attribute CP values add up to 45 + 20 - 10 + 30 = 85, the Totals.Attributes value
  // checked below.
  EXPECT_EQ(j["AttrCP"], nlohmann::json::array({45, 20, -10, 30}));
  EXPECT_EQ(j["BasicSpeed"], 7.0);
  EXPECT_EQ(j["DR"], nlohmann::json::array({2, 4, 2}));
  EXPECT_EQ(j["HP"], 13);
  EXPECT_EQ(j["FP"], 14);
  // Styles, the martial-art kind and the promotion size by name.
  EXPECT_EQ(j["Styles"], nlohmann::json::array({"投げ技", "格闘技"}));
  EXPECT_EQ(j["MartialArtKind"], "空手");
  EXPECT_EQ(j["PromotionSize"], "中規模団体");
  EXPECT_EQ(j["Bulk"], 2);
  EXPECT_EQ(j["Adjustment"], 5);
  // Numbers as numbers; a trait without levels has a null level.
  EXPECT_EQ(j["GeneralTraits"][0], (nlohmann::json{{"Name", "反射神経"}, {"Level", nullptr}, {"CP", 15}}));
  EXPECT_EQ(j["GeneralTraits"][1], (nlohmann::json{{"Name", "頑強"}, {"Level", 2}, {"CP", 10}}));
  EXPECT_EQ(j["GeneralSkills"][0], (nlohmann::json{{"Name", "ランニング"}, {"Level", 6}, {"CP", 1.5}}));
  EXPECT_EQ(j["GeneralSkills"][1]["Name"], "柔道");
  EXPECT_EQ(j["WrestlingSkillCP"][7], 0.5);
  EXPECT_EQ(j["WrestlingSkills"][3], (nlohmann::json{{"Name", "プロレス投げ技"}, {"Level", 14}, {"CP", 2.0}}));
  // Techniques and TechniqueCategories are parallel arrays indexed by category, with 10 entries
  // each; index 1 is the 投げ技 category.
  ASSERT_EQ(j["Techniques"].size(), 10u);
  ASSERT_EQ(j["TechniqueCategories"].size(), 10u);
  EXPECT_EQ(j["TechniqueCategories"][1], "投げ技");
  EXPECT_EQ(j["Techniques"][1][0]["Prerequisites"], "チョップ");
  EXPECT_EQ(j["Techniques"][0][0]["Prerequisites"], "");
  EXPECT_EQ(j["Techniques"][1][0]["TechniqueLevel"], 13);
  EXPECT_EQ(j["Techniques"][1][0]["TechniqueDamage"], "1D+4");
  EXPECT_EQ(j["Techniques"][1][0]["LevelCP"], 1.0);
  EXPECT_EQ(j["Techniques"][1][0]["PowerCP"], 4);
  // Adjustments and the required level must come out as integers, unlike LevelCP, which is a
  // fraction.
  for (const char* key : {"LevelAdjustment", "PowerAdjustment", "RequiredLevel"})
    EXPECT_TRUE(j["Techniques"][1][0][key].is_number_integer()) << key;
  EXPECT_EQ(j["ThrustDamage"], "1D+0");
  EXPECT_EQ(j["Totals"]["Attributes"], 85);
  EXPECT_EQ(j["Totals"]["Quirks"], -5);
  EXPECT_EQ(j["Totals"]["Grand"], 157.5);
  for (const char* key : {"MandatoryTraits", "GeneralTraits", "WrestlingSkills", "GeneralSkills", "Techniques", "Grand"})
    EXPECT_TRUE(j["Totals"][key].is_number()) << key;
}

TEST_F(CliTest, JsonOfANewCharacterHasNoStyleAndNoKind) {
  const CliRun r(Args("json", "new.rsp"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["Styles"], nlohmann::json::array());
  EXPECT_TRUE(j["MartialArtKind"].is_null());
  EXPECT_TRUE(j["Totals"]["Grand"].is_number());
}

// text and show are one command: the whole sheet as UTF-8 text.
TEST_F(CliTest, TextIsShow) {
  const CliRun text(Args("text", "full.rsp")), show(Args("show", "full.rsp"));
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, show.out);
  for (const char* expected : {"【修得技】\n  [打撃技] チョップ  レベル -1  威力 1D+0", "HP 13 / FP 14", "【CP】"})
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
}

TEST_F(CliTest, CcfoliaPrintsThePiece) {
  const CliRun r(Args("ccfolia", "full.rsp"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["kind"], "character");
  EXPECT_EQ(j["data"]["name"], "ザ・グレート①");
  // The piece's commands text holds a 3D6 roll line for each technique; here ボディスラム is rolled at
  // 13.
  EXPECT_NE(j["data"]["commands"].get<std::string>().find("3D6<=13 【ボディスラム】"), std::string::npos);
}

TEST_F(CliTest, UdonariumWritesTheZip) {
  std::vector<std::string> args = Args("udonarium", "full.rsp");
  args.insert(args.end(), {"-o", (dir / "piece.zip").string()});
  const CliRun r(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  const std::string zip = iotest::ReadBytes((dir / "piece.zip").string());
  EXPECT_EQ(zip.substr(0, 4), std::string("PK\x03\x04", 4));
  // Tests the archive with the system's unzip, so this test needs unzip installed.
  EXPECT_EQ(std::system(("unzip -tqq '" + (dir / "piece.zip").string() + "' > /dev/null").c_str()), 0);
  // Without -o the zip goes to the output, as sheet and pdf do.
  const CliRun toStdout(Args("udonarium", "full.rsp"));
  EXPECT_EQ(toStdout.status, 0);
  // The zip written to stdout is compared with the file only by its size and its first four bytes.
  EXPECT_EQ(toStdout.out.size(), zip.size());
  EXPECT_EQ(toStdout.out.substr(0, 4), zip.substr(0, 4));
}

TEST_F(CliTest, RepairedValuesAreListedAndTheCommandSucceeds) {
  std::string file = iotest::Fixture("new.rsp");
  // Each replace length equals the length of the pattern, so the rest of the line is untouched. If
  // a pattern were missing, find would give npos and replace would throw std::out_of_range.
  file.replace(file.find("10 10 10 10"), 11, "30 10 10 10");
  file.replace(file.find("0000000 1 1 0 0"), 15, "0000000 1 9 0 0");
  const CliRun r({"json", Write("odd.rsp", file), "--catalogs", kCatalogs});
  EXPECT_EQ(r.status, 0);
  // Each repaired value adds one line to stderr, yet the status stays 0. The second edit's 9 comes
  // out as Prestige 8.
  EXPECT_EQ(Lines(r.err), 2) << r.err;
  EXPECT_NE(r.err.find("ST 30"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(r.out)["Prestige"], 8);
}

}  // namespace
