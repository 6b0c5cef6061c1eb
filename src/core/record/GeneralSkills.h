// Record operations of the general skills.
#pragma once

#include <optional>
#include <string>

#include "catalog/Catalog.h"
#include "model/Result.h"
#include "model/TWrestler.h"

// The CP texts of the learned general skills summed in single precision.
float GeneralSkillTotal(const TWrestler& w);

// The default level of catalog row `row`: the attribute named by its
// Attribute column (1 ST .. 4 HT) minus its Difficulty. nullopt when the
// row has no usable attribute or difficulty.
std::optional<int> GeneralSkillDefault(const TWrestler& w, const TCatalog& skills, int row);

// Learns the skill named `name` (a line of the skill list) at its default
// level for 0.5 CP. Heading lines are ignored; the five martial arts and a
// skill already learned are refused with a message. Gives whether the skill
// was learned.
Result<bool> AddGeneralSkill(TWrestler& w, const TCatalog& skills, const std::string& name);

// One step of the level spin on learned skill `row`, `position` being the
// spin's value after the step. Applies the step rule, stores the level and
// its CP, and returns the spin's new value. nullopt when the row holds no
// skill or the skill has no catalog row: nothing is stored.
std::optional<int> ApplyGeneralSkillStep(TWrestler& w, const TCatalog& skills, int row, int position, bool up);

// Deletes learned skill `row`; false when there is none.
bool RemoveGeneralSkill(TWrestler& w, int row);
