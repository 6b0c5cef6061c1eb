// The mandatory traits' CP, the bulk level, the weight ranges and the
// coupling of weight and ST.
#include <gtest/gtest.h>

#include <string>

#include "record/MandatoryTraits.h"
#include "model/Sjis.h"

namespace {

using sjis::Literal;

// A fresh Reset record for each case, so no case sees another's changes.
TWrestler NewCharacter() {
  TWrestler w;
  w.Reset();
  return w;
}

// A new character with ST and weight, and the named traits (level text).
TWrestler Body(int st, int weight, const std::vector<std::pair<const char*, const char*>>& traits = {}) {
  TWrestler w = NewCharacter();
  w.Attr[0] = st;
  // AttrCP is kept in step with the ST set above, the same way the fitting cases expect
  // FitStrengthToWeight to keep it.
  w.AttrCP[0] = w.AttributeCostTable[st];
  // SetWeight rather than a plain assignment: the bulk case below shows it also stores Bulk.
  SetWeight(w, weight);
  // Each trait row holds the name as a Shift-JIS literal, the level text as given, and "0".
  for (auto [name, level] : traits) w.GeneralTraits.Append({Literal(name), level, "0"});
  return w;
}

// Results as the cases read them: the values, or the error's text.
struct Ranged {
  int32_t min = 0;
  int32_t max = 0;
  std::optional<std::string> error;
};
// Flattens the Result so a case can compare value and error in one step. On failure, min and max
// are 0 and error holds the message; on success, error is empty.
Ranged Range(const Result<TWeightRange>& r) { return r ? Ranged{r->min, r->max, {}} : Ranged{0, 0, r.error().text}; }
struct Fitting {
  bool changed = false;
  std::optional<std::string> error;
};
// On failure, changed reads false, so a case can also check that nothing moved.
Fitting Fit(const Result<bool>& r) { return r ? Fitting{*r, {}} : Fitting{false, r.error().text}; }

TEST(BulkFromWeight, ThresholdsAreInclusive) {
  // Both sides of each threshold are covered: 79 gives 0 and 80 gives 1; 99 gives 1 and 100 gives
  // 2.
  const struct { int32_t weight, bulk; } cases[] = {{30, 0}, {79, 0}, {80, 1}, {99, 1}, {100, 2}, {200, 2}};
  for (auto c : cases) EXPECT_EQ(BulkFromWeight(c.weight), c.bulk) << c.weight;
}

TEST(MandatoryTraitCost, NewCharacterCostsMinusFive) {
  TWrestler w;
  w.Reset();
  EXPECT_EQ(MandatoryTraitCost(w), -5);
}

TEST(MandatoryTraitCost, SumsStylesPrestigePromotionAndBulk) {
  TWrestler w;
  w.Reset();
  for (bool& s : w.Styles) s = true;  // 5+10+10+10+10+5+5 = 55
  w.Prestige = 8;                      // 40
  w.Bulk = 2;                          // 10
  // The promotion term by size: 0 gives -15, 3 and 5 give 0, and 4 gives +5. For example, size 4
  // expects 55+40+5+5+10 = 115.
  const struct { int32_t size, term; } promotions[] = {{0, -15}, {3, 0}, {4, 5}, {5, 0}};
  for (auto p : promotions) {
    w.PromotionSize = p.size;
    EXPECT_EQ(MandatoryTraitCost(w), 55 + 40 + p.term + 5 + 10) << "promotion size " << p.size;
  }
}

TEST(MandatoryTraitCost, EachStyleAndTheBulkOfTheWeight) {
  // Each style alone adds its own cost to the new character's -5. For example, style 1 expects 5.
  const int32_t styleCost[7] = {5, 10, 10, 10, 10, 5, 5};
  for (int i = 0; i < 7; ++i) {
    TWrestler w = NewCharacter();
    w.Styles[i] = true;
    EXPECT_EQ(MandatoryTraitCost(w), -5 + styleCost[i]) << "style " << i;
  }
  TWrestler w = NewCharacter();
  // A weight of 100 sets Bulk to 2, which moves the cost from -5 to 5.
  SetWeight(w, 100);
  EXPECT_EQ(w.Bulk, 2);
  EXPECT_EQ(MandatoryTraitCost(w), 5);
}

// The ranges by ST, plain and scaled by each level of "肥満"; the factor
// 1.3 is single precision and the products are truncated (ST 9: 51..64).
TEST(WeightRange, TablesByStrengthAndObesity) {
  struct Row {
    const char* obesity;  // level text, nullptr for none
    // Indexed by st - 4. Every plain minimum is 0 up to ST 8, and every plain maximum is 1000 from
    // ST 15.
    int32_t min[17], max[17];  // ST 4..20
  };
  const Row rows[] = {
      {nullptr,
       {0, 0, 0, 0, 0, 40, 45, 50, 55, 60, 65, 75, 85, 95, 105, 105, 105},
       {45, 45, 45, 45, 45, 50, 55, 60, 65, 70, 80, 1000, 1000, 1000, 1000, 1000, 1000}},
      {"1",
       {0, 0, 0, 0, 0, 51, 58, 64, 71, 77, 84, 97, 110, 123, 136, 136, 136},
       {58, 58, 58, 58, 58, 64, 71, 77, 84, 90, 103, 1299, 1299, 1299, 1299, 1299, 1299}},
      {"2",
       {0, 0, 0, 0, 0, 60, 67, 75, 82, 90, 97, 112, 127, 142, 157, 157, 157},
       {67, 67, 67, 67, 67, 75, 82, 90, 97, 105, 120, 1500, 1500, 1500, 1500, 1500, 1500}},
      {"3",
       {0, 0, 0, 0, 0, 80, 90, 100, 110, 120, 130, 150, 170, 190, 210, 210, 210},
       {90, 90, 90, 90, 90, 100, 110, 120, 130, 140, 160, 2000, 2000, 2000, 2000, 2000, 2000}},
      // Outside 1..3 the nearest factor.
      {"0",
       {0, 0, 0, 0, 0, 51, 58, 64, 71, 77, 84, 97, 110, 123, 136, 136, 136},
       {58, 58, 58, 58, 58, 64, 71, 77, 84, 90, 103, 1299, 1299, 1299, 1299, 1299, 1299}},
      {"7",
       {0, 0, 0, 0, 0, 80, 90, 100, 110, 120, 130, 150, 170, 190, 210, 210, 210},
       {90, 90, 90, 90, 90, 100, 110, 120, 130, 140, 160, 2000, 2000, 2000, 2000, 2000, 2000}},
  };
  // Each obesity row is checked against every ST from 4 to 20. The level-1 values come from plain
  // ones times 1.3f, truncated: 40 × 1.2999999523 = 51.99999 gives 51, and 1000 × 1.3f gives 1299.
  for (const Row& row : rows) {
    for (int st = 4; st <= 20; ++st) {
      SCOPED_TRACE(std::string("obesity ") + (row.obesity ? row.obesity : "none") + ", ST " + std::to_string(st));
      TWrestler w = row.obesity ? Body(st, 50, {{"肥満", row.obesity}}) : Body(st, 50);
      const Ranged r = Range(WeightRange(w));
      EXPECT_EQ(r.error, std::nullopt);
      EXPECT_EQ(r.min, row.min[st - 4]);
      EXPECT_EQ(r.max, row.max[st - 4]);
    }
  }
}

// Each expected range is the plain table read two ST lower. ST 12 reads ST 10's 45..55. ST 4 would
// read ST 2, outside the table, so it gets ST 4's 0..45. With obesity 2, 45 × 1.5 = 67.5 and 55 ×
// 1.5 = 82.5 truncate to 67..82.
TEST(WeightRange, CompactPowerReadsTwoStrengthLower) {
  const struct {
    int st;
    std::vector<std::pair<const char*, const char*>> traits;
    int32_t min, max;
  } cases[] = {
      {12, {{"コンパクトパワー", ""}}, 45, 55},
      {4, {{"コンパクトパワー", ""}}, 0, 45},
      {17, {{"コンパクトパワー", ""}}, 75, 1000},
      {12, {{"コンパクトパワー", ""}, {"肥満", "2"}}, 67, 82},
      {12, {{"コンパクトパワーX", ""}}, 55, 65},  // another name has no effect
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.st);
    const Ranged r = Range(WeightRange(Body(c.st, 50, c.traits)));
    EXPECT_EQ(r.min, c.min);
    EXPECT_EQ(r.max, c.max);
  }
}

