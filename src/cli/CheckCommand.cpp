#include "cli/CheckCommand.h"

#include "check/CheckConsistency.h"
#include "editors/GeneralSkills.h"
#include "editors/GeneralTraits.h"
#include "editors/MandatoryTraits.h"
#include "editors/Techniques.h"
#include "editors/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/Rules.h"

namespace {

constexpr const char* kQuirkCP = "-5";  // a constant, whatever the quirks

}  // namespace

double SheetGrandTotal(const TWrestler& w) {
  const std::string boxes[] = {
      numtext::FormatInt(AttributeCPTotal(w)),
      numtext::FormatInt(MandatoryTraitCost(w)),
      numtext::FormatInt(GeneralTraitCost(w)),
      kQuirkCP,
      numtext::FormatOneDecimal(WrestlingSkillTotal(w)),
      numtext::FormatOneDecimal(GeneralSkillTotal(w)),
      numtext::FormatOneDecimal(TechniqueTotal(w)),
  };
  float sum = 0.0f;
  for (const std::string& text : boxes)
    sum = static_cast<float>(static_cast<double>(sum) + numtext::ParseFloat(text).value_or(0.0));
  return numtext::ParseFloat(numtext::FormatOneDecimal(sum)).value_or(0.0);
}

int RunCheckCommand(const CheckInput& input, std::ostream& out) {
  const std::vector<std::string> findings =
      CheckConsistency(input.wrestler, input.techniques, SheetGrandTotal(input.wrestler));
  for (const std::string& f : findings) out << f << '\n';
  if (findings.empty()) out << check::kNoViolations << '\n';
  out.flush();
  return findings.empty() ? 0 : 1;
}
