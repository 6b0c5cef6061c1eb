// The construction-rule check over small records built in the test.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CheckTestSupport.h"
#include "check/CheckConsistency.h"
#include "cli/CheckCommand.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

const std::string kAttr = "能力値のCP総計が限界値を超えてます";
const std::string kDisadv = "不利な特徴のCP総計が-40を越えています";
const std::string kNoStyle = "スタイルが選択されていません";
const std::string kSpread = "主技能間で３レベル以上の開きがあります";
const std::string kNonMain = "主技能レベル以上の非主技能があります";

using Findings = std::vector<std::string>;
using rules::kBreakfalls;

using checktest::NoTechniques;
using checktest::Passing;

void Traits(TWrestler& w, std::initializer_list<const char*> cps) {
  for (const char* cp : cps) w.GeneralTraits.Append({"t", "", cp});
}

// A freshly reset record breaks only the style rule, so every other rule must pass on the reset
// defaults; -10.0 is the grand total that SheetGrandTotal gives such a record in the last test.
TEST(CheckConsistency, NewCharacterOnlyLacksAStyle) {
  TWrestler w;
  w.Reset();
  EXPECT_EQ(CheckConsistency(w, NoTechniques(), -10.0), Findings{kNoStyle});
}

// Each case starts from Passing(), which gives no finding at a total of 100.0 (the first case), so
// a case's edit alone decides its findings.
TEST(CheckConsistency, RulesOneToFive) {
  struct Case {
    const char* name;
    double grandTotal;
    std::function<void(TWrestler&)> edit;
    Findings expected;
  };
  // Rule 1 boundary traced: at 249.9 the limit is 120, so 60+60=120 passes and 60+61=121 fails. At
  // 250.0 it is 150, so 100+50 passes and 101+50 fails. The sum is signed: 130-20=110 stays under
  // 120.
  const Case cases[] = {
      {"passing record", 100.0, [](TWrestler&) {}, {}},
      // Rule 1: the limit is 120 below a grand total of 250.0, then 150.
      {"120 CP at 249.9", 249.9, [](TWrestler& w) { w.AttrCP[0] = 60, w.AttrCP[1] = 60; }, {}},
      {"121 CP at 249.9", 249.9, [](TWrestler& w) { w.AttrCP[0] = 60, w.AttrCP[1] = 61; }, {kAttr}},
      {"121 CP at 250.0", 250.0, [](TWrestler& w) { w.AttrCP[0] = 60, w.AttrCP[1] = 61; }, {}},
      {"150 CP at 250.0", 250.0, [](TWrestler& w) { w.AttrCP[2] = 100, w.AttrCP[3] = 50; }, {}},
      {"151 CP at 250.0", 250.0, [](TWrestler& w) { w.AttrCP[2] = 101, w.AttrCP[3] = 50; }, {kAttr}},
      {"negative attribute CP count", 100.0,
       [](TWrestler& w) { w.AttrCP[0] = 130, w.AttrCP[1] = -20; }, {}},
      // Rule 2: only the disadvantages are summed; exactly -40 passes.
      {"-20 -20 +30", 0.0, [](TWrestler& w) { Traits(w, {"-20", "-20", "30"}); }, {}},
      {"-20 -21", 0.0, [](TWrestler& w) { Traits(w, {"-20", "-21"}); }, {kDisadv}},
      {"+100 does not offset -41", 0.0, [](TWrestler& w) { Traits(w, {"100", "-41"}); }, {kDisadv}},
      {"a damaged CP text counts as nothing", 0.0, [](TWrestler& w) { Traits(w, {"-40", "-x5"}); }, {}},
      // Rule 3.
      {"no style", 0.0, [](TWrestler& w) { w.Styles[0] = false; }, {kNoStyle}},
      // Rule 4: a spread of 2 passes, 3 fails.
      {"main skills 4 and 6", 0.0,
       [](TWrestler& w) { w.Styles[1] = true, w.WrestlingSkillLevel[0] = 4, w.WrestlingSkillLevel[3] = 6; }, {}},
      {"main skills 3 and 6", 0.0,
       [](TWrestler& w) { w.Styles[1] = true, w.WrestlingSkillLevel[0] = 3, w.WrestlingSkillLevel[3] = 6; },
       {kSpread}},
      // Rule 5: a non-main skill at the lowest main level fails, once.
      {"non-main at min", 0.0,
       [](TWrestler& w) {
         // Style 1 makes form (0) and throws (3) main at 4 and 6, a spread of 2. Skill 6 at 4
         // equals the lowest main level and fails. Skill 11 at 9 adds no second finding, so rule 5
         // reports once however many skills break it.
         w.Styles[1] = true, w.WrestlingSkillLevel[0] = 4, w.WrestlingSkillLevel[3] = 6;
         w.WrestlingSkillLevel[6] = 4, w.WrestlingSkillLevel[11] = 9;
       },
       {kNonMain}},
      {"non-main below min", 0.0,
       [](TWrestler& w) {
         // Skill 6 at 3 is below the lowest main level of 4, so rule 5 passes.
         w.Styles[1] = true, w.WrestlingSkillLevel[0] = 4, w.WrestlingSkillLevel[3] = 6;
         w.WrestlingSkillLevel[6] = 3;
       },
       {}},
      {"breakfalls are exempt", 0.0, [](TWrestler& w) { w.WrestlingSkillLevel[kBreakfalls] = 20; }, {}},
      {"a main skill at 0 puts every other skill at or above it", 0.0,
       [](TWrestler& w) { w.Styles[0] = false, w.Styles[5] = true, w.WrestlingSkillLevel[0] = 0; }, {kNonMain}},
      // The martial-art kind picks the main skill only with its style.
      {"martial art karate", 0.0,
       [](TWrestler& w) {
         // With only style 6 on, kind 2 makes kKarate the sole main skill, so form at 0 is a
         // non-main skill below karate's 5 and passes.
         w.Styles[0] = false, w.Styles[6] = true, w.MartialArtKind = 2;
         w.WrestlingSkillLevel[0] = 0, w.WrestlingSkillLevel[rules::kKarate] = 5;
       },
       {}},
      {"karate is not main without its style", 0.0,
       [](TWrestler& w) { w.MartialArtKind = 2, w.WrestlingSkillLevel[rules::kKarate] = 10; }, {kNonMain}},
      {"a kind out of range adds no skill", 0.0,
       [](TWrestler& w) { w.Styles[0] = false, w.Styles[6] = true, w.MartialArtKind = 7; }, {kNoStyle}},
      // Every rule reports in order and the check goes on after each.
      {"rules 1 2 3 in order", 0.0,
       [](TWrestler& w) {
         // Three rules broken at once come back in rule order. With no style there are no main
         // skills, and nothing more is reported.
         w.AttrCP[0] = 200, w.Styles[0] = false;
         Traits(w, {"-50"});
       },
       {kAttr, kDisadv, kNoStyle}},
      {"rules 4 and 5 in order", 0.0,
       [](TWrestler& w) { w.Styles[2] = true, w.WrestlingSkillLevel[rules::kStrikes] = 2, w.WrestlingSkillLevel[7] = 2; },
       {kSpread, kNonMain}},
  };
  // Each case edits its own copy of Passing(), so no edit leaks into the next case; the name
  // labels a failure.
  for (const Case& c : cases) {
    TWrestler w = Passing();
    c.edit(w);
    EXPECT_EQ(CheckConsistency(w, NoTechniques(), c.grandTotal), c.expected) << c.name;
  }
}

