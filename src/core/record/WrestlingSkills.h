// Record operations of the twelve wrestling skills, and the skill cost and
// step rules the general skills share.
#pragma once

#include "model/Rules.h"
#include "model/TWrestler.h"

// A learned skill (level not 0) moves by `delta`; then every learned
// technique of the category it governs whose required level exceeds the
// new level is removed. A skill at level 0 is left alone.
Status ShiftWrestlingSkill(TWrestler& w, int delta, int index);

// WrestlingSkillCP[0..11] summed in index order in single precision.
float WrestlingSkillTotal(const TWrestler& w);

// CP of a skill at `level` with default level `defaultLevel`, priced by
// progression class 1 (physical), 2 (mental) or 4. Level 0 costs nothing.
// A level below the default (only from a file) costs as the default does;
// an unknown class is priced as class 1.
float SkillPointCost(int progressionClass, int level, int defaultLevel);

// The step rule of a skill spin: `position` is the spin's value after a
// step in direction `up`. Buying starts at the default level; stepping
// down from the default unlearns the skill. Returns the spin's new value.
int SkillStep(int position, bool up, int defaultLevel);

// Levels a wrestling skill lies below DX: 1 easy, 2 average, 3 hard.
int WrestlingSkillDifficulty(int index);
// DX minus the difficulty.
int WrestlingSkillDefault(const TWrestler& w, int index);

// One step of skill `index`'s spin: applies the step rule, stores the level
// and its class 1 CP. Returns the spin's value to show.
int ApplyWrestlingSkillStep(TWrestler& w, int index, int position, bool up);
