// The catalog checker for people who write catalogs: every row the editor
// would skip or misread, and every rule a catalog breaks, with its file and
// line. The editor itself never calls this; it loads what it can.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/DataFiles.h"

struct CatalogFinding {
  std::string file;  // the path as given
  int line = 0;      // 1-based; 0 for the file as a whole
  std::string text;  // Japanese, UTF-8
};

struct CatalogCheckResult {
  std::vector<CatalogFinding> findings;
  bool fileError = false;  // a file could not be read at all
};

// Checks the three files. Rules that span catalogs (a name the rules
// recognise) are checked only for files that could be read.
CatalogCheckResult CheckCatalogs(const CatalogPaths& paths);

// "file:line: text" (or "file: text" for the file as a whole).
std::string FormatFinding(const CatalogFinding& finding);
