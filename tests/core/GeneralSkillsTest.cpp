/*
 * Exercises taking, stepping, removing and totalling general skills against a six-row catalog
 * built in the fixture, each test starting from a reset record. The record keeps skills in
 * parallel lists, indexed by the taken row: names in [0], level text in [1] and CP text in [2]. A
 * skill's default level is its attribute minus its difficulty; attribute column 1 reads ST, 2 DX
 * and 3 IQ. Outcome turns each Result into whether the skill was taken and the refusal's message.
 */
#include <gtest/gtest.h>

#include "record/GeneralSkills.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

// Catalog and record texts are compared in the bytes sjis::Literal yields.
std::string S(const char* utf8) { return sjis::Literal(utf8); }

class GeneralSkills : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    // Name, progression, difficulty, attribute, spare, group.
    for (auto row : std::vector<std::vector<std::string>>{
             {S("応急手当"), "2", "2", "3", "*", S("医学")},
             {S("ランニング"), "1", "2", "4", "*", S("運動")},
             {S("登山"), "1", "1", "2", "*", S("野外")},
             {S("調理"), "4", "1", "3", "*", S("技術")},
             {S("秘技"), "1", "4", "1", "*", S("技術")},
             {S("空手"), "1", "3", "2", "*", S("戦闘")},
         })
      skills.AppendRow(row);
  }
  TWrestler w;
  // The catalog is keyed by the skill name column.
  TCatalog skills{skill::kColumns, skill::Name};
};

}  // namespace

// A taking as the cases read it: whether it was taken, and the refusal's
// text (empty for none).
struct Taking {
  bool added = false;
  std::string message;
};
// A success carries whether the skill was taken; a failure carries its message, with taken false.
Taking Outcome(const Result<bool>& r) { return r ? Taking{*r, ""} : Taking{false, r.error().text}; }

TEST_F(GeneralSkills, AddsAtTheDefaultLevelForHalfAPoint) {
  w.Attr[rules::IQ] = 12;
  // With IQ 12 and difficulty 2, the default is 10, bought for 0.5.
  auto r = Outcome(AddGeneralSkill(w, skills, S("応急手当")));
  EXPECT_TRUE(r.added);
  EXPECT_EQ(r.message, "");
  r = Outcome(AddGeneralSkill(w, skills, S("登山")));  // DX 10 - 1
  EXPECT_TRUE(r.added);
  ASSERT_EQ(w.GeneralSkills.Count(), 2);
  EXPECT_EQ(w.GeneralSkills[0][0], S("応急手当"));
  EXPECT_EQ(w.GeneralSkills[1][0], "10");
  EXPECT_EQ(w.GeneralSkills[2][0], "0.5");
  EXPECT_EQ(w.GeneralSkills[1][1], "9");
  // Two skills at 0.5 each make 1.0.
  EXPECT_EQ(GeneralSkillTotal(w), 1.0f);
}

TEST_F(GeneralSkills, RefusesHeadingsMartialArtsAndSecondAdditions) {
  // A heading row is refused silently: false, with no message.
  auto heading = Outcome(AddGeneralSkill(w, skills, S("@@@@ 医学系 @@@@")));
  EXPECT_FALSE(heading.added);
  EXPECT_EQ(heading.message, "");
  // Martial arts are refused by name, even those the fixture catalog lacks.
  for (const char* art : {"格闘", "空手", "柔道", "レスリング", "ボクシング"}) {
    auto r = Outcome(AddGeneralSkill(w, skills, S(art)));
    EXPECT_FALSE(r.added) << art;
    EXPECT_EQ(r.message, std::string("「") + art + "」はプロレス技能で修得してください");
  }
  ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S("登山"))).added);
  auto again = Outcome(AddGeneralSkill(w, skills, S("登山")));
  EXPECT_FALSE(again.added);
  EXPECT_EQ(again.message, "「登山」は修得済みです");
  EXPECT_EQ(w.GeneralSkills.Count(), 1);
}

