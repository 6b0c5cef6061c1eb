/*
 * Returns no error for any arguments, changing nothing.
 */
#include "editors/Attributes.h"

RuleError ShiftSkillLevels(TWrestler&, const TCatalog&, int, int) { return std::nullopt; }
