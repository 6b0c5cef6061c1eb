// The catalog checker for people who write catalogs: every row the editor
// would skip or misread, and every rule a catalog breaks, with its file and
// line. The editor itself never calls this; it loads what it can.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CatalogFinding {
  std::string file;  // the path as given
  int line = 0;      // 1-based; 0 for the file as a whole
  std::string text;  // Japanese, UTF-8
};

struct CatalogCheckResult {
  std::vector<CatalogFinding> findings;
  bool fileError = false;  // a file could not be read at all
};

struct CatalogPaths {
  std::filesystem::path traits, skills, techniques;
};

// The three catalogs of `folder` under their bare names.
CatalogPaths CatalogPathsIn(const std::filesystem::path& folder);

// Checks the three files. Rules that span catalogs (a name the rules
// recognise) are checked only for files that could be read.
CatalogCheckResult CheckCatalogs(const CatalogPaths& paths);

// Where the editor looks for a catalog, in order: the current folder, the
// program's folder, its data/ subfolder, ../share/montegura beside it, and
// `installDir` when not empty.
std::vector<std::filesystem::path> CatalogSearchFolders(const std::filesystem::path& programDir,
                                                        const std::filesystem::path& installDir);

// The path of `name` in the first folder where that name exists at all (a
// broken link counts: it is reported, never passed over), or empty.
std::filesystem::path FindCatalogPath(const std::string& name, const std::vector<std::filesystem::path>& folders);

// "file:line: text" (or "file: text" for the file as a whole).
std::string FormatFinding(const CatalogFinding& finding);
