// Record operations of the general skills.
#pragma once

#include "model/TWrestler.h"

// The CP texts of the learned general skills summed in single precision.
float GeneralSkillTotal(const TWrestler& w);
