/*
 * Builds the panel's seven box texts from each section's calculation. The grand total sums those
 * formatted texts rather than the raw numbers, so it agrees with what the boxes show.
 */
#include "record/Totals.h"

#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/Rules.h"

TPanelTotals ComputePanelTotals(const TWrestler& w) {
  TPanelTotals t;
  t.Attributes = numtext::FormatInt(AttributeCPTotal(w));
  t.MandatoryTraits = numtext::FormatInt(MandatoryTraitCost(w));
  t.GeneralTraits = numtext::FormatInt(GeneralTraitCost(w));
  t.Quirks = kQuirkTotalText;
  t.WrestlingSkills = numtext::FormatOneDecimal(WrestlingSkillTotal(w));
  t.GeneralSkills = numtext::FormatOneDecimal(GeneralSkillTotal(w));
  t.Techniques = numtext::FormatOneDecimal(TechniqueTotal(w));
  t.Grand = GrandTotalText(t.Boxes());
  return t;
}

std::string GrandTotalText(const std::array<std::string, 7>& boxes) {
  float sum = 0.0f;
  for (const std::string& text : boxes)
    sum = static_cast<float>(static_cast<double>(sum) + numtext::ParseFloat(text).value_or(0.0));
  return numtext::FormatOneDecimal(sum);
}
