/*
 * Every function ignores its arguments: both per-entry values are nullopt and the total is 0.
 */
#include "editors/Techniques.h"

std::optional<int32_t> TechniqueLevel(const TWrestler&, const TCatalog&, int, int) { return std::nullopt; }
std::optional<std::string> TechniqueDamage(const TWrestler&, const TCatalog&, int, int) { return std::nullopt; }
float TechniqueTotal(const TWrestler&) { return 0.0f; }