// MainSkills returns a mask with one bit per skill index. Styles 0 to 4 each add kForm, and style
// 5 adds only kDirtyFighting.
TEST(CheckConsistency, MainSkillsOfEachStyle) {
  using namespace rules;
  const struct {
    int style;
    unsigned skills;
  } cases[] = {
      {0, 1u << kForm},
      {1, 1u << kThrows | 1u << kForm},
      {2, 1u << kStrikes | 1u << kForm},
      {3, 1u << kJointLocks | 1u << kForm},
      {4, 1u << kAerial | 1u << kForm},
      {5, 1u << kDirtyFighting},
  };
  for (auto c : cases) {
    TWrestler w;
    w.Reset();
    w.Styles[c.style] = true;
    EXPECT_EQ(check::MainSkills(w), c.skills) << "style " << c.style;
  }
  TWrestler w;
  w.Reset();
  w.Styles[6] = true;
  // Style 6 maps kind k to skill kBrawling + k for kinds 0 to 4. An earlier case shows kind 7 adds
  // no skill.
  for (int kind = 0; kind < 5; ++kind) {
    w.MartialArtKind = kind;
    EXPECT_EQ(check::MainSkills(w), 1u << (kBrawling + kind)) << "kind " << kind;
  }
  // With every style on and kind 4, the mask is the union of all the masks above.
  for (bool& s : w.Styles) s = true;
  w.MartialArtKind = 4;
  EXPECT_EQ(check::MainSkills(w), 0b1000'0101'1111u);
}

