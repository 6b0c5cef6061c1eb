// Record operations of the twelve wrestling skills.
#pragma once

#include "model/Rules.h"
#include "model/TWrestler.h"

// A learned skill (level not 0) moves by `delta`; then every learned
// technique of the category it governs whose required level exceeds the
// new level is removed. A skill at level 0 is left alone.
RuleError ShiftWrestlingSkill(TWrestler& w, int delta, int index);

// WrestlingSkillCP[0..11] summed in index order in single precision.
float WrestlingSkillTotal(const TWrestler& w);
