// The seven panel totals and the grand total summed from their texts.
#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "record/Totals.h"

namespace {

TEST(Totals, NewCharacter) {
  TWrestler w;
  w.Reset();
  const TPanelTotals t = ComputePanelTotals(w);
  EXPECT_EQ(t.Boxes(), (std::array<std::string, 7>{"0", "-5", "0", "-5", "0.0", "0.0", "0.0"}));
  EXPECT_EQ(t.Grand, "-10.0");
}

// Needs the trait, skill and technique totals.
TEST(Totals, FullCharacter) {
  const TPanelTotals t = ComputePanelTotals(iotest::FullCharacter());
  EXPECT_EQ(t.Boxes(), (std::array<std::string, 7>{"85", "40", "25", "-5", "3.5", "3.5", "5.5"}));
  EXPECT_EQ(t.Grand, "157.5");
}

TEST(Totals, GrandTotalFromTexts) {
  struct Case {
    std::array<std::string, 7> boxes;
    const char* grand;
  };
  const Case cases[] = {
      {{"0", "-5", "0", "-5", "0.0", "0.0", "0.0"}, "-10.0"},
      {{"175", "40", "-30", "-5", "24.5", "0.5", "10.0"}, "215.0"},
      // Single precision after every addition: 0.1 ten times is not 1.
      {{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}, "0.7"},
      {{"", "x", "-5", "-5", "0.0", "0.0", "0.0"}, "-10.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(GrandTotalText(c.boxes), c.grand);
}

}  // namespace
