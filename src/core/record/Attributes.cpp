#include "record/Attributes.h"

#include <cstdint>

#include "model/NumberText.h"

// A skill without a catalog row (a file written with another catalog) has
// no attribute to follow and is skipped. A level text that is not an
// integer, or one the shift would carry past 32 bits, stops the shift at
// that skill; the skills before it keep their new levels.
Status ShiftSkillLevels(TWrestler& w, const TCatalog& skills, int delta, int attribute) {
  TStringList& names = w.GeneralSkills[0];
  TStringList& levels = w.GeneralSkills[1];
  for (int i = 0; i < names.Count(); ++i) {
    const int row = skills.IndexOfName(names[i]);
    if (row < 0) continue;
    if (numtext::ParseInt(skills.At(row, skill::Attribute)) != attribute) continue;
    const auto level = numtext::ParseInt(levels[i]);
    if (!level) return BadNumber(numtext::NotAnIntegerMessage(levels[i]));
    const int64_t shifted = static_cast<int64_t>(*level) + delta;
    if (shifted < INT32_MIN || shifted > INT32_MAX) return BadNumber(numtext::NotAnIntegerMessage(levels[i]));
    levels[i] = numtext::FormatInt(static_cast<int32_t>(shifted));
  }
  return {};
}
