// Reading the .tdb catalog files.
//
// One row per line, fields separated by blanks or tabs, the first N fields
// taken. A carriage return before the line feed is not part of the line.
// Text after the last line feed, and everything after a 0x1A byte, is not
// loaded. A line with fewer than N fields (a blank line among them) is
// skipped so the columns stay aligned. Lines and fields of any length are
// read whole.
//
// Only regular files up to kMaxCatalogBytes are read; opening never blocks.
// A file that is valid UTF-8 holding non-ASCII text (with or without a
// byte-order mark) is converted to code page 932 line by line; a line with
// a character code page 932 cannot hold is skipped and reported. The
// catalog keeps the file's text (or the converted text) as its one buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Catalog.h"
#include "model/Result.h"

enum class CatalogKind { Traits, Skills, Techniques };

inline constexpr std::uintmax_t kMaxCatalogBytes = 64u * 1024u * 1024u;

// A line of a UTF-8 catalog that could not be converted.
struct CatalogUnconvertedLine {
  int line = 0;           // 1-based
  std::string character;  // UTF-8 of the first character code page 932 lacks; empty for invalid UTF-8
};

// What reading one catalog text found besides its rows.
struct CatalogParseReport {
  int skippedLines = 0;                // lines with too few fields, blank lines included
  std::vector<int> shortLines;         // 1-based numbers of the non-blank ones (the first kMaxListed)
  int shortLineCount = 0;              // how many non-blank short lines there were
  int endMarkLine = 0;                 // line of a 0x1A byte followed by more than blank space, or 0
  bool utf8 = false;                   // the text was converted from UTF-8
  std::vector<CatalogUnconvertedLine> unconverted;  // the first kMaxListed
  int unconvertedCount = 0;
  std::vector<int>* rowLines = nullptr;  // when set, receives the line number of every row

  static constexpr std::size_t kMaxListed = 1000;
};

// What a catalog file that could be read gave besides its rows.
struct TCatalogLoad {
  int skippedLines = 0;
  std::string notice;  // UTF-8 message about skipped text, empty when there is none
  CatalogParseReport report;
};

// The bare file name of each catalog: "tokucho.tdb", "ginou.tdb", "waza.tdb".
const char* CatalogFileName(CatalogKind kind);
int CatalogColumns(CatalogKind kind);

// Parses catalog text already in memory into `catalog` (appending rows).
void ParseCatalogText(std::string_view text, CatalogKind kind, TCatalog& catalog, int* skipped = nullptr);
void ParseCatalogText(std::string_view text, CatalogKind kind, TCatalog& catalog, CatalogParseReport& report);
// The same, the catalog taking `text` as its own buffer (no copy unless the
// text is UTF-8 or the catalog already holds rows).
void AdoptCatalogText(std::string&& text, CatalogKind kind, TCatalog& catalog, CatalogParseReport& report);

// Reads the whole of a regular file of at most kMaxCatalogBytes into
// `bytes`. On failure returns false with a Japanese reason in `reason`.
bool ReadCatalogBytes(const std::filesystem::path& path, std::string& bytes, std::string& reason);

// Reads the file at `path` into `catalog` (cleared first). A file that
// cannot be read, or that yields no row, is an error naming the file.
// `rowLines`, when given, receives the line number of every row.
Result<TCatalogLoad> LoadCatalogFile(const std::filesystem::path& path, CatalogKind kind, TCatalog& catalog,
                                  std::vector<int>* rowLines = nullptr);

// Finding and loading all three: catalog/DataFiles.h.

// The Japanese notice for a report, naming `fileName`; empty when there is
// nothing to say.
std::string CatalogNotice(const std::string& fileName, const CatalogParseReport& report);
