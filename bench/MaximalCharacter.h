// The largest character anyone can build, for the benchmarks: 30 general
// traits, 60 general skills, all twelve wrestling skills learned, 40
// techniques in each of the ten categories, 500 lines of background and of
// trait notes. Core only, so the core benchmarks can use it too.
#pragma once

#include <filesystem>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

namespace bench {

// Writes tokucho.tdb, ginou.tdb and waza.tdb into `folder`: the shipped
// catalogs from `shipped` plus the rows the maximal character needs.
void WriteBenchCatalogs(const std::filesystem::path& shipped, const std::filesystem::path& folder);

// Fills a reset record with the maximal character through the record
// operations, against catalogs loaded from WriteBenchCatalogs' folder.
void BuildMaximalCharacter(TWrestler& w, const TCatalogs& catalogs);

}  // namespace bench
