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

// The largest character the shipped catalogs alone allow, for the browser
// edition's rows (the page ships those catalogs, not the bench rows): every
// general trait the list takes, in catalog order until its 30 rows are
// full; every general skill it takes; all twelve wrestling skills at the
// highest required level of the technique catalog (so every technique is
// learned and a strike step down drops the strikes that need it, as 20
// does on the bench catalogs); every technique of every category
// (prerequisites first); 500 lines of background and of trait notes. Built
// on a reset record through the record operations.
void BuildShippedMaximalCharacter(TWrestler& w, const TCatalogs& catalogs);

}  // namespace bench
