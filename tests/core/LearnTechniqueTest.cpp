/*
 * Tests how a technique is learned from a catalog into a wrestler's eight parallel technique
 * lists. SplitCommaList cuts a prerequisite text into names, TechniqueChoices lists the rows of
 * one category that the governing wrestling skill allows, and TechniqueInsertPosition finds where
 * a new entry goes by required level. LearnTechnique combines these: it refuses duplicates and
 * missing prerequisites, then inserts the catalog row's values. Each fixture test starts from a
 * reset wrestler and the same seven-row catalog, and Entry writes learned entries straight into
 * the lists. Learned turns each Result into an index/message pair so one comparison checks both.
 */
#include <gtest/gtest.h>

#include "record/Techniques.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

std::string S(const char* utf8) { return sjis::Literal(utf8); }

using Pieces = std::vector<std::string>;

// The catalog holds "Chop" twice, under 打 and 投, with different required levels, so the tests can
// check that a row is chosen by category. Kick needs two prerequisites, and Combo needs the
// lower-case "lariat".
class LearnTechniqueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    // Category, required level, name, level mod, damage mod, location, prerequisites.
    for (auto row : std::vector<std::vector<std::string>>{
             {S("打"), "0", "Chop", "-2", "0", S("胸"), ""},
             {S("打"), "10", "Elbow", "-3", "1", S("頭"), "Chop"},
             {S("打"), "5", "Kick", "-2", "0", S("脚"), "Chop,Slam"},
             {S("投"), "0", "Slam", "-2", "1", S("背中"), ""},
             {S("投"), "8", "lariat", "-2", "1", S("首"), ""},
             {S("打"), "9", "Combo", "-2", "0", S("胸"), "lariat"},
             {S("投"), "9", "Chop", "-2", "0", S("胸"), ""},  // same name, other category
         })
      catalog.AppendRow(row);
  }
  // Writes a learned entry directly, without LearnTechnique's checks. The required level is the
  // eighth piece, location "x", no prerequisites, so a test can set up any order, including
  // out-of-order or duplicate names.
  void Entry(int category, const std::string& name, int required) {
    w.Techniques[category].Append({name, "0.5", "0", "1", "0", "x", "", std::to_string(required)});
  }
  TWrestler w;
  TCatalog catalog{technique::kColumns, technique::Name};
};

}  // namespace

// A learning as the cases read it: the new entry's index (-1 for none) and
// the refusal's text (empty for none).
struct Learning {
  // -1 means no entry was added.
  int position = -1;
  std::string message;
};
// A successful Result gives its index and an empty message; a failed one gives -1 and the error
// text.
Learning Learned(const Result<int>& r) { return r ? Learning{*r, ""} : Learning{-1, r.error().text}; }

TEST(SplitCommaList, CutsAtEveryCommaWithoutTrimming) {
  const struct {
    const char* text;
    Pieces pieces;
  } cases[] = {
      {"", {""}},
      {"A", {"A"}},
      {"A,B", {"A", "B"}},
      {"A,", {"A", ""}},
      {"A,,B", {"A", "", "B"}},
      {" A , B", {" A ", " B"}},
  };
  // Cuts at every comma, so "" gives one empty piece and a trailing comma gives a trailing empty
  // piece; spaces around names are kept.
  for (const auto& c : cases) EXPECT_EQ(SplitCommaList(c.text), c.pieces) << c.text;
  // A double-byte name whose trail byte is never taken for a comma.
  EXPECT_EQ(SplitCommaList(S("ソ表,能")), (Pieces{S("ソ表"), S("能")}));
}

// With levels 3, 5, 5, 8 the position is the index just past the last entry whose level is at most
// the required one. Required 5 gives 3 (after both 5s), 2 gives 0, 3 gives 1, and 8 or 9 gives 4
// (the end).
TEST(TechniqueInsertPosition, GoesAfterEqualAndLowerLevels) {
  TParallelLists<8> lists;
  for (int level : {3, 5, 5, 8}) lists.Append({"t", "0.5", "0", "1", "0", "", "", std::to_string(level)});
  const struct {
    int required, position;
  } cases[] = {{5, 3}, {2, 0}, {9, 4}, {3, 1}, {8, 4}};
  for (auto c : cases) {
    int position = -1;
    EXPECT_TRUE(TechniqueInsertPosition(lists, c.required, position).ok());
    EXPECT_EQ(position, c.position) << c.required;
  }
  // A level text that is not a number makes the call fail instead of skipping the entry; required
  // 9 makes the scan reach index 1.
  lists[kTechRequiredLevel][1] = "five";
  int position = -1;
  EXPECT_FALSE(TechniqueInsertPosition(lists, 9, position).ok());
}

// Category 0 is governed by rules::kStrikes. At level 0 only the required-0 Chop is offered; at 9
// Kick (5) and Combo (9) join but not Elbow (10). Order follows the catalog, and prerequisites are
// not checked here. Category 9 has no rows, so its list is empty.
TEST_F(LearnTechniqueTest, ChoicesFollowTheGoverningSkill) {
  TStringList choices;
  ASSERT_TRUE(TechniqueChoices(w, catalog, 0, choices).ok());
  EXPECT_EQ(choices.Items(), (Pieces{"Chop"}));
  w.WrestlingSkillLevel[rules::kStrikes] = 9;
  ASSERT_TRUE(TechniqueChoices(w, catalog, 0, choices).ok());
  EXPECT_EQ(choices.Items(), (Pieces{"Chop", "Kick", "Combo"}));
  w.WrestlingSkillLevel[rules::kStrikes] = 10;
  ASSERT_TRUE(TechniqueChoices(w, catalog, 0, choices).ok());
  EXPECT_EQ(choices.Items(), (Pieces{"Chop", "Elbow", "Kick", "Combo"}));
  ASSERT_TRUE(TechniqueChoices(w, catalog, 9, choices).ok());
  EXPECT_TRUE(choices.Empty());
}