TEST_F(GeneralSkills, StepsPriceByTheCatalogsProgression) {
  w.Attr[rules::IQ] = 12;
  ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S("応急手当"))).added);  // class 2, default 10
  const char* costs[] = {"1.0", "2.0", "4.0", "6.0", "8.0", "10.0"};
  // With progression 2, levels 11 to 16 cost 1, 2, 4, 6, 8 and 10 CP; the step returns the new
  // level.
  for (int level = 11; level <= 16; ++level) {
    EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 0, level, true), level);
    EXPECT_EQ(w.GeneralSkills[1][0], std::to_string(level));
    EXPECT_EQ(w.GeneralSkills[2][0], costs[level - 11]) << level;
  }
  ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S("調理"))).added);  // class 4, default 11
  // Progression 4 from default 11 up to 16 costs 12.0.
  ApplyGeneralSkillStep(w, skills, 1, 16, true);
  EXPECT_EQ(w.GeneralSkills[2][1], "12.0");

  // Down at the default: level 0 and 0.0 CP, the row stays; up returns.
  ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S("登山"))).added);  // default 9
  // Stepping down from default 9 leaves level 0 at 0.0 CP, but the row stays; one press up
  // restores 9 at 0.5.
  EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 2, 8, false), 0);
  EXPECT_EQ(w.GeneralSkills[1][2], "0");
  EXPECT_EQ(w.GeneralSkills[2][2], "0.0");
  EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 2, 1, true), 9);
  EXPECT_EQ(w.GeneralSkills[2][2], "0.5");
}

TEST_F(GeneralSkills, DefaultLevelZeroStaysAtZeroAndCostsNothingAfterAPress) {
  w.Attr[rules::ST] = 4;
  // ST 4 minus difficulty 4 gives default level 0.
  ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S("秘技"))).added);
  EXPECT_EQ(w.GeneralSkills[1][0], "0");
  EXPECT_EQ(w.GeneralSkills[2][0], "0.5");
  // A press leaves the level at 0 and drops the CP to 0.0.
  EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 0, 1, true), 0);
  EXPECT_EQ(w.GeneralSkills[2][0], "0.0");
}

TEST_F(GeneralSkills, ASkillOfAnotherCatalogIsNeitherSteppedNorLost) {
  w.GeneralSkills.Append({S("未知"), "12", "4.0"});
  // A name not in the catalog, or a row past the end, steps nothing and returns nullopt.
  EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 0, 13, true), std::nullopt);
  EXPECT_EQ(ApplyGeneralSkillStep(w, skills, 5, 13, true), std::nullopt);  // no such row
  EXPECT_EQ(w.GeneralSkills[1][0], "12");
  EXPECT_EQ(w.GeneralSkills[2][0], "4.0");
}

TEST_F(GeneralSkills, RemoveDeletesTheRowFromAllLists) {
  for (const char* n : {"登山", "ランニング", "調理"}) ASSERT_TRUE(Outcome(AddGeneralSkill(w, skills, S(n))).added);
  // Index 3 is past the three rows, and -1 is refused.
  EXPECT_FALSE(RemoveGeneralSkill(w, 3));
  EXPECT_FALSE(RemoveGeneralSkill(w, -1));
  EXPECT_TRUE(RemoveGeneralSkill(w, 1));
  EXPECT_EQ(w.GeneralSkills[0].Items(), (std::vector<std::string>{S("登山"), S("調理")}));
  // Removal keeps every list the same length.
  EXPECT_TRUE(w.GeneralSkills.Consistent());
}

TEST_F(GeneralSkills, TotalCountsEveryLearnedSkill) {
  // 35 rows at 1.5 total 52.5; the total counts every row, with no cap.
  for (int i = 0; i < 35; ++i) w.GeneralSkills.Append({"s" + std::to_string(i), "10", "1.5"});
  EXPECT_EQ(GeneralSkillTotal(w), 52.5f);
}
