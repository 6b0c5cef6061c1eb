// The construction-rule check: attribute and disadvantage limits, styles,
// the main skills, and techniques against the techniques they build on.
#pragma once

#include <string>
#include <vector>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

namespace check {

// The message shown when no rule was broken.
extern const char* const kNoViolations;  // 違反箇所は発見されませんでした

// Bit k set: wrestling skill k is a main skill of the chosen styles.
unsigned MainSkills(const TWrestler& w);

}  // namespace check

// Runs every rule in order and returns each finding's message (UTF-8), in
// the order found; empty when nothing was broken. `grandTotal` is the
// sheet's grand total as the window shows it. Reads, never changes.
//
// A learned technique without a catalog row (or with a damaged number
// text) has no level: a comparison that needs it is skipped. A general
// trait whose CP text is not an integer counts as no disadvantage.
std::vector<std::string> CheckConsistency(const TWrestler& w, const TCatalog& techniques, double grandTotal);
