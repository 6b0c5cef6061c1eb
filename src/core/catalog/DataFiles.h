// Where the program finds the files shipped beside it (the three catalogs,
// the manual). The editor, montegura-cli and the catalog checker all search
// through here, so they read the same files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/Catalog.h"
#include "catalog/CatalogLoader.h"
#include "model/Result.h"

struct CatalogPaths {
  std::filesystem::path traits, skills, techniques;
};

// In search order: the current folder, the program's folder, its data/
// subfolder (a build tree), ../share/montegura beside it (an install), and
// `installDir` when not empty.
std::vector<std::filesystem::path> DataSearchFolders(const std::filesystem::path& programDir,
                                                     const std::filesystem::path& installDir);

// The path of `name` in the first folder where that name exists at all, or
// empty. Any entry counts, usable or not (a broken link, a folder, a file
// without read permission): the reader reports it rather than the search
// silently taking a file from another folder.
std::filesystem::path FindDataFile(const std::string& name, const std::vector<std::filesystem::path>& folders);

// The three catalogs of `folder` under their bare names.
CatalogPaths CatalogPathsIn(const std::filesystem::path& folder);

// Each catalog as FindDataFile finds it; one found nowhere keeps its bare
// name, so the loader reports it under that name.
CatalogPaths FindCatalogs(const std::vector<std::filesystem::path>& folders);

// Loads the three catalogs in the order traits, skills, techniques and
// stops at the first file that cannot be read. Gives the skipped lines of
// the three files added up and their notices joined by line feeds.
Result<TCatalogLoad> LoadCatalogs(const CatalogPaths& paths, TCatalogs& catalogs);
Result<TCatalogLoad> LoadCatalogs(const std::filesystem::path& folder, TCatalogs& catalogs);
