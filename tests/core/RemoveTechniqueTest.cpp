/*
 * Tests the removal of a technique together with every technique that names it, directly or
 * through a chain, among its prerequisites. The fixture starts each test from a Reset record.
 * Entry appends an eight-field row whose seventh field is the prerequisite text, and In reads back
 * a category's names in order. The cases fix the order of the removed list, termination on loops,
 * and whether a name matches, as well as bounds on index removal and a preview that changes
 * nothing.
 */
#include <gtest/gtest.h>

#include "record/Techniques.h"

namespace {

using Names = std::vector<std::string>;

class RemoveTechniqueTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Reset(); }
  void Entry(int category, const std::string& name, const std::string& prerequisites = "") {
    // Every field other than the name and prerequisites holds a fixed placeholder. The last test
    // overwrites kTechLevelAdjust to check it survives.
    w.Techniques[category].Append({name, "0.5", "4", "1", "1", "x", prerequisites, "0"});
  }
  Names In(int category) const { return w.Techniques[category][kTechName].Items(); }
  TWrestler w;
};

}  // namespace

TEST_F(RemoveTechniqueTest, DependentsAreFoundByPrerequisiteNameInAnyCategory) {
  Entry(0, "X");
  // "A,x" is split at commas and compared without regard to case, so it counts as depending on X.
  // The whole text is not a technique name itself.
  Entry(3, "Y", "A,x");  // among several names, letter case ignored
  EXPECT_TRUE(HasDependents(w, "X"));
  EXPECT_FALSE(HasDependents(w, "Y"));
  EXPECT_FALSE(HasDependents(w, "A,x"));
}

TEST_F(RemoveTechniqueTest, ChainGoesDeepestFirst) {
  const struct {
    const char* target;
    Names removed, left;
  } cases[] = {
      {"X", {"B", "A", "X"}, {}},
      {"A", {"B", "A"}, {"X"}},
      {"B", {"B"}, {"X", "A"}},
  };
  for (const auto& c : cases) {
    w.Reset();
    Entry(0, "X");
    Entry(0, "A", "X");
    Entry(0, "B", "A");
    EXPECT_EQ(RemoveTechniqueWithDependents(w, c.target), c.removed) << c.target;
    EXPECT_EQ(In(0), c.left) << c.target;
  }
}

TEST_F(RemoveTechniqueTest, ScanGoesOnAfterEntriesBelowWereRemoved) {
  // B requires A, A requires X, all in one category in the order B, X, A.
  Entry(0, "B", "A");
  Entry(0, "X");
  Entry(0, "A", "X");
  EXPECT_EQ(RemoveTechniqueWithDependents(w, "X"), (Names{"B", "A", "X"}));
  EXPECT_EQ(w.Techniques[0].Count(), 0);
  EXPECT_TRUE(w.Techniques[0].Consistent());
}

TEST_F(RemoveTechniqueTest, CategoriesInOrderEachFromItsEnd) {
  Entry(5, "P", "X");
  Entry(2, "Q", "X");
  Entry(2, "R", "X");
  Entry(0, "X");
  Entry(0, "S");
  Entry(7, "T", "Q");
  // Categories are scanned in ascending order, each from its last row: R comes before Q in
  // category 2. T, in category 7, depends on Q, so it is listed before Q. S has no prerequisites
  // and stays.
  EXPECT_EQ(RemoveTechniqueWithDependents(w, "X"), (Names{"R", "T", "Q", "P", "X"}));
  EXPECT_EQ(In(0), (Names{"S"}));
  EXPECT_EQ(In(2), Names{});
  EXPECT_EQ(In(5), Names{});
  EXPECT_EQ(In(7), Names{});
}

TEST_F(RemoveTechniqueTest, PrerequisiteLoopsEndWithEachTechniqueRemovedOnce) {
  const struct {
    std::vector<std::pair<std::string, std::string>> entries;  // name, prerequisites
    const char* target;
    Names removed;
  } cases[] = {
      {{{"X", "Y"}, {"Y", "X"}}, "X", {"Y", "X"}},
      {{{"X", "X"}}, "X", {"X"}},
      {{{"A", "C"}, {"B", "A"}, {"C", "B"}, {"D", "c"}}, "A", {"D", "C", "B", "A"}},
      {{{"abc", "ABC"}, {"ABC", "abc"}}, "ABC", {"abc", "ABC"}},
  };
  for (const auto& c : cases) {
    w.Reset();
    for (const auto& [name, pre] : c.entries) Entry(4, name, pre);
    EXPECT_EQ(RemoveTechniqueWithDependents(w, c.target), c.removed) << c.target;
    EXPECT_EQ(w.Techniques[4].Count(), 0) << c.target;
  }
}

TEST_F(RemoveTechniqueTest, RemovingLeavesEverythingElseAsItWas) {
  w.WrestlingSkillLevel[4] = 12;
  Entry(0, "X");
  Entry(1, "Keep", "Other");
  w.Techniques[1][kTechLevelAdjust][0] = "3";
  const TWrestler before = w;
  // These two calls return false: category 0 has no row 1, and category 10 is out of range. A
  // missing name gives an empty list.
  EXPECT_FALSE(RemoveTechniqueAt(w, 0, 1));
  EXPECT_FALSE(RemoveTechniqueAt(w, 10, 0));
  EXPECT_TRUE(RemoveTechniqueAt(w, 0, 0));
  EXPECT_EQ(RemoveTechniqueWithDependents(w, "missing"), Names{});
  EXPECT_EQ(w.WrestlingSkillLevel[4], 12);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(w.Techniques[1][k], before.Techniques[1][k]);
}

// The warning's list: the same names in the same order, the record untouched.
TEST_F(RemoveTechniqueTest, PreviewNamesWhatRemovalRemovesWithoutRemoving) {
  Entry(5, "P", "X");
  Entry(2, "Q", "X");
  Entry(0, "X");
  Entry(7, "T", "Q");
  const TWrestler before = w;
  // The preview must leave the record equal to the copy and return exactly the list that the real
  // removal returns next.
  const Names preview = TechniquesRemovedWith(w, "X");
  EXPECT_TRUE(w == before);
  EXPECT_EQ(preview, RemoveTechniqueWithDependents(w, "X"));
  EXPECT_EQ(preview, (Names{"T", "Q", "P", "X"}));
}
