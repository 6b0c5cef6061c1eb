// The seven panel totals as their boxes show them, and the grand total
// summed from those texts.
#pragma once

#include <array>
#include <string>

#include "model/TWrestler.h"

struct TPanelTotals {
  std::string Attributes;       // integer
  std::string MandatoryTraits;  // integer
  std::string GeneralTraits;    // integer
  std::string Quirks;           // always "-5"
  std::string WrestlingSkills;  // one decimal
  std::string GeneralSkills;    // one decimal
  std::string Techniques;       // one decimal
  std::string Grand;            // one decimal, e.g. "-10.0"

  std::array<std::string, 7> Boxes() const {
    return {Attributes, MandatoryTraits, GeneralTraits, Quirks, WrestlingSkills, GeneralSkills, Techniques};
  }
};

// The quirk CP, which does not depend on the quirks.
inline constexpr const char* kQuirkTotalText = "-5";

// The seven texts from the record (AttrCP must be current), and their sum.
TPanelTotals ComputePanelTotals(const TWrestler& w);

// The box texts read as decimal numbers and summed in single precision
// after every addition, "%.1f". A text that is not a number counts as 0.
std::string GrandTotalText(const std::array<std::string, 7>& boxes);
