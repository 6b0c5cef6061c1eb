/*
 * Tests the technique rules against a five-row catalog: a technique's level, its damage text, the
 * two cost tables, the clamping of level and power adjustments, and the CP total. The fixture
 * resets the wrestler before each test. Learn appends a row to one category's table, giving the
 * name and the level and power adjustments and filling the other fields with fixed values. Names
 * are found in the catalog without regard to Latin letter case. A name that the catalog lacks, a
 * row that does not exist or a power text that is not a number makes the lookups return nullopt
 * and leaves the stored row unchanged.
 */
#include <gtest/gtest.h>

#include "record/Techniques.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

// Catalog text is compared in code page 932, so the Japanese category and location literals are
// turned into those bytes first.
std::string S(const char* utf8) { return sjis::Literal(utf8); }

// Category, required level, name, level modifier, damage modifier,
// location, prerequisites (empty for none).
TCatalog SmallCatalog() {
  TCatalog c(technique::kColumns, technique::Name);
  for (auto row : std::vector<std::vector<std::string>>{
           {S("打"), "0", "Chop", "-2", "1", S("胸"), ""},
           {S("打"), "12", "Elbow", "-3", "0", S("頭"), "Chop"},
           {S("格"), "0", "Jab", "-1", "0", S("顔"), ""},
           {S("投"), "5", "Slam", "-6", "0", S("背中"), ""},
           {S("打"), "0", "Flat", "0", "0", S("胸"), ""},
       })
    c.AppendRow(row);
  return c;
}

class Techniques : public ::testing::Test {
 protected:
  void SetUp() override { w.Reset(); }
  void Learn(int category, const std::string& name, const char* a = "1", const char* p = "0") {
    // The row's fields are: name, level CP "0.5", power CP "0", level adjustment a, power
    // adjustment p, then fixed filler. TechniqueTotal later adds up the two CP fields.
    w.Techniques[category].Append({name, "0.5", "0", a, p, "x", "", "0"});
  }
  TWrestler w;
  TCatalog catalog = SmallCatalog();
};

}  // namespace

TEST_F(Techniques, LevelIsAdjustmentPlusModifierPlusSkill) {
  w.WrestlingSkillLevel[rules::kStrikes] = 12;
  Learn(0, "Chop");
  Learn(0, "chop", "2");  // found without regard to letter case
  Learn(0, "Unknown");
  // Strikes 12 plus Chop's modifier -2 plus adjustment 1 gives 11, and adjustment 2 gives 12. Row
  // 2 is not in the catalog, and row 3 does not exist.
  EXPECT_EQ(TechniqueLevel(w, catalog, 0, 0), 11);
  EXPECT_EQ(TechniqueLevel(w, catalog, 0, 1), 12);
  EXPECT_EQ(TechniqueLevel(w, catalog, 0, 2), std::nullopt);
  EXPECT_EQ(TechniqueLevel(w, catalog, 0, 3), std::nullopt);
  w.WrestlingSkillLevel[rules::kStrikes] = 0;  // a skill at 0 keeps its techniques
  // With the skill at 0 the sum becomes 0 - 2 + 1 = -1, not nullopt.
  EXPECT_EQ(TechniqueLevel(w, catalog, 0, 0), -1);
}

TEST_F(Techniques, DamageAddsThrustSkillBonusModifierAndPower) {
  const struct {
    int st, category, skillIndex, skillLevel;
    const char *name, *power, *expected;
  } cases[] = {
      {10, 0, rules::kStrikes, 12, "Chop", "0", "1D+1"},    // 1D-2 +2 +1
      {10, 0, rules::kStrikes, 12, "Chop", "3", "1D+4"},
      {10, 4, rules::kBrawling, 12, "Jab", "0", "1D-1"},    // 格闘: 12 / 10
      {10, 4, rules::kBrawling, 9, "Jab", "0", "1D-2"},
      {20, 0, rules::kStrikes, 0, "Flat", "5", "2D+4"},
      {13, 0, rules::kStrikes, 0, "Flat", "0", "1D+0"},     // zero adds keep their sign
  };
  // Traced from the cases: ST 10 gives 1D-2 before bonuses, so Chop with Strikes 12 is 1D-2 + 2
  // (skill) + 1 (modifier) = 1D+1, and power 3 adds 3 more. For Jab, Brawling 12 adds 1 and
  // Brawling 9 adds 0.
  for (const auto& c : cases) {
    w.Reset();
    w.Attr[rules::ST] = c.st;
    w.WrestlingSkillLevel[c.skillIndex] = c.skillLevel;
    Learn(c.category, c.name, "1", c.power);
    EXPECT_EQ(TechniqueDamage(w, catalog, c.category, 0), c.expected) << c.name << " ST " << c.st;
  }
  Learn(0, "Unknown");
  // Both an unknown name and the non-numeric power "x" give no damage text.
  EXPECT_EQ(TechniqueDamage(w, catalog, 0, w.Techniques[0].Count() - 1), std::nullopt);
  Learn(0, "Chop", "1", "x");
  EXPECT_EQ(TechniqueDamage(w, catalog, 0, w.Techniques[0].Count() - 1), std::nullopt);
}