// Techniques: category 0 is governed by the strikes skill (4), category 1
// by the throws skill (3).
class CheckPrerequisites : public ::testing::Test {
 protected:
  // Styles 1 and 2 put form, throws and strikes at level 10 as main skills. The catalog rows carry
  // a level modifier of 0, or -2 for Minus, which is the fourth column.
  CheckPrerequisites() {
    w = Passing();
    w.Styles[1] = w.Styles[2] = true;
    w.WrestlingSkillLevel[rules::kForm] = 10;
    w.WrestlingSkillLevel[rules::kStrikes] = 10;
    w.WrestlingSkillLevel[rules::kThrows] = 10;
    for (const char* name : {"A", "B", "X", "Z"}) catalog.AppendRow({"0", "1", name, "0", "0", "-", "*"});
    catalog.AppendRow({"0", "1", "Minus", "-2", "0", "-", "*"});
  }
  // Learns `name` into `category` with a level adjustment.
  void Learn(int category, const char* name, int adjust, const char* prerequisites = "") {
    // A technique's level, as the traces below compute it, is its adjustment plus the catalog
    // modifier plus the governing skill of its category. The prerequisite list is the seventh
    // column.
    w.Techniques[category].Append({name, "0.5", "0", std::to_string(adjust), "0", "-", prerequisites, "1"});
  }
  // Builds the exact message for a technique whose level is above its prerequisite's.
  static std::string Above(const char* x, const char* y) {
    return std::string("「") + x + "」のレベルが修得前提である「" + y + "」のレベルを上回っています";
  }
  // The grand total of 0.0 keeps rule 1 at the lower limit, and Passing() plus these edits breaks
  // no other rule, so only prerequisite findings appear.
  Findings Check() { return CheckConsistency(w, catalog, 0.0); }

  TWrestler w;
  TCatalog catalog = NoTechniques();
};

// Needs TechniqueLevel, which the technique module provides.
TEST_F(CheckPrerequisites, OneLevelAboveFailsTheSameLevelPasses) {
  // A is 1+10=11 and X is 2+10=12, so X is above A. Setting X's (row 1) adjustment to 1 makes both
  // 11, and equal levels pass.
  Learn(0, "A", 1);
  Learn(0, "X", 2, "A");
  EXPECT_EQ(Check(), Findings{Above("X", "A")});
  w.Techniques[0][kTechLevelAdjust][1] = "1";
  EXPECT_EQ(Check(), Findings{});
}

// The catalog's level modifier and the governing skill of each side's own
// category take part in the levels.
TEST_F(CheckPrerequisites, LevelsUseTheModifierAndEachCategorysSkill) {
  Learn(1, "Minus", 3);  // 3 - 2 + throws 10 = 11
  Learn(0, "X", 1, "Minus");  // 1 + strikes 10 = 11
  EXPECT_EQ(Check(), Findings{});
  // Strikes at 11 lifts X to 12 against Minus's 11. Throws at 11 then lifts Minus to 12 as well,
  // and the two are equal again.
  w.WrestlingSkillLevel[rules::kStrikes] = 11;
  EXPECT_EQ(Check(), Findings{Above("X", "Minus")});
  w.WrestlingSkillLevel[rules::kThrows] = 11;
  EXPECT_EQ(Check(), Findings{});
}

// Only the first learned prerequisite in category order is compared, not
// the first one named.
TEST_F(CheckPrerequisites, ComparesTheFirstFoundPrerequisiteOnly) {
  // A is 15, B is 11 and X is 13. B is named first, but A sits in category 0, which is searched
  // first, so only A is compared and 13 < 15 passes. With A's adjustment at 2, A is 12, and X is
  // above it.
  Learn(0, "A", 5);
  Learn(1, "B", 1);
  Learn(1, "X", 3, "B,A");
  EXPECT_EQ(Check(), Findings{});  // X (13) against A (15); B (11) is not looked at
  w.Techniques[0][kTechLevelAdjust][0] = "2";
  EXPECT_EQ(Check(), Findings{Above("X", "A")});
}

TEST_F(CheckPrerequisites, ReportsEachInCategoryAndListOrder) {
  Learn(0, "A", 1);
  Learn(0, "Z", 4, "A");
  Learn(1, "B", 1);
  Learn(1, "X", 2, "B");
  // Z (14) and Minus (17) are each above A (11), and X (12) is above B (11). Category 0 is
  // reported first in list order, then category 1.
  Learn(0, "Minus", 9, "A,B");  // 9 - 2 + 10 = 17 against A
  EXPECT_EQ(Check(), (Findings{Above("Z", "A"), Above("Minus", "A"), Above("X", "B")}));
}

