// What the command-line tool prints for an opened character.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

// The record must have been through RecomputeAfterOpen.
std::string SummaryText(const TWrestler& w, const TCatalog& techniques);
std::string JsonText(const TWrestler& w, const TCatalog& techniques);
