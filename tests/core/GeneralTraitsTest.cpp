// Taking, pricing, levelling and removing general traits, with small trait
// catalogs built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/GeneralTraits.h"
#include "model/Sjis.h"

namespace {

using sjis::Literal;

// A trait row: name, kind, CP text and the low and high level bounds.
struct Row {
  const char *name, *kind, *cost, *low, *high;
};

// Builds a trait catalog, converting each name with Literal and filling the last column with "-".
TCatalog Traits(const std::vector<Row>& rows) {
  TCatalog c(trait::kColumns, trait::Name);
  for (const Row& r : rows) c.AppendRow({Literal(r.name), r.kind, r.cost, r.low, r.high, "-"});
  return c;
}

TWrestler NewCharacter() {
  TWrestler w;
  w.Reset();
  return w;
}

// Name, level text and CP text of taken trait i.
std::vector<std::string> Taken(const TWrestler& w, int i) {
  // Taken rows index the three parallel lists: name, level text and CP text.
  return {w.GeneralTraits[0][i], w.GeneralTraits[1][i], w.GeneralTraits[2][i]};
}

// The four kinds: the first level and CP, the adjuster, and one level set.
// A taking as the cases read it: whether it was taken, and the refusal's
// text (empty for none).
struct Taking {
  bool added = false;
  std::string message;
};
// A success carries whether the trait was taken; a failure carries its message, with taken false.
Taking Outcome(const Result<bool>& r) { return r ? Taking{*r, ""} : Taking{false, r.error().text}; }

// Kind A has a fixed CP, no level and no adjuster. Kind B prices each level from a slash list
// counted from the low bound, and the last value repeats. Kind C multiplies its CP by the level.
// Kind D holds a CP range in CP units, with no level text.
TEST(GeneralTraitPricing, EachKindStartsAdjustsAndPrices) {
  struct Case {
    Row row;
    const char *level, *cp;            // when taken
    bool adjustable;
    int32_t min, max, position;
    const char* unit;
    int32_t set;                        // a value for the adjuster
    const char *setLevel, *setCP;       // after it
  };
  // For example, 容貌 covers levels -3 to 3 with seven values, so level -2 takes the second value,
  // -15. 財産 at level 3 repeats its last value, 10. In kind C, "*" opens a bound to -100 or 100.
  // Kind D starts at its low bound when that is a number, else at its high bound, else at 0.
  const Case cases[] = {
      {{"反射神経", "A", "15", "*", "*"}, "", "15", false, 0, 0, 0, "", 1, "", "15"},
      {{"肥満", "B", "5/10/20", "1", "3"}, "1", "5", true, 1, 3, 1, "LV", 3, "3", "20"},
      {{"肥満", "B", "5/10/20", "1", "3"}, "1", "5", true, 1, 3, 1, "LV", 2, "2", "10"},
      {{"財産", "B", "5/10", "1", "3"}, "1", "5", true, 1, 3, 1, "LV", 3, "3", "10"},  // last value repeats
      {{"容貌", "B", "-20/-15/-10/0/5/15/25", "-3", "3"}, "-3", "-20", true, -3, 3, -3, "LV", 0, "0", "0"},
      {{"容貌", "B", "-20/-15/-10/0/5/15/25", "-3", "3"}, "-3", "-20", true, -3, 3, -3, "LV", 3, "3", "25"},
      {{"容貌", "B", "-20/-15/-10/0/5/15/25", "-3", "3"}, "-3", "-20", true, -3, 3, -3, "LV", -2, "-2", "-15"},
      // Values count from the lowest level, whatever it is.
      {{"後援者", "B", "5/10", "2", "3"}, "2", "5", true, 2, 3, 2, "LV", 3, "3", "10"},
      {{"頑強", "C", "5", "1", "3"}, "1", "5", true, 1, 3, 1, "LV", 3, "3", "15"},
      {{"意志薄弱", "C", "8", "*", "-1"}, "-1", "-8", true, -100, -1, -1, "LV", -5, "-5", "-40"},
      {{"地位", "C", "5", "*", "*"}, "0", "0", true, -100, 100, 0, "LV", 100, "100", "500"},
      {{"好戦的", "D", "*,-15", "*", "*"}, "", "-15", true, -100, -15, -15, "CP", -40, "", "-40"},
      {{"名声", "D", "5,*", "*", "*"}, "", "5", true, 5, 100, 5, "CP", 100, "", "100"},
      {{"背景", "D", "10,50", "*", "*"}, "", "10", true, 10, 50, 10, "CP", 50, "", "50"},
      {{"運命", "D", "*,*", "*", "*"}, "", "0", true, -100, 100, 0, "CP", -100, "", "-100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row.kind) + " " + c.row.cost + " set " + std::to_string(c.set));
    const TCatalog traits = Traits({c.row});
    TWrestler w = NewCharacter();
    const std::string name = Literal(c.row.name);
    const Taking added = Outcome(AddGeneralTrait(w, traits, name));
    ASSERT_TRUE(added.added);
    EXPECT_EQ(added.message, "");
    EXPECT_EQ(Taken(w, 0), (std::vector<std::string>{name, c.level, c.cp}));

    const TTraitAdjuster a = TraitLevelRange(w, traits, 0);
    EXPECT_EQ(a.enabled, c.adjustable);
    if (c.adjustable) {
      EXPECT_EQ(a.min, c.min);
      EXPECT_EQ(a.max, c.max);
      EXPECT_EQ(a.position, c.position);
      EXPECT_EQ(a.unit, c.unit);
    }
    // SetTraitLevel reports false for a trait it cannot adjust and leaves the row as taken.
    EXPECT_EQ(SetTraitLevel(w, traits, name, c.set), c.adjustable);
    EXPECT_EQ(Taken(w, 0), (std::vector<std::string>{name, c.setLevel, c.setCP}));
    // The cost sums the CP texts, so it equals the CP just set.
    EXPECT_EQ(GeneralTraitCost(w), std::stoi(c.setCP));
    if (c.adjustable) {
      EXPECT_EQ(TraitLevelRange(w, traits, 0).position, c.set);
    }
  }
}

// Rows the editor cannot price are taken at 0 CP and cannot be adjusted;
// nothing reads past them.
TEST(GeneralTraitPricing, MalformedRowsAreTakenAtZeroAndNotAdjustable) {
  struct Case {
    Row row;
    const char* level;
  };
  // Among these rows: four values for three levels, eleven levels, a low bound above the high one,
  // a high bound below -100, and a CP of 100000000 per level reaching past 32 bits over 100
  // levels. Kinds B and C keep level "0"; the other kinds keep it empty.
  const Case cases[] = {
      {{"x", "E", "5", "*", "*"}, ""},       {{"x", "a", "5", "*", "*"}, ""},
      {{"x", "AB", "5", "*", "*"}, ""},      {{"x", "A", "ten", "*", "*"}, ""},
      {{"x", "A", "1.5", "*", "*"}, ""},     {{"x", "B", "5/10/20/40", "1", "3"}, "0"},  // longer than its levels
      {{"x", "B", "1/2/3/4/5/6/7/8/9/10/11", "1", "11"}, "0"},                           // 11 levels
      {{"x", "B", "5/x/10", "1", "3"}, "0"}, {{"x", "B", "5/10/", "1", "3"}, "0"},
      {{"x", "B", "5/10", "*", "2"}, "0"},   {{"x", "B", "5/10", "2", "1"}, "0"},
      {{"x", "B", "", "1", "1"}, "0"},       {{"x", "C", "x", "1", "3"}, "0"},
      {{"x", "C", "5", "one", "3"}, "0"},    {{"x", "C", "5", "3", "1"}, "0"},
      {{"x", "C", "5", "*", "-101"}, "0"},   {{"x", "C", "100000000", "1", "100"}, "0"},  // CP past 32 bits
      {{"x", "D", "x,5", "*", "*"}, ""},     {{"x", "D", "10,5", "*", "*"}, ""},
      {{"x", "D", "", "*", "*"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row.kind) + " " + c.row.cost + " " + c.row.low + ".." + c.row.high);
    // y at 7 CP is taken after x. A total of 7 shows that x counts 0 and that the row after it
    // still prices.
    const TCatalog traits = Traits({c.row, {"y", "A", "7", "*", "*"}});
    TWrestler w = NewCharacter();
    ASSERT_TRUE(Outcome(AddGeneralTrait(w, traits, "x")).added);
    ASSERT_TRUE(Outcome(AddGeneralTrait(w, traits, "y")).added);
    EXPECT_EQ(Taken(w, 0), (std::vector<std::string>{"x", c.level, "0"}));
    EXPECT_FALSE(TraitLevelRange(w, traits, 0).enabled);
    EXPECT_FALSE(SetTraitLevel(w, traits, "x", 2));
    EXPECT_EQ(Taken(w, 0), (std::vector<std::string>{"x", c.level, "0"}));
    EXPECT_EQ(GeneralTraitCost(w), 7);
  }
}

TEST(AddGeneralTrait, RefusesADuplicateWithItsMessage) {
  const TCatalog traits = Traits({{"反射神経", "A", "15", "*", "*"}, {"Iron Will", "C", "4", "1", "5"}});
  TWrestler w = NewCharacter();
  // The repeat is refused with the taken-already message.
  ASSERT_TRUE(Outcome(AddGeneralTrait(w, traits, Literal("反射神経"))).added);
  const Taking again = Outcome(AddGeneralTrait(w, traits, Literal("反射神経")));
  EXPECT_FALSE(again.added);
  EXPECT_EQ(again.message, "「反射神経」は取得済みです");

  // Latin letters compare without case; the catalog's spelling is kept.
  ASSERT_TRUE(Outcome(AddGeneralTrait(w, traits, "iron will")).added);
  // The stored name is the catalog's spelling, while the refusal echoes the name as typed.
  EXPECT_EQ(w.GeneralTraits[0][1], "Iron Will");
  EXPECT_EQ(Outcome(AddGeneralTrait(w, traits, "IRON WILL")).message, "「IRON WILL」は取得済みです");
  EXPECT_EQ(w.GeneralTraits.Count(), 2);
}

// Thirty-one rows at 1 CP against the limit of thirty traits.
TEST(AddGeneralTrait, TheThirtyFirstAndUnknownNamesAddNothingSilently) {
  std::vector<Row> rows;
  std::vector<std::string> names;
  for (int i = 0; i < 31; ++i) names.push_back("t" + std::to_string(i));
  for (const std::string& n : names) rows.push_back({n.c_str(), "A", "1", "*", "*"});
  const TCatalog traits = Traits(rows);
  TWrestler w = NewCharacter();
  // An unknown name is refused without a message.
  EXPECT_FALSE(Outcome(AddGeneralTrait(w, traits, "nothing")).added);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Outcome(AddGeneralTrait(w, traits, names[i])).added) << i;
  const Taking full = Outcome(AddGeneralTrait(w, traits, names[30]));
  EXPECT_FALSE(full.added);
  EXPECT_EQ(full.message, "");
  // A full list is refused before the duplicate test.
  EXPECT_EQ(Outcome(AddGeneralTrait(w, traits, names[0])).message, "");
  // The list stops at kMaxGeneralTraits, and the cost is 30 × 1.
  EXPECT_EQ(w.GeneralTraits.Count(), kMaxGeneralTraits);
  EXPECT_EQ(GeneralTraitCost(w), 30);
}

TEST(RemoveGeneralTrait, DeletesFromAllThreeListsAtTheIndex) {
  const TCatalog traits = Traits({{"a", "A", "1", "*", "*"}, {"b", "C", "2", "1", "3"}, {"c", "A", "-4", "*", "*"}});
  TWrestler w = NewCharacter();
  for (const char* n : {"a", "b", "c"}) Outcome(AddGeneralTrait(w, traits, n));
  // Index 3 past the end, and -1, remove nothing; a removal returns the removed name.
  EXPECT_EQ(RemoveGeneralTrait(w, 3), std::nullopt);
  EXPECT_EQ(RemoveGeneralTrait(w, -1), std::nullopt);
  EXPECT_EQ(RemoveGeneralTrait(w, 1), "b");
  EXPECT_TRUE(w.GeneralTraits.Consistent());
  EXPECT_EQ(Taken(w, 0), (std::vector<std::string>{"a", "", "1"}));
  EXPECT_EQ(Taken(w, 1), (std::vector<std::string>{"c", "", "-4"}));
  // With b gone, a at 1 and c at -4 total -3.
  EXPECT_EQ(GeneralTraitCost(w), -3);
}

// A trait from a file made with another catalog, or with a damaged level,
// keeps its CP and cannot be adjusted.
TEST(TraitLevelRange, NotAdjustableWithoutARowOrANumber) {
  const TCatalog traits = Traits({{"b", "C", "2", "1", "3"}, {"d", "D", "*,-5", "*", "*"}});
  TWrestler w = NewCharacter();
  w.GeneralTraits.Append({"gone", "2", "10"});
  w.GeneralTraits.Append({"b", "two", "4"});
  w.GeneralTraits.Append({"d", "", "x"});
  // No adjuster for: a name the catalog lacks, a level that is no number, a kind-D row whose CP
  // text is no number, and index 3 past the end.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(TraitLevelRange(w, traits, i).enabled) << i;
  EXPECT_FALSE(SetTraitLevel(w, traits, "gone", 1));
  // 10 + 4 + 0.
  EXPECT_EQ(GeneralTraitCost(w), 14);  // the damaged "x" counts 0
  // A value outside the row's bounds changes nothing.
  EXPECT_FALSE(SetTraitLevel(w, traits, "b", 4));
  // Level 4 is above b's high bound of 3, so the row keeps "two" and 4.
  EXPECT_EQ(Taken(w, 1), (std::vector<std::string>{"b", "two", "4"}));
  EXPECT_TRUE(SetTraitLevel(w, traits, "b", 3));
  // Level 3 at 2 CP per level gives 6.
  EXPECT_EQ(Taken(w, 1), (std::vector<std::string>{"b", "3", "6"}));
}

TEST(GeneralTraitCost, SumsNegativeAndPositive) {
  TWrestler w = NewCharacter();
  EXPECT_EQ(GeneralTraitCost(w), 0);
  // Each entry uses its CP text as its name too.
  for (const char* cp : {"15", "-20", "-3", "2147483647", "10"}) w.GeneralTraits.Append({cp, "", cp});
  // 15 - 20 - 3 + INT32_MAX + 10 exceeds 32 bits, and the sum is held at INT32_MAX.
  EXPECT_EQ(GeneralTraitCost(w), INT32_MAX);  // held within 32 bits
  w.GeneralTraits.Delete(3);
  // Deleting index 3 removes the largest value, leaving 15 - 20 - 3 + 10 = 2.
  EXPECT_EQ(GeneralTraitCost(w), 2);
}

TEST(SplitAtSeparator, BeforeAndAfterTheFirstSeparator) {
  const struct {
    const char *text, *sep, *before, *after;
  } cases[] = {
      {"5/10/20", "/", "5", "10/20"}, {"*,-15", ",", "*", "-15"}, {"-15,", ",", "-15", ""},
      {"15", ",", "15", "15"},        {"", ",", "", ""},
  };
  for (auto c : cases) {
    // With no separator, both halves are the whole text; a trailing separator leaves the second
    // half empty.
    const auto [before, after] = SplitAtSeparator(c.text, c.sep);
    EXPECT_EQ(before, c.before) << c.text;
    EXPECT_EQ(after, c.after) << c.text;
  }
}

TEST(TraitEffectsOf, FiveNamedTraitsAfterTheirEdits) {
  using E = TraitEdit;
  // Each case flags which derived values an edit reaches: defences, damage resistance or weight. A
  // level change of reflexes or compact power reaches none, and 容貌 reaches none.
  const struct {
    const char* name;
    E edit;
    bool defences, dr, weight;
  } cases[] = {
      {"反射神経", E::Added, true, false, false},       {"反射神経", E::LevelChanged, false, false, false},
      {"反射神経", E::Removed, true, false, false},     {"頑強", E::LevelChanged, false, true, false},
      {"柔軟", E::Added, false, true, false},           {"柔軟", E::Removed, false, true, false},
      {"コンパクトパワー", E::Added, false, false, true}, {"コンパクトパワー", E::LevelChanged, false, false, false},
      {"コンパクトパワー", E::Removed, false, false, true}, {"肥満", E::LevelChanged, false, false, true},
      {"肥満", E::Removed, false, false, true},         {"容貌", E::Added, false, false, false},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.edit)));
    const TTraitEffects e = TraitEffectsOf(Literal(c.name), c.edit);
    EXPECT_EQ(e.activeDefences, c.defences);
    EXPECT_EQ(e.damageResistance, c.dr);
    EXPECT_EQ(e.weight, c.weight);
  }
}

}  // namespace