// Each level that fails to parse must make all three functions report the error, leaving ST and
// weight as they were.
TEST(WeightRange, ObesityLevelThatIsNoIntegerIsReported) {
  for (const char* level : {"", "x", "1.5"}) {
    TWrestler w = Body(10, 50, {{"肥満", level}});
    EXPECT_TRUE(Range(WeightRange(w)).error.has_value()) << level;
    const Fitting fits[] = {Fit(FitStrengthToWeight(w)), Fit(FitWeightToStrength(w))};
    for (const Fitting& fit : fits) {
      EXPECT_TRUE(fit.error.has_value()) << level;
      EXPECT_FALSE(fit.changed);
    }
    EXPECT_EQ(w.Attr[0], 10);
    EXPECT_EQ(w.Weight, 50);
  }
}

// Expected ST is the nearest one whose range holds the weight. ST 10 covers 45..55, so 44 falls to
// ST 9 (40..50) and 56 rises to ST 11 (50..60). Weight 30 from ST 20 stops at ST 8, because ST 9's
// minimum is 40.
TEST(FitStrengthToWeight, MovesStrengthIntoTheWeightsRange) {
  const struct {
    int st, weight;
    std::vector<std::pair<const char*, const char*>> traits;
    int newSt;
  } cases[] = {
      {10, 45, {}, 10},   {10, 55, {}, 10},  // the range's own bounds
      {10, 44, {}, 9},    {10, 56, {}, 11},
      {14, 80, {}, 14},   {14, 81, {}, 15},  // the first ST whose maximum is 1000
      {20, 30, {}, 8},    {4, 200, {}, 15},
      {12, 56, {{"コンパクトパワー", ""}}, 13},
      {12, 44, {{"コンパクトパワー", ""}}, 11},
      {18, 199, {{"肥満", "3"}}, 17},
      {9, 51, {{"肥満", "1"}}, 9},  {9, 64, {{"肥満", "1"}}, 9},
      {9, 65, {{"肥満", "1"}}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("ST " + std::to_string(c.st) + ", weight " + std::to_string(c.weight));
    TWrestler w = Body(c.st, c.weight, c.traits);
    const Fitting fit = Fit(FitStrengthToWeight(w));
    EXPECT_EQ(fit.error, std::nullopt);
    EXPECT_EQ(fit.changed, c.newSt != c.st);
    EXPECT_EQ(w.Attr[0], c.newSt);
    EXPECT_EQ(w.AttrCP[0], w.AttributeCostTable[c.newSt]);
    EXPECT_EQ(w.Weight, c.weight);
  }
}

// Expected weight is clamped to the ST's range, with Bulk recomputed. ST 12 (55..65) moves 50 up
// to 55. With obesity 1, ST 10's minimum is 45 × 1.3f = 58.49, which truncates to 58.
TEST(FitWeightToStrength, MovesWeightToTheNearestBound) {
  const struct {
    int st, weight;
    std::vector<std::pair<const char*, const char*>> traits;
    int newWeight, bulk;
  } cases[] = {
      {11, 50, {}, 50, 0},  {12, 50, {}, 55, 0},  {4, 60, {}, 45, 0},
      {15, 200, {}, 200, 2},
      {10, 50, {{"肥満", "1"}}, 58, 0},
      {11, 50, {{"肥満", "3"}}, 100, 2},   // exactly 100: bulk 2
      {18, 150, {{"肥満", "3"}}, 210, 2},  // beyond the spin's 200, kept
      {12, 60, {{"コンパクトパワー", ""}}, 55, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("ST " + std::to_string(c.st) + ", weight " + std::to_string(c.weight));
    TWrestler w = Body(c.st, c.weight, c.traits);
    const Fitting fit = Fit(FitWeightToStrength(w));
    EXPECT_EQ(fit.error, std::nullopt);
    EXPECT_EQ(fit.changed, c.newWeight != c.weight);
    EXPECT_EQ(w.Weight, c.newWeight);
    EXPECT_EQ(w.Bulk, c.bulk);
    EXPECT_EQ(w.Attr[0], c.st);
  }
}

// ST from a damaged file is kept inside the tables.
TEST(WeightRange, StrengthOutsideTheTablesReadsTheNearestEntry) {
  // Setting Attr directly here skips AttrCP. The expectations show out-of-range ST reads the
  // nearest entry: 25 reads ST 20's minimum of 105, and -3 reads ST 4's maximum of 45.
  EXPECT_EQ(Range(WeightRange(Body(20, 50))).min, 105);
  TWrestler w = Body(10, 50);
  w.Attr[0] = 25;
  EXPECT_EQ(Range(WeightRange(w)).min, 105);
  w.Attr[0] = -3;
  EXPECT_EQ(Range(WeightRange(w)).max, 45);
}

}  // namespace
