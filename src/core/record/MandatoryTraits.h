// Record operations of the mandatory traits: their CP, the bulk level, and
// the coupling of weight and ST through the weight ranges.
#pragma once

#include <cstdint>

#include "model/Rules.h"
#include "model/TWrestler.h"

// Styles, 5 x prestige, the promotion term, the adjustment and 5 x bulk;
// a new character costs -5.
int32_t MandatoryTraitCost(const TWrestler& w);
// CP of style `style` (0..6, the record's Styles order); 0 outside.
int32_t StyleCost(int style);

// 0 below 80 kg, 1 from 80, 2 from 100.
int32_t BulkFromWeight(int32_t weight);

// Weight and the bulk level that follows from it.
void SetWeight(TWrestler& w, int32_t weight);

// A fit gives whether the record changed, or why it could not be done.

// The weight range of the record's ST. "コンパクトパワー" reads the range
// two ST lower; "肥満" scales both bounds by its level's factor (1.3 in
// single precision, 1.5, 2.0; a level below 1 or above 3 takes the nearest
// of these). `error` is set, and the range is meaningless, when the level
// of "肥満" is not an integer (only from a damaged file) gives an error.
struct TWeightRange {
  int32_t min = 0;
  int32_t max = 0;
};
Result<TWeightRange> WeightRange(const TWrestler& w);

// After a weight change: an ST whose range misses the weight moves to the
// highest ST whose minimum the weight reaches, or to the lowest ST whose
// maximum holds it. The ST's CP follows.
Result<bool> FitStrengthToWeight(TWrestler& w);

// After an ST or body-trait change: a weight outside the range moves to the
// nearest bound, and the bulk level follows. The weight may end outside the
// weight spin's 30..200 (210 with "肥満" level 3 at ST 18); it is kept so.
Result<bool> FitWeightToStrength(TWrestler& w);
