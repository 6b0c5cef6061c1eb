// Record operations of the attributes.
#pragma once

#include "catalog/Catalog.h"
#include "model/Rules.h"
#include "model/TWrestler.h"

// Moves the level of every learned general skill whose catalog attribute
// is `attribute` (1 ST, 2 DX, 3 IQ, 4 HT) by `delta`; CP texts stay.
Status ShiftSkillLevels(TWrestler& w, const TCatalog& skills, int delta, int attribute);
