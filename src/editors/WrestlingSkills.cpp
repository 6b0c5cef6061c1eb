/*
 * Both operations do nothing: the shift leaves the wrestler unchanged and reports no error, and
 * the total is zero.
 */
#include "editors/WrestlingSkills.h"

RuleError ShiftWrestlingSkill(TWrestler&, int, int) { return std::nullopt; }
float WrestlingSkillTotal(const TWrestler&) { return 0.0f; }