// Names match without regard to the case of Latin letters, and never by a
// folded trail byte.
TEST_F(CheckPrerequisites, PrerequisiteNamesIgnoreLatinCaseOnly) {
  // The trail bytes 0x41 and 0x61 would be equal under Latin case folding. "a" still finds "A" (12
  // > 11 fails), but the two-byte names stay distinct, so X's prerequisite counts as not learned.
  catalog.AppendRow({"0", "1", "\x83\x41", "0", "0", "-", "*"});
  Learn(0, "A", 1);
  Learn(0, "X", 2, "a");
  EXPECT_EQ(Check(), Findings{Above("X", "A")});
  w.Techniques[0].Clear();
  Learn(0, "\x83\x41", 1);      // ア
  Learn(0, "X", 2, "\x83\x61");  // ャ: another technique, not learned
  EXPECT_EQ(Check(), Findings{});
}

TEST_F(CheckPrerequisites, NoPrerequisiteOrNoneLearnedPasses) {
  Learn(0, "A", 9);
  // Although A is learned, the empty name before the comma means X has no prerequisite. Z names B,
  // which is not learned, so nothing is compared.
  Learn(0, "X", 9, ",A");  // an empty first name means no prerequisite
  Learn(0, "Z", 9, "B");   // B is not learned
  EXPECT_EQ(Check(), Findings{});
}

// A learned technique without a catalog row has no level: the comparisons
// that need it are skipped rather than failing the check.
TEST_F(CheckPrerequisites, TechniqueMissingFromTheCatalogIsSkipped) {
  // Gone has no row, so X against Gone is skipped. Lost has no row either, so Lost against X is
  // skipped too, even though X has a level.
  Learn(0, "Gone", 1);
  Learn(0, "X", 9, "Gone");
  Learn(0, "Lost", 9, "X");
  EXPECT_EQ(Check(), Findings{});
}

// The names are held in code page 932, while Above builds the expected message from UTF-8 text, so
// the check must convert names when quoting them.
TEST_F(CheckPrerequisites, NamesQuotedInUtf8) {
  const std::string a = sjis::Literal("ドロップキック"), x = sjis::Literal("ミサイルキック");
  catalog.AppendRow({"0", "1", a, "0", "0", "-", "*"});
  catalog.AppendRow({"0", "1", x, "0", "0", "-", "*"});
  w.Techniques[0].Append({a, "0.5", "0", "1", "0", "-", "", "1"});
  w.Techniques[0].Append({x, "0.5", "0", "2", "0", "-", a, "1"});
  EXPECT_EQ(Check(), Findings{Above("ミサイルキック", "ドロップキック")});
}

// The findings carry the figures that broke each rule, under the same
// messages the menu shows, in the same order.
TEST(CheckFindings, EachRuleNamesItsFigures) {
  struct Case {
    const char* name;
    double grandTotal;
    std::function<void(TWrestler&)> edit;
    std::vector<check::Finding> expected;
  };
  using check::Rule;
  const Case cases[] = {
      {"attributes below 250.0", 249.9, [](TWrestler& w) { w.AttrCP[0] = 75, w.AttrCP[1] = 61, w.AttrCP[3] = -15; },
       {{Rule::AttributeLimit, kAttr, "能力値CP 121（ST 75, DX 61, IQ 0, HT -15）> 限界値 120（全合計 249.9 CP は 250.0 未満）"}}},
      {"attributes at 250.0", 250.0, [](TWrestler& w) { w.AttrCP[2] = 101, w.AttrCP[3] = 50; },
       {{Rule::AttributeLimit, kAttr, "能力値CP 151（ST 0, DX 0, IQ 101, HT 50）> 限界値 150（全合計 250.0 CP は 250.0 以上）"}}},
      {"disadvantages name each negative trait", 0.0,
       [](TWrestler& w) {
         w.GeneralTraits.Append({sjis::Literal("肥満"), "1", "-10"});
         w.GeneralTraits.Append({"Rich", "", "30"});
         w.GeneralTraits.Append({sjis::Literal("臆病"), "", "-31"});
       },
       {{Rule::DisadvantageLimit, kDisadv, "不利な特徴 -41 CP（肥満 -10, 臆病 -31）< -40"}}},
      {"no style", 0.0, [](TWrestler& w) { w.Styles[0] = false; },
       {{Rule::NoStyle, kNoStyle, "必須特徴のｽﾀｲﾙが1つもなく、主技能が決まりません"}}},
      {"spread and the non-main skills at or above the lowest main", 0.0,
       [](TWrestler& w) {
         // The spread is 6-3=3. Against the lowest main level of 3, strikes 3 and judo 9 are
         // listed, breakfalls 12 is exempt, and brawling 2 is below it.
         w.Styles[1] = true, w.WrestlingSkillLevel[0] = 3, w.WrestlingSkillLevel[3] = 6;
         w.WrestlingSkillLevel[rules::kStrikes] = 3, w.WrestlingSkillLevel[rules::kJudo] = 9;
         w.WrestlingSkillLevel[rules::kBreakfalls] = 12, w.WrestlingSkillLevel[rules::kBrawling] = 2;
       },
       {{Rule::MainSkillSpread, kSpread, "主技能 プロレス/型 3 LV, プロレス投げ技 6 LV：最高 6 - 最低 3 = 3（2 まで）"},
        {Rule::NonMainAtMainLevel, kNonMain, "最低の主技能 プロレス/型 3 LV 以上の非主技能：プロレス打撃技 3 LV, 柔道 9 LV"}}},
  };
  for (const Case& c : cases) {
    TWrestler w = Passing();
    c.edit(w);
    // The messages of Findings must match CheckConsistency's list exactly, so both entry points
    // stay in step.
    const std::vector<check::Finding> found = check::Findings(w, NoTechniques(), c.grandTotal);
    EXPECT_EQ(found, c.expected) << c.name;
    std::vector<std::string> messages;
    for (const check::Finding& f : found) messages.push_back(f.message);
    EXPECT_EQ(messages, CheckConsistency(w, NoTechniques(), c.grandTotal)) << c.name;
  }
}

