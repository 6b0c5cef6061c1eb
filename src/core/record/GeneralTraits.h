// Record operations of the general traits: taking a trait from the trait
// catalog, its level or CP, removing it, and the traits' CP total.
//
// A catalog row is priced by its kind letter:
//   A  fixed CP (`Cost`), no level;
//   B  one CP per level from `LevelLow` to `LevelHigh`, "/"-separated in
//      `Cost` (at most 10 levels; a shorter list repeats its last value);
//   C  `Cost` CP per level, level bounds "*" = -100 / 100;
//   D  a CP amount chosen within `Cost` = "low,high", "*" = -100 / 100.
// A row that cannot be read so (another kind letter, a text that is no
// integer, a B list longer than its levels or more than 10 levels, bounds
// that cross, CP beyond 32 bits) is malformed: its trait is taken at 0 CP,
// with the level "0" for kinds B and C and no level otherwise, and cannot be
// adjusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/Catalog.h"
#include "model/Result.h"
#include "model/TWrestler.h"

// The grid of taken traits has 30 rows.
constexpr int kMaxGeneralTraits = 30;

// The integer sum of the taken traits' CP texts; 0 for none.
int32_t GeneralTraitCost(const TWrestler& w);

// A disadvantage, drawn in its own colour: a catalog trait listed as 不利,
// and a taken trait whose CP is below zero (a two-sided trait at a low
// level is one too).
bool IsDisadvantage(const TCatalog& traits, std::string_view name);
bool IsTakenDisadvantage(const TWrestler& w, int index);

// The part before the first `separator` and the part after it; without a
// separator both parts are the whole text.
std::pair<std::string, std::string> SplitAtSeparator(std::string_view text, std::string_view separator);

// Taking a trait: whether it was taken, or the refusal to show. A full list
// is passed over silently, as is a name the catalog does not hold.
Result<bool> AddGeneralTrait(TWrestler& w, const TCatalog& traits, const std::string& name);

// The adjuster of taken trait `index`: the level (unit "LV", kinds B and C)
// or the CP (unit "CP", kind D) with its bounds. Not enabled for kind A, a
// malformed row, a trait the catalog does not hold, or a level or CP text
// that is not an integer.
struct TTraitAdjuster {
  bool enabled = false;
  int32_t min = 0;
  int32_t max = 0;
  int32_t position = 0;
  std::string unit;  // "LV" or "CP"
};
TTraitAdjuster TraitLevelRange(const TWrestler& w, const TCatalog& traits, int index);

// Sets the level (kinds B, C) or the CP (kind D) of the taken trait `name`
// and prices it. False, and nothing changed, for kind A, a malformed row, or
// a value outside the row's bounds.
bool SetTraitLevel(TWrestler& w, const TCatalog& traits, const std::string& name, int32_t value);

// Removes taken trait `index`; returns its name, or nullopt when there is
// no such trait.
std::optional<std::string> RemoveGeneralTrait(TWrestler& w, int index);

// What a trait edit must re-derive, for the five traits the rules read
// (names compared exactly): "反射神経" the active defences, "頑強" and
// "柔軟" the damage resistance, "コンパクトパワー" and "肥満" the weight.
// A level change matters only for "頑強", "柔軟" and "肥満".
enum class TraitEdit { Added, LevelChanged, Removed };
struct TTraitEffects {
  bool activeDefences = false;
  bool damageResistance = false;
  bool weight = false;
};
TTraitEffects TraitEffectsOf(const std::string& name, TraitEdit edit);
