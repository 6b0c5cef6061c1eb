// Record operations of the learned techniques and their derived values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/Catalog.h"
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
