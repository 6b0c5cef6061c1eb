/*
 * Holds the wrestling-skill level and CP rules. The spin step rule and the class-based price set a
 * skill's level and CP together. A level shift prunes learned techniques of the governed category
 * whose required level is no longer met. Level 0 marks an unlearned skill throughout.
 */
#include "record/WrestlingSkills.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/NumberText.h"
#include "model/RuleTables.h"

namespace {

// Levels from a damaged file may be near the 32-bit limits.
int32_t SaturatingAdd(int32_t a, int delta) {
  const int64_t v = static_cast<int64_t>(a) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

float SkillPointCost(int progressionClass, int level, int defaultLevel) {
  if (level == 0) return 0.0f;
  static constexpr float kTable[5] = {0.5f, 1.0f, 2.0f, 4.0f, 8.0f};
  // r is the number of levels above the default, never below 0.
  const int64_t r = std::max<int64_t>(0, static_cast<int64_t>(level) - defaultLevel);
  if (progressionClass == 2) {
    // Class 2 uses the table up to r 3, then adds 2 per level: r 4 gives 6 and r 5 gives 8.
    if (r < 4) return kTable[r];
    return static_cast<float>(6 + 2 * (r - 4));
  }
  if (r <= 4) return kTable[r];
  const int64_t increment = progressionClass == 4 ? 4 : 8;
  // Class 4 at r 5 gives 12; any other class at r 5 gives 16.
  return static_cast<float>(8 + increment * (r - 4));
}

int SkillStep(int position, bool up, int defaultLevel) {
  // A spin stepped up from 0 reads 1 and jumps to the default; with default 10 it shows 10.
  if (up && position == 1) return defaultLevel;
  // Stepping down below the default returns to 0, the unlearned level.
  if (!up && position == defaultLevel - 1) return 0;
  return position;
}

int WrestlingSkillDifficulty(int index) {
  switch (index) {
    case rules::kBrawling:
      return 1;
    case rules::kKarate:
    case rules::kJudo:
      return 3;
    default:
      return 2;
  }
}

int WrestlingSkillDefault(const TWrestler& w, int index) {
  // For example, DX 12 gives judo a default of 9.
  return w.Attr[rules::DX] - WrestlingSkillDifficulty(index);
}

int ApplyWrestlingSkillStep(TWrestler& w, int index, int position, bool up) {
  const int d = WrestlingSkillDefault(w, index);
  const int level = SkillStep(position, up, d);
  w.WrestlingSkillLevel[index] = level;
  w.WrestlingSkillCP[index] = SkillPointCost(1, level, d);
  return level;
}

Status ShiftWrestlingSkill(TWrestler& w, int delta, int index) {
  if (index < 0 || index >= rules::kWrestlingSkillCount) return {};
  int32_t& level = w.WrestlingSkillLevel[index];
  if (level == 0) return {};
  level = SaturatingAdd(level, delta);
  const int c = w.CategoryOfSkill[index];
  if (c < 0 || c >= rules::kTechniqueCategoryCount) return {};
  auto& lists = w.Techniques[c];
  // Deleting from the end leaves the unvisited lower indexes in place.
  for (int n = lists.Count() - 1; n >= 0; --n) {
    const std::string& text = lists[kTechRequiredLevel][n];
    auto required = numtext::ParseInt(text);
    // The scan stops here, and entries above n have already been checked and pruned.
    if (!required) return BadNumber(numtext::NotAnIntegerMessage(text));
    if (*required > level) lists.Delete(n);
  }
  return {};
}

float WrestlingSkillTotal(const TWrestler& w) {
  float sum = 0.0f;
  for (float cp : w.WrestlingSkillCP) sum += cp;
  return sum;
}
