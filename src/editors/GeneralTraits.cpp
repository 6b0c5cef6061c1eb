/*
 * Returns 0 for every record without reading it.
 */
#include "editors/GeneralTraits.h"

int32_t GeneralTraitCost(const TWrestler&) { return 0; }
