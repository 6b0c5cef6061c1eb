// The live check beyond the menu's check: what to do about each finding,
// in plain words, and the budget with its remainder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckTestSupport.h"
#include "check/CheckConsistency.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

using checktest::NoTechniques;
using checktest::Passing;

// Each rule's advice says what to change and by how much; the menu's
// findings are the same ones without it.
TEST(LiveFindings, EachFindingSaysWhatToDo) {
  struct Case {
    const char* name;
    double grandTotal;
    std::function<void(TWrestler&)> edit;
    std::vector<std::string> advice;
  };
  const Case cases[] = {
      {"attributes 30 over below 250", 200.0, [](TWrestler& w) { w.AttrCP[0] = 100, w.AttrCP[1] = 50; },
       {"能力値を 30 CP 下げるか、全合計を 250 CP 以上にしてください"}},
      {"attributes beyond what 250 allows", 200.0, [](TWrestler& w) { w.AttrCP[0] = 100, w.AttrCP[1] = 60; },
       {"能力値を 40 CP 下げてください（限界は 120 CP）"}},
      {"attributes over at 250", 260.0, [](TWrestler& w) { w.AttrCP[0] = 100, w.AttrCP[1] = 55; },
       {"能力値を 5 CP 下げてください（限界は 150 CP）"}},
      {"disadvantages", 0.0, [](TWrestler& w) { w.GeneralTraits.Append({"t", "", "-45"}); },
       {"不利な特徴を合わせて 5 CP 分減らしてください（-40 CP まで）"}},
      {"no style", 0.0, [](TWrestler& w) { w.Styles[0] = false; },
       {"必須特徴のページでスタイルを1つ以上選んでください（選んだスタイルで主技能が決まります）"}},
      // A style just chosen: its main skills are not learned yet.
      {"style chosen, main skill not learned", 0.0,
       [](TWrestler& w) { w.Styles[1] = true, w.WrestlingSkillLevel[rules::kForm] = 0; },
       {"選んだスタイルの主技能をまだ修得していません。主技能のプロレス/型、プロレス投げ技を修得してください"}},
      {"one main skill learned, the other not", 0.0, [](TWrestler& w) { w.Styles[1] = true; },
       {"選んだスタイルの主技能をまだ修得していません。主技能のプロレス投げ技を修得してください",
        "選んだスタイルの主技能をまだ修得していません。主技能のプロレス投げ技を修得してください"}},
      {"spread of learned main skills", 0.0,
       [](TWrestler& w) { w.Styles[1] = true, w.WrestlingSkillLevel[rules::kThrows] = 14; },
       {"プロレス/型を上げるかプロレス投げ技を下げて、主技能どうしの差を 2 レベル以内にしてください"}},
      {"a non-main skill at the main level", 0.0, [](TWrestler& w) { w.WrestlingSkillLevel[rules::kJudo] = 10; },
       {"柔道を 10 LV より下げるか、主技能のプロレス/型を上げてください（非主技能は主技能より低く）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWrestler w = Passing();
    c.edit(w);
    const auto live = check::LiveFindings(w, NoTechniques(), c.grandTotal, std::nullopt);
    std::vector<std::string> advice;
    for (const auto& f : live) advice.push_back(f.advice);
    EXPECT_EQ(advice, c.advice);
    // Without the advice, the menu's findings exactly.
    auto stripped = live;
    for (auto& f : stripped) f.advice.clear();
    EXPECT_EQ(stripped, check::Findings(w, NoTechniques(), c.grandTotal));
  }
}

TEST(LiveFindings, TechniqueAboveItsPrerequisiteNamesBoth) {
  TCatalog techniques(technique::kColumns, technique::Name);
  const std::string strike = sjis::Literal("打");
  techniques.AppendRow({strike, "0", sjis::Literal("チョップ"), "-2", "0", "", "*"});
  techniques.AppendRow({strike, "0", sjis::Literal("エルボー"), "-2", "0", "", sjis::Literal("チョップ")});
  TWrestler w = Passing();
  w.WrestlingSkillLevel[rules::kStrikes] = 8;
  w.Techniques[0].Append({sjis::Literal("チョップ"), "0.5", "0", "1", "0", "", "", "0"});
  w.Techniques[0].Append({sjis::Literal("エルボー"), "2.0", "0", "3", "0", "", sjis::Literal("チョップ"), "0"});
  const auto live = check::LiveFindings(w, techniques, 0.0, std::nullopt);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].advice, "「エルボー」のレベル調節を 2 下げるか、「チョップ」のレベル調節を上げてください");
}