TEST_F(CheckPrerequisites, FindingNamesBothLevels) {
  // Minus is 3-2+10=11 and X is 3+10=13. The detail quotes both levels after the message's names.
  Learn(1, "Minus", 3);  // 3 - 2 + throws 10 = 11
  Learn(0, "X", 3, "Minus");  // 3 + strikes 10 = 13
  const std::vector<check::Finding> found = check::Findings(w, catalog, 0.0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, check::Rule::TechniqueAbovePrerequisite);
  EXPECT_EQ(found[0].message, Above("X", "Minus"));
  EXPECT_EQ(found[0].detail, "「X」13 LV > 前提の「Minus」11 LV");
}

TEST(RunCheckCommand, PrintsFindingsOrTheClosingMessage) {
  const TCatalog techniques = NoTechniques();
  TWrestler w;
  w.Reset();
  std::ostringstream out;
  // The exit code is 1 when there are findings, each printed on its own line, and 0 with
  // kNoViolations otherwise.
  EXPECT_EQ(RunCheckCommand({w, techniques}, out), 1);
  EXPECT_EQ(out.str(), kNoStyle + "\n");

  w.Styles[0] = true;
  w.WrestlingSkillLevel[0] = 10;
  w.AttrCP[0] = 200;
  Traits(w, {"-41"});
  // The buffer is emptied so each call's output is compared alone.
  out.str("");
  EXPECT_EQ(RunCheckCommand({w, techniques}, out), 1);
  EXPECT_EQ(out.str(), kAttr + "\n" + kDisadv + "\n");

  w.AttrCP[0] = 0;
  w.GeneralTraits.Clear();
  out.str("");
  EXPECT_EQ(RunCheckCommand({w, techniques}, out), 0);
  EXPECT_EQ(out.str(), std::string(check::kNoViolations) + "\n");
}

// The attribute limit follows the sheet's grand total, as the window's box
// shows it.
TEST(RunCheckCommand, LimitFollowsTheSheetsGrandTotal) {
  const TCatalog techniques = NoTechniques();
  TWrestler w;
  w.Reset();
  // A reset record totals -10.0. With Passing(), AttrCP 150 and prestige 21, the total stays under
  // 250.0, so the 120 limit fails. Prestige 22 adds 5 CP, which reaches exactly 250.0 and raises
  // the limit to 150.
  EXPECT_EQ(SheetGrandTotal(w), -10.0);
  w = Passing();
  w.AttrCP[0] = 150;
  w.Prestige = 21;
  ASSERT_LT(SheetGrandTotal(w), 250.0);
  std::ostringstream out;
  EXPECT_EQ(RunCheckCommand({w, techniques}, out), 1);
  EXPECT_EQ(out.str(), kAttr + "\n");
  w.Prestige = 22;  // 5 CP more
  ASSERT_EQ(SheetGrandTotal(w), 250.0);
  out.str("");
  EXPECT_EQ(RunCheckCommand({w, techniques}, out), 0) << out.str();
}

}  // namespace
