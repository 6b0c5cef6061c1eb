// Record operations of the general traits.
#pragma once

#include <cstdint>

#include "model/TWrestler.h"

// The integer sum of the taken traits' CP texts; 0 for none.
int32_t GeneralTraitCost(const TWrestler& w);
