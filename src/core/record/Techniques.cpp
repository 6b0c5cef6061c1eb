/*
 * Derives values of learned techniques and stores their adjustments. Each per-entry function reads
 * the record's parallel lists, finds the catalog row by name and combines it with the governing
 * skill's level. Integer sums are formed in 64 bits and become nullopt outside 32 bits. The
 * setters clamp an adjustment and write both it and its CP text, and TechniqueTotal sums those
 * stored CP texts.
 */
#include "record/Techniques.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

bool ValidEntry(const TWrestler& w, int category, int entry) {
  return category >= 0 && category < rules::kTechniqueCategoryCount && entry >= 0 &&
         entry < w.Techniques[category].Count();
}

int32_t GoverningSkillLevel(const TWrestler& w, int category) {
  // An index outside the skill table gives level 0.
  const int s = w.SkillOfCategory[category];
  return s >= 0 && s < rules::kWrestlingSkillCount ? w.WrestlingSkillLevel[s] : 0;
}

std::optional<int32_t> CatalogInt(const TCatalog& techniques, int row, int column) {
  return numtext::ParseInt(techniques.At(row, column));
}

std::optional<int32_t> ToInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

const std::string& TechniqueCategoryCode(int category) {
  static const std::string codes[rules::kTechniqueCategoryCount] = {
      sjis::Literal("打"), sjis::Literal("投"), sjis::Literal("関"), sjis::Literal("空"), sjis::Literal("格"),
      sjis::Literal("ボ"), sjis::Literal("手"), sjis::Literal("レ"), sjis::Literal("柔"), sjis::Literal("邪")};
  static const std::string none;
  // Returns a reference to a static string, so callers may hold it.
  return category >= 0 && category < rules::kTechniqueCategoryCount ? codes[category] : none;
}

// For example, level 14 gives 1 for category 4 and 2 for any other category.
int32_t SkillDamageBonus(int category, int32_t skillLevel) { return skillLevel / (category == 4 ? 10 : 5); }

std::optional<int32_t> TechniqueLevel(const TWrestler& w, const TCatalog& techniques, int category, int entry) {
  if (!ValidEntry(w, category, entry)) return std::nullopt;
  const auto& lists = w.Techniques[category];
  const int k = techniques.IndexOfName(lists[kTechName][entry]);
  if (k < 0) return std::nullopt;
  auto a = numtext::ParseInt(lists[kTechLevelAdjust][entry]);
  auto modifier = CatalogInt(techniques, k, technique::LevelModifier);
  if (!a || !modifier) return std::nullopt;
  // For example, adjustment 2, modifier -3 and skill 12 give level 11.
  return ToInt32(static_cast<int64_t>(*a) + *modifier + GoverningSkillLevel(w, category));
}

std::optional<std::string> TechniqueDamage(const TWrestler& w, const TCatalog& techniques, int category, int entry) {
  if (!ValidEntry(w, category, entry)) return std::nullopt;
  const int st = w.Attr[rules::ST];
  // ThrustAdds and ThrustDice are read at index ST, so ST must be 0..20.
  if (st < 0 || st > 20) return std::nullopt;
  const auto& lists = w.Techniques[category];
  const int k = techniques.IndexOfName(lists[kTechName][entry]);
  if (k < 0) return std::nullopt;
  auto p = numtext::ParseInt(lists[kTechPowerAdjust][entry]);
  auto modifier = CatalogInt(techniques, k, technique::DamageModifier);
  if (!p || !modifier) return std::nullopt;
  auto adds = ToInt32(static_cast<int64_t>(w.ThrustAdds[st]) + SkillDamageBonus(category, GoverningSkillLevel(w, category)) +
                      *modifier + *p);
  if (!adds) return std::nullopt;
  char buf[32];
  // %+d always writes the sign. Dice 1 with adds -2 gives "1D-2", and with adds 0 gives "1D+0".
  std::snprintf(buf, sizeof buf, "%dD%+d", static_cast<int>(w.ThrustDice[st]), static_cast<int>(*adds));
  return std::string(buf);
}

float TechniqueTotal(const TWrestler& w) {
  float sum = 0.0f;
  for (const auto& lists : w.Techniques)
    for (int k : {kTechLevelCP, kTechPowerCP})
      for (const std::string& cp : lists[k])
        sum = static_cast<float>(static_cast<double>(sum) + numtext::ParseFloat(cp).value_or(0.0));
  return sum;
}

float LevelAdjustmentCost(int a) {
  static constexpr float kTable[] = {0.0f, 0.5f, 1.0f, 2.0f, 4.0f, 6.0f};
  if (a <= 0) return 0.0f;
  if (a <= 5) return kTable[a];
  // Above 5, each step adds 2: 6 gives 8 and 7 gives 10. It is computed in 64 bits so large values
  // do not overflow.
  return static_cast<float>(6 + 2 * (static_cast<int64_t>(a) - 5));
}

int32_t PowerAdjustmentCost(int p) {
  static constexpr int32_t kTable[] = {0, 4, 8, 16, 24, 32};
  // Values outside 0..5 are priced as the nearest end.
  return kTable[std::clamp(p, 0, 5)];
}

std::optional<int> LevelAdjustmentLimit(const TCatalog& techniques, std::string_view name) {
  const int k = techniques.IndexOfName(name);
  if (k < 0) return std::nullopt;
  auto modifier = CatalogInt(techniques, k, technique::LevelModifier);
  if (!modifier) return std::nullopt;
  // A modifier of 0 or more leaves no room above the first adjustment.
  return *modifier <= -1 ? static_cast<int>(std::min<int64_t>(-static_cast<int64_t>(*modifier), 1000000)) : 1;
}

std::optional<int> SetLevelAdjustment(TWrestler& w, const TCatalog& techniques, int category, int entry, int a) {
  if (!ValidEntry(w, category, entry)) return std::nullopt;
  auto& lists = w.Techniques[category];
  auto limit = LevelAdjustmentLimit(techniques, lists[kTechName][entry]);
  if (!limit) return std::nullopt;
  // The lower bound is 1, so a request of 0 stores 1 with CP "0.5". A modifier of -4 lets at most
  // 4 through.
  a = std::clamp(a, 1, *limit);
  lists[kTechLevelCP][entry] = numtext::FormatOneDecimal(LevelAdjustmentCost(a));
  lists[kTechLevelAdjust][entry] = numtext::FormatInt(a);
  return a;
}

std::optional<int> SetPowerAdjustment(TWrestler& w, const TCatalog& techniques, int category, int entry, int p) {
  if (!ValidEntry(w, category, entry)) return std::nullopt;
  auto& lists = w.Techniques[category];
  // A catalog row is required even though the price does not use it.
  if (techniques.IndexOfName(lists[kTechName][entry]) < 0) return std::nullopt;
  p = std::clamp(p, 0, 5);
  lists[kTechPowerAdjust][entry] = numtext::FormatInt(p);
  lists[kTechPowerCP][entry] = numtext::FormatInt(PowerAdjustmentCost(p));
  return p;
}
