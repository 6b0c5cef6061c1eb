// What the check tests start from: a technique catalog with no rows, and a
// new character that breaks nothing (the standard style, its main skill at
// 10, every other skill at 0).
#pragma once

#include "catalog/Catalog.h"
#include "model/RuleTables.h"
#include "model/TWrestler.h"

namespace checktest {

inline TCatalog NoTechniques() { return TCatalog(technique::kColumns, technique::Name); }

inline TWrestler Passing() {
  TWrestler w;
  w.Reset();
  w.Styles[0] = true;
  w.WrestlingSkillLevel[rules::kForm] = 10;
  return w;
}

}  // namespace checktest
