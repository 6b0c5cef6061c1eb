/*
 * Returns 0 for every record without reading it.
 */
#include "editors/GeneralSkills.h"

float GeneralSkillTotal(const TWrestler&) { return 0.0f; }