TEST_F(Techniques, AdjustmentCostTables) {
  const float level[] = {0.0f, 0.5f, 1, 2, 4, 6, 8, 10, 12};
  // Level adjustments 0 to 8 cost 0, 0.5, 1, 2, 4, 6, 8, 10 and 12 CP. Power adjustments 0 to 5
  // cost 0, 4, 8, 16, 24 and 32.
  for (int a = 0; a <= 8; ++a) EXPECT_EQ(LevelAdjustmentCost(a), level[a]) << a;
  const int32_t power[] = {0, 4, 8, 16, 24, 32};
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(PowerAdjustmentCost(p), power[p]) << p;
  EXPECT_EQ(SkillDamageBonus(4, 19), 1);
  EXPECT_EQ(SkillDamageBonus(0, 19), 3);
}

TEST_F(Techniques, AdjustmentsStayWithinTheirRanges) {
  Learn(0, "Elbow");  // modifier -3
  // Elbow's modifier -3 caps its level adjustment at 3. The CP field takes the table's value for
  // 3, written as "2.0". A request for 4 is clamped to 3.
  EXPECT_EQ(SetLevelAdjustment(w, catalog, 0, 0, 3), 3);
  EXPECT_EQ(w.Techniques[0][kTechLevelAdjust][0], "3");
  EXPECT_EQ(w.Techniques[0][kTechLevelCP][0], "2.0");
  EXPECT_EQ(SetLevelAdjustment(w, catalog, 0, 0, 4), 3);
  EXPECT_EQ(SetPowerAdjustment(w, catalog, 0, 0, 3), 3);
  EXPECT_EQ(w.Techniques[0][kTechPowerAdjust][0], "3");
  // Power 3 stores 16 CP, the fourth entry of the power table, and a request for 9 stops at 5, the
  // table's end.
  EXPECT_EQ(w.Techniques[0][kTechPowerCP][0], "16");
  EXPECT_EQ(SetPowerAdjustment(w, catalog, 0, 0, 9), 5);

  // The limit is the negated modifier, so Jab's -1 gives 1 and Slam's -6 gives 6. Flat, whose
  // modifier is 0, still gets 1.
  EXPECT_EQ(LevelAdjustmentLimit(catalog, "Jab"), 1);
  EXPECT_EQ(LevelAdjustmentLimit(catalog, "Slam"), 6);
  EXPECT_EQ(LevelAdjustmentLimit(catalog, "Flat"), 1);  // no room at modifier 0
  EXPECT_EQ(LevelAdjustmentLimit(catalog, "Unknown"), std::nullopt);

  // No such entry, or a technique of another catalog: nothing stored.
  EXPECT_EQ(SetLevelAdjustment(w, catalog, 0, 1, 2), std::nullopt);
  Learn(0, "Unknown");
  EXPECT_EQ(SetLevelAdjustment(w, catalog, 0, 1, 2), std::nullopt);
  EXPECT_EQ(SetPowerAdjustment(w, catalog, 0, 1, 2), std::nullopt);
  EXPECT_EQ(w.Techniques[0][kTechLevelAdjust][1], "1");
  EXPECT_EQ(w.Techniques[0][kTechPowerAdjust][1], "0");
}

TEST_F(Techniques, TotalCountsLevelAndPowerOfAllCategories) {
  Learn(0, "Chop");
  Learn(9, "Dirty");
  w.Techniques[9][kTechPowerCP][0] = "4";
  // The total is 0.5 (Chop's level CP) + 0.5 (Dirty's level CP) + 4 (Dirty's power CP) = 5.
  // Category 9 counts even though the catalog has no Dirty.
  EXPECT_EQ(TechniqueTotal(w), 5.0f);
}
