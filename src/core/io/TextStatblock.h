// The whole sheet as plain UTF-8 text for chat and forums: one value a
// line, headings in 【】, no alignment that needs a fixed-width font.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

// The record must have been through RecomputeAfterOpen (or be the window's).
std::string TextStatblock(const TWrestler& w, const TCatalog& techniques);
// The same with the background and trait notes as the window's memos hold
// them now (the record takes them over only on save).
std::string TextStatblock(const TWrestler& w, const TCatalog& techniques, const TStringList& background,
                          const TStringList& traitNotes);