// Over the budget is a finding of the live check only, after the others.
TEST(LiveFindings, BudgetIsALiveFindingOnly) {
  TWrestler w = Passing();
  EXPECT_TRUE(check::LiveFindings(w, NoTechniques(), 100.0, 100.0).empty());  // at the budget
  EXPECT_TRUE(check::LiveFindings(w, NoTechniques(), 100.0, std::nullopt).empty());
  const auto over = check::LiveFindings(w, NoTechniques(), 107.5, 100.0);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].rule, check::Rule::OverBudget);
  EXPECT_EQ(over[0].message, "全合計CPが予算を超えています");
  EXPECT_EQ(over[0].detail, "全合計 107.5 CP > 予算 100.0 CP（7.5 CP 超過）");
  EXPECT_EQ(over[0].advice.rfind("能力値・特徴・技能・技を合わせて 7.5 CP 減らす", 0), 0u) << over[0].advice;
  EXPECT_TRUE(check::Findings(w, NoTechniques(), 107.5).empty());

  w.Styles[0] = false;  // the rules' findings come first
  const auto both = check::LiveFindings(w, NoTechniques(), 107.5, 100.0);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].rule, check::Rule::NoStyle);
  EXPECT_EQ(both[1].rule, check::Rule::OverBudget);
}

TEST(LiveFindings, BudgetTextAndRemainder) {
  struct Case {
    const char* text;
    bool valid;
    std::optional<double> budget;
  };
  const Case texts[] = {{"", true, std::nullopt},  {"  ", true, std::nullopt}, {"250", true, 250.0},
                        {"100.5", true, 100.5},    {"0", true, 0.0},           {"-5", false, std::nullopt},
                        {"abc", false, std::nullopt}, {"1e3", false, std::nullopt}};
  for (const Case& c : texts) {
    const check::BudgetText parsed = check::ParseBudget(c.text);
    EXPECT_EQ(parsed.valid, c.valid) << c.text;
    EXPECT_EQ(parsed.budget, c.budget) << c.text;
  }
  struct Shown {
    std::optional<double> budget;
    double total;
    const char* text;
    bool over;
  };
  const Shown shown[] = {{std::nullopt, 100.0, "", false},
                         {250.0, 237.5, "残り 12.5 CP", false},
                         {250.0, 250.0, "残り 0.0 CP", false},
                         {250.0, 257.5, "予算超過 7.5 CP", true},
                         {100.0, -10.0, "残り 110.0 CP", false}};
  for (const Shown& s : shown) {
    const check::Remainder r = check::BudgetRemainder(s.budget, s.total);
    EXPECT_EQ(r.text, s.text);
    EXPECT_EQ(r.over, s.over) << s.text;
  }
}

// What the budget box takes keystroke by keystroke: every prefix of a
// budget up to 99999.9, nothing else.
TEST(LiveFindings, BudgetBoxTakesDigitsAndOneDecimal) {
  for (const char* text : {"", "0", "25", "12345", "12345.", "12345.6", ".", ".5", "250.0"})
    EXPECT_TRUE(check::IsBudgetTyping(text)) << text;
  for (const char* text : {"123456", "-5", "+5", " 5", "5 ", "1.23", "1..", "1.a", "a", "1e3", "２５", "1,5"})
    EXPECT_FALSE(check::IsBudgetTyping(text)) << text;
}

// The status line, its findings and the remainder come from one call, from
// the grand total as the sheet shows it.
TEST(LiveFindings, LiveCheckLineFindingsAndRemainder) {
  TWrestler w = Passing();
  check::LiveCheck c = check::RunLiveCheck(w, NoTechniques(), "100.0", std::nullopt);
  EXPECT_TRUE(c.checked);
  EXPECT_EQ(c.line, "整合性: 問題なし");
  EXPECT_TRUE(c.findings.empty());
  EXPECT_EQ(c.remainder.text, "");

  w.Styles[0] = false;
  c = check::RunLiveCheck(w, NoTechniques(), "107.5", 100.0);
  EXPECT_EQ(c.line, "整合性: 2 件の問題");
  EXPECT_EQ(c.findings, check::LiveFindings(w, NoTechniques(), 107.5, 100.0));
  EXPECT_EQ(c.remainder.text, "予算超過 7.5 CP");
  EXPECT_TRUE(c.remainder.over);

  // A damaged total: the line says why; nothing else is worked out.
  c = check::RunLiveCheck(w, NoTechniques(), "abc", 100.0);
  EXPECT_FALSE(c.checked);
  EXPECT_EQ(c.line, "整合性: " + numtext::NotANumberMessage("abc"));
  EXPECT_TRUE(c.findings.empty());
  EXPECT_EQ(c.remainder.text, "");
}

// Each entry of the findings list and its tooltip, with and without advice.
TEST(LiveFindings, ListEntryAndTip) {
  const check::Finding advised{check::Rule::NoStyle, "スタイルが選択されていません", "スタイル: なし", "選んでください"};
  EXPECT_EQ(check::FindingListText(1, advised), "1. スタイルが選択されていません\n　スタイル: なし\n　→ 選んでください");
  EXPECT_EQ(check::FindingTip(advised), "スタイルが選択されていません\nスタイル: なし\n選んでください");
  const check::Finding bare{check::Rule::NoStyle, "m", "d"};
  EXPECT_EQ(check::FindingListText(12, bare), "12. m\n　d");
  EXPECT_EQ(check::FindingTip(bare), "m\nd");
}

}  // namespace
