// Small helpers shared by the catalog tests: a temporary folder and code
// page 932 lines built from UTF-8 literals.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "model/Sjis.h"

namespace catalogtest {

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
