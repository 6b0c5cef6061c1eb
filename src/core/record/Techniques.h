// Record operations of the learned techniques: derived values, the two
// adjustments, learning with prerequisites and removal with dependents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Catalog.h"
#include "model/Rules.h"
#include "model/StringList.h"
#include "model/TWrestler.h"

// Level of entry `entry` of `category`: adjustment + the catalog's level
// modifier + the governing skill's level. nullopt when the technique has
// no catalog row or a number text is damaged.
std::optional<int32_t> TechniqueLevel(const TWrestler& w, const TCatalog& techniques, int category, int entry);

// "%dD%+d" damage of the entry at the record's ST; nullopt as above.
std::optional<std::string> TechniqueDamage(const TWrestler& w, const TCatalog& techniques, int category, int entry);

// Level and power CP of every learned technique of all ten categories,
// summed in single precision.
float TechniqueTotal(const TWrestler& w);

// The catalog's one-character code of a technique category (code page 932).
const std::string& TechniqueCategoryCode(int category);

// Damage adds the governing skill gives: level / 10 for 格闘, level / 5 else.
int32_t SkillDamageBonus(int category, int32_t skillLevel);

// CP of level adjustment `a` (0.5, 1, 2, 4, 6, 8, 10, then +2 a step) and of
// power adjustment `p` (0, 4, 8, 16, 24, 32).
float LevelAdjustmentCost(int a);
int32_t PowerAdjustmentCost(int p);

// The highest level adjustment of the named technique (its negated level
// modifier, at least 1); nullopt without a usable catalog row.
std::optional<int> LevelAdjustmentLimit(const TCatalog& techniques, std::string_view name);

// Set the adjustments of entry `entry` of `category`, kept within their
// ranges, with their CP. nullopt (nothing stored) when there is no such
// entry or it has no catalog row; otherwise the value stored.
std::optional<int> SetLevelAdjustment(TWrestler& w, const TCatalog& techniques, int category, int entry, int a);
std::optional<int> SetPowerAdjustment(TWrestler& w, const TCatalog& techniques, int category, int entry, int p);

// ---- learning ----------------------------------------------------------

// The text cut at every ","; pieces are not trimmed, and an empty text
// gives one empty piece.
std::vector<std::string> SplitCommaList(std::string_view text);

// Names of the catalog's techniques of `category` whose required level the
// governing skill reaches, in file order. A required level that is not an
// integer stops the scan with its message.
Status TechniqueChoices(const TWrestler& w, const TCatalog& techniques, int category, TStringList& choices);

// Where a technique of `requiredLevel` goes: before the first entry with a
// higher required level, else at the end.
Status TechniqueInsertPosition(const TParallelLists<8>& lists, int32_t requiredLevel, int& position);


// True when a technique of exactly this name is learned in any category:
// learning it again is refused (the picker shows such a line greyed).
bool IsTechniqueLearned(const TWrestler& w, const std::string& name);

// Learns technique `name` of `category` at its starting values, unless it
// is learned already or a prerequisite is missing.
Result<int> LearnTechnique(TWrestler& w, const TCatalog& techniques, int category, const std::string& name);

// ---- removal -----------------------------------------------------------

// True when some learned technique names `name` among its prerequisites.
bool HasDependents(const TWrestler& w, std::string_view name);

// Deletes entry `entry` of `category` alone; false when there is none.
bool RemoveTechniqueAt(TWrestler& w, int category, int entry);

// Removes `name` and, first, every learned technique that depends on it,
// directly or through others, deepest first, categories 0 to 9, each from
// its end. Every technique of a prerequisite loop goes once. Returns the
// names removed, in order.
std::vector<std::string> RemoveTechniqueWithDependents(TWrestler& w, const std::string& name);

// The names RemoveTechniqueWithDependents would remove for `name`, in its
// order, without changing the record (the warning lists them before asking).
std::vector<std::string> TechniquesRemovedWith(const TWrestler& w, const std::string& name);
