// The general-skill shift that follows an attribute step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Attributes.h"
#include "model/Sjis.h"

namespace {

using sjis::Literal;

// Name, attribute number (1 ST, 2 DX, 3 IQ, 4 HT).
TCatalog Skills(const std::vector<std::pair<std::string, std::string>>& rows) {
  TCatalog c(skill::kColumns, skill::Name);
  for (const auto& [name, attribute] : rows) c.AppendRow({name, "1", "1", attribute, "*", "x"});
  return c;
}

TWrestler WithSkills(const std::vector<std::pair<std::string, std::string>>& learned) {
  TWrestler w;
  w.Reset();
  for (const auto& [name, level] : learned) w.GeneralSkills.Append({name, level, "1.0"});
  return w;
}

std::vector<std::string> Levels(const TWrestler& w) { return w.GeneralSkills[1].Items(); }

TEST(ShiftSkillLevels, MovesOnlyTheSkillsOfTheAttribute) {
  const TCatalog skills = Skills({{Literal("力技"), "1"},
                                  {Literal("登山"), "2"},
                                  {"ABC", "2"},
                                  {Literal("暗号"), "3"},
                                  {Literal("ランニング"), "4"}});
  struct Case {
    int attribute, delta;
    std::vector<std::string> levels;
  };
  // Learned: 力技 12, 登山 8, abc 0, 暗号 -1, ランニング 10, and a skill the
  // catalog does not hold (left alone).
  const Case cases[] = {
      {1, +1, {"13", "8", "0", "-1", "10", "7"}},
      {2, -1, {"12", "7", "-1", "-1", "10", "7"}},  // "abc" finds "ABC"
      {3, +1, {"12", "8", "0", "0", "10", "7"}},
      {4, -1, {"12", "8", "0", "-1", "9", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    TWrestler w = WithSkills({{Literal("力技"), "12"},
                              {Literal("登山"), "8"},
                              {"abc", "0"},
                              {Literal("暗号"), "-1"},
                              {Literal("ランニング"), "10"},
                              {Literal("謎の技能"), "7"}});
    EXPECT_TRUE(ShiftSkillLevels(w, skills, c.delta, c.attribute).ok());
    EXPECT_EQ(Levels(w), c.levels);
    EXPECT_EQ(w.GeneralSkills[2].Items(), std::vector<std::string>(6, "1.0"));  // CP stays
    EXPECT_TRUE(w.GeneralSkills.Consistent());
  }
}

// A skill stepped down to "not learned" (level 0, 0.0 CP) stays there for
// either direction; at level 0 with a cost (a default level of 0) it moves.
// A skill the step rule left at level 0 still moves with its attribute:
// every learned skill in the list is shifted, whatever its CP.
TEST(ShiftSkillLevels, MovesASkillLeftAtLevelZero) {
  const TCatalog skills = Skills({{"a", "3"}, {"b", "3"}});
  for (int delta : {-1, +1}) {
    SCOPED_TRACE(delta);
    TWrestler w = WithSkills({{"a", "0"}, {"b", "0"}});
    w.GeneralSkills[2][0] = "0.0";
    w.GeneralSkills[2][1] = "0.5";
    EXPECT_TRUE(ShiftSkillLevels(w, skills, delta, 3).ok());
    EXPECT_EQ(Levels(w), (std::vector<std::string>{std::to_string(delta), std::to_string(delta)}));
    EXPECT_EQ(w.GeneralSkills[2].Items(), (std::vector<std::string>{"0.0", "0.5"}));
  }
}

// A damaged level stops the shift there; the skills before it keep theirs.
TEST(ShiftSkillLevels, StopsAtALevelThatIsNoInteger) {
  const TCatalog skills = Skills({{"a", "2"}, {"b", "2"}, {"c", "2"}});
  const struct {
    const char* bad;
  } cases[] = {{"x"}, {"1.5"}, {""}, {"2147483647"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.bad);
    TWrestler w = WithSkills({{"a", "5"}, {"b", c.bad}, {"c", "5"}});
    const Status error = ShiftSkillLevels(w, skills, +1, 2);
    ASSERT_FALSE(error.ok());
    EXPECT_NE(error.error().text.find(c.bad), std::string::npos) << error.error().text;
    EXPECT_EQ(Levels(w), (std::vector<std::string>{"6", c.bad, "5"}));
  }
}

}  // namespace
