// What the window marks before a choice: a style's main skills and CP, and
// which traits are disadvantages.
#include <gtest/gtest.h>

#include "check/CheckConsistency.h"
#include "model/Sjis.h"
#include "record/Descriptions.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"

namespace {

// Each style's tip names exactly the main skills the check gives it.
TEST(ChoiceHints, StyleTipsNameTheMainSkillsTheCheckUses) {
  for (int style = 0; style < 6; ++style) {
    SCOPED_TRACE(style);
    TWrestler w;
    w.Reset();
    w.Styles[style] = true;
    const std::string tip = DescribeStyle(style);
    const unsigned main = check::MainSkills(w);
    for (int k = 0; k < 12; ++k) {
      // The tip reads full-width names; the check's captions are the page's.
      const std::string caption = check::WrestlingSkillCaption(k);
      if (caption.find("ﾎﾞｸｼﾝｸﾞ") != std::string::npos || caption.find("ﾚｽﾘﾝｸﾞ") != std::string::npos) continue;
      const bool named = tip.find(caption + "、") != std::string::npos || tip.find(caption + "\n") != std::string::npos;
      EXPECT_EQ(named, (main >> k) & 1u) << caption;
    }
    EXPECT_NE(tip.find("\nCP: " + std::to_string(StyleCost(style)) + "\n"), std::string::npos) << tip;
  }
  EXPECT_NE(DescribeStyle(6).find("格闘技種別"), std::string::npos);
  EXPECT_EQ(DescribeStyle(7), "");
  EXPECT_EQ(StyleCost(-1), 0);
  // The costs New and a style click price the record with.
  TWrestler w;
  w.Reset();
  const int32_t before = MandatoryTraitCost(w);
  w.Styles[1] = w.Styles[6] = true;
  EXPECT_EQ(MandatoryTraitCost(w) - before, StyleCost(1) + StyleCost(6));
}

TEST(ChoiceHints, DisadvantagesByCatalogKindAndByTakenCP) {
  TCatalog traits(trait::kColumns, trait::Name);
  traits.AppendRow({sjis::Literal("短気"), "A", "-10", "*", "*", sjis::Literal("不利")});
  traits.AppendRow({sjis::Literal("容貌"), "B", "-20/-10/-5/0/5/15/25", "-3", "3", sjis::Literal("両面")});
  traits.AppendRow({sjis::Literal("反射神経"), "A", "15", "*", "*", sjis::Literal("有利")});
  EXPECT_TRUE(IsDisadvantage(traits, sjis::Literal("短気")));
  EXPECT_FALSE(IsDisadvantage(traits, sjis::Literal("容貌")));
  EXPECT_FALSE(IsDisadvantage(traits, sjis::Literal("反射神経")));
  EXPECT_FALSE(IsDisadvantage(traits, sjis::Literal("無い")));

  TWrestler w;
  w.Reset();
  w.GeneralTraits.Append({sjis::Literal("容貌"), "-2", "-10"});
  w.GeneralTraits.Append({sjis::Literal("容貌"), "1", "5"});
  w.GeneralTraits.Append({"x", "", "abc"});  // a damaged number is none
  EXPECT_TRUE(IsTakenDisadvantage(w, 0));
  EXPECT_FALSE(IsTakenDisadvantage(w, 1));
  EXPECT_FALSE(IsTakenDisadvantage(w, 2));
  EXPECT_FALSE(IsTakenDisadvantage(w, 3));
  EXPECT_FALSE(IsTakenDisadvantage(w, -1));
}

}  // namespace
