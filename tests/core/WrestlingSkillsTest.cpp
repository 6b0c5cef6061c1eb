#include <gtest/gtest.h>

#include "record/WrestlingSkills.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

TWrestler NewWrestler() {
  TWrestler w;
  w.Reset();
  return w;
}

// A learned technique of `category` with the given required level.
void Learn(TWrestler& w, int category, const char* name, int required) {
  w.Techniques[category].Append({name, "0.5", "0", "1", "0", "x", "", std::to_string(required)});
}

std::vector<std::string> Names(const TWrestler& w, int category) { return w.Techniques[category][kTechName].Items(); }

}  // namespace

TEST(SkillPointCost, TablesOfTheThreeClassesFromTheDefaultUp) {
  // Costs at r = level - default 0..8.
  const struct {
    int progression;
    float costs[9];
  } cases[] = {
      {1, {0.5f, 1, 2, 4, 8, 16, 24, 32, 40}},
      {2, {0.5f, 1, 2, 4, 6, 8, 10, 12, 14}},
      {4, {0.5f, 1, 2, 4, 8, 12, 16, 20, 24}},
  };
  for (const auto& c : cases)
    for (int r = 0; r < 9; ++r)
      EXPECT_EQ(SkillPointCost(c.progression, 10 + r, 10), c.costs[r]) << "class " << c.progression << " r " << r;
}

TEST(SkillPointCost, UnlearnedIsFreeAndBelowDefaultCostsAsTheDefault) {
  EXPECT_EQ(SkillPointCost(1, 0, 8), 0.0f);
  EXPECT_EQ(SkillPointCost(2, 0, 0), 0.0f);  // default level 0: level 0 is unlearned
  EXPECT_EQ(SkillPointCost(1, 5, 8), 0.5f);  // only from a file
}

