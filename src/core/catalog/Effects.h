// What each catalog row does, in one line: the optional file kouka.txt
// beside the catalogs. The .tdb formats are untouched; a catalog without
// the file simply has no effect lines.
//
// One entry a line: kind, a blank, the name, a blank, the text to the end
// of the line. The kind is 特 (a trait), 能 (a skill) or a technique
// category code of waza.tdb (打 投 関 空 格 手 柔 ボ レ 邪). Blank lines and
// lines starting with "#" are skipped. Code page 932 or UTF-8, as the
// catalogs; up to kMaxCatalogBytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/Result.h"

inline constexpr const char* kEffectsFileName = "kouka.txt";

// The kinds of entries (code page 932) besides the technique codes.
const std::string& TraitEffectKind();  // 特
const std::string& SkillEffectKind();  // 能

// A line the reader could not take, or took with a doubt.
struct TEffectsProblem {
  int line = 0;         // 1-based
  std::string message;  // Japanese, UTF-8
};

class TEffects {
 public:
  // The text (UTF-8) for `name` of `kind` (both code page 932), or null.
  const std::string* Find(std::string_view kind, std::string_view name) const;
  // Every entry: (kind, name) -> (text, line).
  struct Entry {
    std::string text;
    int line = 0;
  };
  const std::map<std::pair<std::string, std::string>, Entry>& Entries() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }

  // Takes every entry of `text`; a problem line is skipped (a second entry
  // for a name keeps the first) and listed in `problems` when given.
  void Parse(std::string_view text, std::vector<TEffectsProblem>* problems = nullptr);

 private:
  std::map<std::pair<std::string, std::string>, Entry> entries_;
};

// Reads `path` into `effects` (cleared first). A file that does not exist
// is no error and leaves no entry; one that exists but cannot be read is.
Status LoadEffectsFile(const std::filesystem::path& path, TEffects& effects,
                       std::vector<TEffectsProblem>* problems = nullptr);

// "効果: text" for a tooltip, or empty when there is no entry.
std::string EffectLine(const TEffects& effects, std::string_view kind, std::string_view name);
