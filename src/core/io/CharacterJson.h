// The character as JSON for programs (UTF-8): every number a JSON number,
// the styles, the martial-art kind and the promotion size by name, and a
// format version. The shape is described in docs/character.schema.json.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

// Raised whenever a key changes meaning or goes away; new keys keep it.
inline constexpr int kCharacterJsonVersion = 2;

// The record must have been through RecomputeAfterOpen (or be the window's).
std::string CharacterJson(const TWrestler& w, const TCatalog& techniques);
