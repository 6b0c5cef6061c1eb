/*
 * Runs the construction rules on one character, handing them the grand total as the window shows
 * it, and prints the findings.
 */
#include "cli/CheckCommand.h"

#include "check/CheckConsistency.h"
#include "record/Totals.h"
#include "model/NumberText.h"

double SheetGrandTotal(const TWrestler& w) {
  // A total that does not parse counts as 0.
  return numtext::ParseFloat(ComputePanelTotals(w).Grand).value_or(0.0);
}

int RunCheckCommand(const CheckInput& input, std::ostream& out) {
  const std::vector<std::string> findings =
      CheckConsistency(input.wrestler, input.techniques, SheetGrandTotal(input.wrestler));
  for (const std::string& f : findings) out << f << '\n';
  if (findings.empty()) out << check::kNoViolations << '\n';
  out.flush();
  return findings.empty() ? 0 : 1;
}