TEST(SkillStep, StartsAtTheDefaultAndUnlearnsBelowIt) {
  const struct {
    int position;
    bool up;
    int defaultLevel, expected;
  } cases[] = {
      {1, true, 8, 8},    // buying starts at the default
      {7, false, 8, 0},   // down from the default unlearns
      {9, true, 8, 9},    // ordinary steps keep the spin
      {8, false, 8, 8},   // down from 9 to 8
      {1, true, 1, 1},    // D = 1: the first step already is the default
      {0, false, 1, 0},   // D = 1: down from 1 gives 0
      {1, true, 2, 2},    // DX 4, average skill
      {1, false, 2, 0},
      {1, true, 0, 0},    // default 0: a press up stays at 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkillStep(c.position, c.up, c.defaultLevel), c.expected)
        << c.position << (c.up ? " up" : " down") << " D " << c.defaultLevel;
}

TEST(ApplyWrestlingSkillStep, DefaultsFollowDifficultyAndPriceByClassOne) {
  TWrestler w = NewWrestler();  // DX 10
  const struct {
    int index, expectedLevel;
  } firstPress[] = {{rules::kStrikes, 8}, {rules::kBrawling, 9}, {rules::kKarate, 7}, {rules::kJudo, 7}, {rules::kForm, 8}};
  for (auto c : firstPress) {
    EXPECT_EQ(ApplyWrestlingSkillStep(w, c.index, 1, true), c.expectedLevel) << c.index;
    EXPECT_EQ(w.WrestlingSkillLevel[c.index], c.expectedLevel);
    EXPECT_EQ(w.WrestlingSkillCP[c.index], 0.5f);
  }
  // Further presses on the strike skill: 9 .. 14.
  const float costs[] = {1, 2, 4, 8, 16, 24};
  for (int level = 9; level <= 14; ++level) {
    ApplyWrestlingSkillStep(w, rules::kStrikes, level, true);
    EXPECT_EQ(w.WrestlingSkillCP[rules::kStrikes], costs[level - 9]) << level;
  }
  // Down at the default unlearns; up again returns to the default.
  EXPECT_EQ(ApplyWrestlingSkillStep(w, rules::kJudo, 6, false), 0);
  EXPECT_EQ(w.WrestlingSkillCP[rules::kJudo], 0.0f);
  EXPECT_EQ(ApplyWrestlingSkillStep(w, rules::kJudo, 1, true), 7);
  EXPECT_EQ(w.WrestlingSkillCP[rules::kJudo], 0.5f);
}

TEST(WrestlingSkillTotal, SumsEveryCP) {
  TWrestler w = NewWrestler();
  EXPECT_EQ(WrestlingSkillTotal(w), 0.0f);
  w.WrestlingSkillCP[rules::kStrikes] = 0.5f;
  w.WrestlingSkillCP[rules::kJudo] = 24.0f;
  EXPECT_EQ(WrestlingSkillTotal(w), 24.5f);
}

TEST(ShiftWrestlingSkill, PrunesTechniquesAboveTheNewLevelKeepingTheOrder) {
  TWrestler w = NewWrestler();
  w.WrestlingSkillLevel[rules::kStrikes] = 12;
  w.WrestlingSkillCP[rules::kStrikes] = 8.0f;
  Learn(w, 0, "a", 3);
  Learn(w, 0, "b", 12);
  Learn(w, 0, "c", 11);
  Learn(w, 0, "d", 13);
  Learn(w, 1, "throw", 20);  // another category stays
  Learn(w, 2, "lock", 0);
  w.Techniques[2][kTechPrerequisites][0] = "b";  // names a removed one: stays

  ASSERT_TRUE(ShiftWrestlingSkill(w, -1, rules::kStrikes).ok());
  EXPECT_EQ(w.WrestlingSkillLevel[rules::kStrikes], 11);
  EXPECT_EQ(w.WrestlingSkillCP[rules::kStrikes], 8.0f);  // a DX shift keeps the CP
  EXPECT_EQ(Names(w, 0), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Names(w, 1), (std::vector<std::string>{"throw"}));
  EXPECT_EQ(Names(w, 2), (std::vector<std::string>{"lock"}));
  EXPECT_TRUE(w.Techniques[0].Consistent());

  // Up by one, then the step's own prune (delta 0) keeps everything reached.
  ASSERT_TRUE(ShiftWrestlingSkill(w, +1, rules::kStrikes).ok());
  ASSERT_TRUE(ShiftWrestlingSkill(w, 0, rules::kStrikes).ok());
  EXPECT_EQ(w.WrestlingSkillLevel[rules::kStrikes], 12);
  EXPECT_EQ(Names(w, 0), (std::vector<std::string>{"a", "c"}));
}

TEST(ShiftWrestlingSkill, LeavesUnlearnedSkillsAndUngovernedSkillsAlone) {
  TWrestler w = NewWrestler();
  Learn(w, 0, "strike", 12);
  EXPECT_TRUE(ShiftWrestlingSkill(w, -1, rules::kStrikes).ok());  // level 0: not moved, not pruned
  EXPECT_EQ(w.WrestlingSkillLevel[rules::kStrikes], 0);
  EXPECT_EQ(w.Techniques[0].Count(), 1);

  w.WrestlingSkillLevel[rules::kBreakfalls] = 10;
  EXPECT_TRUE(ShiftWrestlingSkill(w, +1, rules::kBreakfalls).ok());
  EXPECT_EQ(w.WrestlingSkillLevel[rules::kBreakfalls], 11);
  EXPECT_EQ(w.Techniques[0].Count(), 1);
}

TEST(ShiftWrestlingSkill, StopsAtADamagedRequiredLevelKeepingWhatWasDeleted) {
  TWrestler w = NewWrestler();
  w.WrestlingSkillLevel[rules::kStrikes] = 10;
  Learn(w, 0, "a", 12);
  w.Techniques[0].Append({"bad", "0.5", "0", "1", "0", "x", "", "twelve"});
  Learn(w, 0, "c", 15);
  const Status error = ShiftWrestlingSkill(w, 0, rules::kStrikes);
  ASSERT_FALSE(error.ok());
  EXPECT_NE(error.error().text.find("twelve"), std::string::npos);
  EXPECT_EQ(Names(w, 0), (std::vector<std::string>{"a", "bad"}));

  // A level near the 32-bit limit does not overflow.
  w.WrestlingSkillLevel[rules::kForm] = 2147483647;
  EXPECT_TRUE(ShiftWrestlingSkill(w, +1, rules::kForm).ok());
  EXPECT_EQ(w.WrestlingSkillLevel[rules::kForm], 2147483647);
}
