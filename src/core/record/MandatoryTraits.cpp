/*
 * Prices the mandatory traits and keeps weight, bulk and ST consistent. WeightRange and both fits
 * build the same ST-indexed weight tables through BuildTables. The tables are shifted for
 * "コンパクトパワー" and scaled for "肥満". FitStrengthToWeight moves ST to suit the weight and refreshes
 * its CP from AttributeCostTable. FitWeightToStrength moves the weight into range through
 * SetWeight, which recomputes Bulk.
 */
#include "record/MandatoryTraits.h"

#include <algorithm>
#include <array>

#include "model/NumberText.h"
#include "model/Sjis.h"

int32_t StyleCost(int style) {
  constexpr int32_t kStyleCost[7] = {5, 10, 10, 10, 10, 5, 5};
  return style >= 0 && style < 7 ? kStyleCost[style] : 0;
}

int32_t MandatoryTraitCost(const TWrestler& w) {
  int32_t cost = 0;
  for (int i = 0; i < 7; ++i)
    if (w.Styles[i]) cost += StyleCost(i);
  cost += 5 * w.Prestige;
  // Size 3 adds 0, size 4 adds 5 and size 1 adds -10; size 5 adds nothing.
  cost += w.PromotionSize == 5 ? 0 : 5 * w.PromotionSize - 15;  // 5 is freelance
  cost += w.Adjustment;
  cost += 5 * w.Bulk;
  return cost;
}

// For example, 79 gives 0, 80 gives 1 and 100 gives 2.
int32_t BulkFromWeight(int32_t weight) { return weight >= 100 ? 2 : weight >= 80 ? 1 : 0; }

void SetWeight(TWrestler& w, int32_t weight) {
  w.Weight = weight;
  w.Bulk = BulkFromWeight(weight);
}

namespace {

using Table = std::array<int32_t, 21>;
// Indexed by ST 0..20. A minimum of 0 leaves low STs unbounded below, and a maximum of 1000 from
// ST 15 leaves them unbounded above.
constexpr Table kMinWeightByST = {0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 45, 50, 55, 60, 65, 75, 85, 95, 105, 105, 105};
constexpr Table kMaxWeightByST = {45, 45, 45, 45, 45,   45,   45,   45,   45,   50,  55,
                                  60, 65, 70, 80, 1000, 1000, 1000, 1000, 1000, 1000};

struct Tables {
  Table min = kMinWeightByST;
  Table max = kMaxWeightByST;
  int shift = 0;  // -2 with compact power
  int index = 0;  // the record's ST + shift, kept inside the tables
};

const std::string& CompactPower() {
  static const std::string s = sjis::Literal("コンパクトパワー");
  return s;
}
const std::string& Obesity() {
  static const std::string s = sjis::Literal("肥満");
  return s;
}

// The factor is held in single precision, so 1.3 is slightly below 1.3;
// the product is exact in double and truncated (40 gives 51, not 52).
float ObesityFactor(int32_t level) {
  if (level <= 1) return 1.3f;
  if (level == 2) return 1.5f;
  return 2.0f;
}

Status BuildTables(const TWrestler& w, Tables& t) {
  const TStringList& names = w.GeneralTraits[0];
  // The range is read two ST lower, so ST 12 uses index 10 (45..55).
  if (names.IndexOf(CompactPower()) >= 0) t.shift = -2;
  // ST is 4..20 from the spin; a damaged file must not read outside.
  t.index = std::clamp(w.Attr[0] + t.shift, 0, 20);
  const int obese = names.IndexOf(Obesity());
  if (obese < 0) return {};
  const std::string& text = w.GeneralTraits[1][obese];
  const auto level = numtext::ParseInt(text);
  if (!level) return BadNumber(numtext::NotAnIntegerMessage(text));
  const double factor = ObesityFactor(*level);
  for (Table* table : {&t.min, &t.max})
    for (int32_t& v : *table) v = static_cast<int32_t>(static_cast<double>(v) * factor);
  return {};
}

}  // namespace

Result<TWeightRange> WeightRange(const TWrestler& w) {
  Tables t;
  if (Status built = BuildTables(w, t); !built) return built.error();
  return TWeightRange{t.min[t.index], t.max[t.index]};
}

Result<bool> FitStrengthToWeight(TWrestler& w) {
  Tables t;
  if (Status built = BuildTables(w, t); !built) return built.error();
  const int32_t weight = w.Weight;
  int32_t st = w.Attr[0];
  if (weight < t.min[t.index]) {
    // Scans from ST 20 down for the highest ST whose minimum the weight reaches. For example,
    // weight 58 at ST 13 (minimum 60) settles on ST 12 (minimum 55).
    for (int i = 20; i >= 4; --i)
      if (weight >= t.min[i + t.shift]) {
        st = i;
        break;
      }
  } else if (weight > t.max[t.index]) {
    // Scans up for the lowest ST whose maximum holds the weight. For example, weight 72 at ST 10
    // (maximum 55) settles on ST 14 (maximum 80).
    for (int i = 4; i <= 20; ++i)
      if (weight <= t.max[i + t.shift]) {
        st = i;
        break;
      }
  }
  // When no ST fits, or the current one already does, ST stays and false is returned.
  if (st == w.Attr[0]) return false;
  w.Attr[0] = st;
  // Keeps AttrCP current, as the panel totals read it.
  w.AttrCP[0] = w.AttributeCostTable[st];
  return true;
}

Result<bool> FitWeightToStrength(TWrestler& w) {
  const Result<TWeightRange> range = WeightRange(w);
  if (!range) return range.error();
  // A weight already inside the range returns false without a change.
  if (w.Weight > range->max)
    SetWeight(w, range->max);
  else if (w.Weight < range->min)
    SetWeight(w, range->min);
  else
    return false;
  return true;
}
