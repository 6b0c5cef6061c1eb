// Record equality: every field counts except where the portrait lives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/Sjis.h"
#include "model/TWrestler.h"

namespace {

// A character with something in every list.
TWrestler FullCharacter() {
  // Reset first so every field not set below keeps its new-character value; each list also gets a
  // row, because several mutations below edit an existing entry and would index past an empty
  // list.
  TWrestler w;
  w.Reset();
  w.RingName = sjis::Literal("ザ・グレート");
  w.Background.Add(sjis::Literal("生い立ち"));
  // The list is indexed column first: GeneralTraits[1][0] below is column 1 of row 0, here "1",
  // which the "GeneralTraits level" mutation turns into "2".
  w.GeneralTraits.Append({"A", "1", "10"});
  w.GeneralSkills.Append({"B", "12", "2.0"});
  w.Techniques[3].Append({"C", "1.0", "0.0", "1", "0", "x", "", "10"});
  return w;
}

// One test case: a label streamed into the failure message, and an edit expected to make a copy
// unequal to the base record.
struct Mutation {
  const char* field;
  std::function<void(TWrestler&)> change;
};

// Each entry moves exactly one field away from its FullCharacter value, including edits that look
// like nothing, such as an extra empty Background line or a row in technique category 9, which
// FullCharacter leaves empty.
const Mutation kMutations[] = {
    {"Background line", [](TWrestler& w) { w.Background[0] += "x"; }},
    {"Background extra empty line", [](TWrestler& w) { w.Background.Add(""); }},
    {"Attr", [](TWrestler& w) { w.Attr[3] += 1; }},
    {"AttrCP", [](TWrestler& w) { w.AttrCP[3] += 1; }},
    {"BasicSpeed", [](TWrestler& w) { w.BasicSpeed += 0.25f; }},
    {"Move", [](TWrestler& w) { w.Move += 1; }},
    {"RingName", [](TWrestler& w) { w.RingName.clear(); }},
    {"RealName", [](TWrestler& w) { w.RealName = "a"; }},
    {"CatchCopy", [](TWrestler& w) { w.CatchCopy = "a"; }},
    {"Dodge", [](TWrestler& w) { w.Dodge += 1; }},
    {"Parry", [](TWrestler& w) { w.Parry += 1; }},
    {"GeneralTraits level", [](TWrestler& w) { w.GeneralTraits[1][0] = "2"; }},
    {"GeneralTraits row", [](TWrestler& w) { w.GeneralTraits.Delete(0); }},
    {"TraitNotes", [](TWrestler& w) { w.TraitNotes.Add("n"); }},
    {"Quirks", [](TWrestler& w) { w.Quirks[4] = "q"; }},
    {"GeneralSkills CP", [](TWrestler& w) { w.GeneralSkills[2][0] = "2.5"; }},
    {"DR", [](TWrestler& w) { w.DR[2] += 1; }},
    {"Styles", [](TWrestler& w) { w.Styles[6] = !w.Styles[6]; }},
    {"MartialArtKind", [](TWrestler& w) { w.MartialArtKind += 1; }},
    {"Prestige", [](TWrestler& w) { w.Prestige += 1; }},
    {"Promotion", [](TWrestler& w) { w.Promotion = "p"; }},
    {"PromotionSize", [](TWrestler& w) { w.PromotionSize += 1; }},
    {"Adjustment", [](TWrestler& w) { w.Adjustment += 1; }},
    {"Bulk", [](TWrestler& w) { w.Bulk += 1; }},
    {"Height", [](TWrestler& w) { w.Height += 1; }},
    {"Weight", [](TWrestler& w) { w.Weight += 1; }},
    {"Birthplace", [](TWrestler& w) { w.Birthplace = "b"; }},
    {"WrestlingSkillLevel", [](TWrestler& w) { w.WrestlingSkillLevel[11] += 1; }},
    {"WrestlingSkillCP", [](TWrestler& w) { w.WrestlingSkillCP[11] += 0.5f; }},
    {"Techniques required level", [](TWrestler& w) { w.Techniques[3][kTechRequiredLevel][0] = "11"; }},
    {"Techniques in another category", [](TWrestler& w) { w.Techniques[9].Append({"C"}); }},
};

TEST(WrestlerEquality, EveryFieldCounts) {
  const TWrestler base = FullCharacter();
  for (const Mutation& m : kMutations) {
    TWrestler changed = base;
    m.change(changed);
    // Both operand orders and != are checked, so an asymmetric == or a != that is not the negation
    // of == fails and names the field.
    EXPECT_FALSE(changed == base) << m.field;
    EXPECT_FALSE(base == changed) << m.field;
    EXPECT_TRUE(changed != base) << m.field;
  }
}

TEST(WrestlerEquality, CopiesAndSameEditsAreEqualWhereverThePortraitLives) {
  const TWrestler base = FullCharacter();
  TWrestler copy = base;
  EXPECT_TRUE(copy == base);
  // A raster that does nothing; only its address matters, stored in Portrait.
  struct Raster : TPortraitRaster {
    Rgb Pixel(int, int) const override { return {}; }
    void SetPixel(int, int, Rgb) override {}
  } raster;
  copy.Portrait = &raster;
  EXPECT_TRUE(copy == base);

  // An edit taken back by hand is no change.
  copy.Height += 1;
  copy.Height -= 1;
  copy.Background.Add("x");
  // Background held one line, so the line added at index 1 is the one deleted; equality must go by
  // content, not by edit history.
  copy.Background.Delete(1);
  EXPECT_TRUE(copy == base);

  // Two records reset alike are equal, whatever they held before.
  TWrestler a = FullCharacter(), b;
  a.Reset();
  b.Reset();
  EXPECT_TRUE(a == b);
}

// A field added to the record must be added to the comparison (and to the
// mutation table above); this size is the record's on x86-64 libstdc++.
#if defined(__x86_64__) && defined(__GLIBCXX__)
TEST(WrestlerEquality, RecordLayoutIsTheOneTheComparisonKnows) {
  // sizeof also changes when a field's type or position changes, so this can fire without a field
  // being added; it is compiled only where the guard holds.
  EXPECT_EQ(sizeof(TWrestler), 2640u) << "a field was added or removed: update operator==";
}
#endif

}  // namespace
