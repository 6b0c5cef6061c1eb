// Small helpers shared by the catalog tests: a temporary folder and code
// page 932 lines built from UTF-8 literals.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "catalog/CatalogLoader.h"
#include "model/Sjis.h"

namespace catalogtest {

// A load as the cases read it: ok with what was skipped, or the error's
// text (which carries the notice of a file that gave no row).
struct CatalogLoadResult {
  bool ok = true;
  std::string error;
  int skippedLines = 0;
  std::string notice;
  CatalogParseReport report;
};
inline CatalogLoadResult Outcome(const Result<TCatalogLoad>& r) {
  if (r) return {true, "", r->skippedLines, r->notice, r->report};
  const std::string& text = r.error().text;
  const std::size_t nl = text.find('\n');
  return {false, text, 0, nl == std::string::npos ? "" : text.substr(nl + 1), {}};
}

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "montegura-catalog-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }

 private:
  fs::path path_;
};

// UTF-8 lines joined with line feeds, each ended by one.
inline std::string Utf8Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  return text;
}

// The same lines in code page 932.
inline std::string SjisLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += sjis::Literal(l) + "\n";
  return text;
}

}  // namespace catalogtest