TEST_F(LearnTechniqueTest, LearnsAtStartingValuesInRequiredLevelOrder) {
  Entry(0, "a", 3);
  Entry(0, "b", 5);
  Entry(0, "c", 5);
  Entry(0, "d", 8);
  Entry(1, "Slam", 0);
  Entry(0, "Chop", 0);  // learned out of order, as a file may hold it
  // Kick (5) goes before the first entry above 5: after c.
  const Learning r = Learned(LearnTechnique(w, catalog, 0, "Kick"));
  // Kick's prerequisites are met across categories: Chop in 0 and Slam in 1.
  EXPECT_EQ(r.message, "");
  ASSERT_EQ(r.position, 3);
  const auto& t = w.Techniques[0];
  EXPECT_EQ(t[kTechName].Items(), (Pieces{"a", "b", "c", "Kick", "d", "Chop"}));
  // The new entry takes fixed starting values, the catalog row's location, its unsplit
  // prerequisite text and its required level.
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(t[k][3], (Pieces{"Kick", "0.5", "0", "1", "0", S("脚"), "Chop,Slam", "5"})[k]) << k;
}

// A name learned in category 1 blocks learning it in category 0, and nothing is appended.
TEST_F(LearnTechniqueTest, RefusesWhatIsLearnedAlreadyInAnyCategory) {
  Entry(1, "Chop", 9);
  const Learning r = Learned(LearnTechnique(w, catalog, 0, "Chop"));
  EXPECT_EQ(r.position, -1);
  EXPECT_EQ(r.message, "その技は修得済みです");
  EXPECT_EQ(w.Techniques[0].Count(), 0);
  // The duplicate check compares exactly: "chop" is another technique.
  w.Techniques[1][kTechName][0] = "chop";
  // Category 0 is empty, so the entry goes to position 0.
  EXPECT_EQ(Learned(LearnTechnique(w, catalog, 0, "Chop")).position, 0);
}

// The refusal names every prerequisite of the row in catalog order, including ones already
// learned, as the single-learned cases show.
TEST_F(LearnTechniqueTest, PrerequisiteMessageNamesEveryPieceInOrder) {
  const struct {
    std::vector<std::string> learned;  // in category 1
    const char* name;
    std::string message;
  } cases[] = {
      {{}, "Kick", "「Chop」「Slam」を先に修得して下さい。"},
      {{"Chop"}, "Kick", "「Chop」「Slam」を先に修得して下さい。"},
      {{"Slam"}, "Kick", "「Chop」「Slam」を先に修得して下さい。"},
      {{"Chop", "Slam"}, "Kick", ""},                      // learned in another category
      {{"LARIAT"}, "Combo", ""},                           // letter case ignored
      {{}, "Elbow", "「Chop」を先に修得して下さい。"},
  };
  for (const auto& c : cases) {
    w.Reset();
    for (const auto& n : c.learned) Entry(1, n, 0);
    const Learning r = Learned(LearnTechnique(w, catalog, 0, c.name));
    EXPECT_EQ(r.message, c.message) << c.name;
    // An index is returned exactly when there is no message.
    EXPECT_EQ(r.position >= 0, c.message.empty()) << c.name;
  }
}

TEST_F(LearnTechniqueTest, ChoosesTheRowOfTheShownCategory) {
  // "Chop" exists in 打 and 投; learning it as a throw takes the throw's row.
  const Learning r = Learned(LearnTechnique(w, catalog, 1, "Chop"));
  // Category 1 holds nothing yet, so the entry is first; its required level 9 comes from the 投
  // row, not the 打 one.
  ASSERT_EQ(r.position, 0);
  EXPECT_EQ(w.Techniques[1][kTechRequiredLevel][0], "9");
  EXPECT_EQ(Learned(LearnTechnique(w, catalog, 2, "Elbow")).position, -1);  // not in 関
  // An empty name matches no row and is refused.
  EXPECT_EQ(Learned(LearnTechnique(w, catalog, 0, "")).position, -1);
}

// A catalog row whose required level is not a number stops both listing and learning with a
// message.
TEST_F(LearnTechniqueTest, DamagedNumbersStopWithTheirMessage) {
  TCatalog bad(technique::kColumns, technique::Name);
  bad.AppendRow({S("打"), "ten", "Chop", "-2", "0", "x", ""});
  TStringList choices;
  EXPECT_FALSE(TechniqueChoices(w, bad, 0, choices).ok());
  EXPECT_FALSE(Learned(LearnTechnique(w, bad, 0, "Chop")).message.empty());
  // A learned entry with level "?" makes the insert position fail; the message quotes the text,
  // and the lists keep their one entry.
  w.Techniques[0].Append({"x", "0.5", "0", "1", "0", "", "", "?"});
  const Learning r = Learned(LearnTechnique(w, catalog, 0, "Chop"));
  EXPECT_EQ(r.position, -1);
  EXPECT_NE(r.message.find("?"), std::string::npos);
  EXPECT_EQ(w.Techniques[0].Count(), 1);
}
