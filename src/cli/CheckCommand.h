// The command-line check: the same rules the window's menu command runs,
// printed as text.
#pragma once

#include <ostream>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

struct CheckInput {
  const TWrestler& wrestler;    // as read from a character file
  const TCatalog& techniques;  // the technique catalog
};

// The grand total as the window's box shows it: the seven panel totals,
// each as its box writes it, summed in single precision and rounded to
// one decimal.
double SheetGrandTotal(const TWrestler& w);

// Prints each finding on its own line (UTF-8), or the closing message when
// there is none. Returns 0 when nothing was found, 1 otherwise.
int RunCheckCommand(const CheckInput& input, std::ostream& out);
