/*
 * Parses the effects file into a map keyed by (kind, name) in code page 932, with UTF-8 text as
 * the values, and looks entries up for tooltips. LoadEffectsFile reads the bytes with
 * ReadCatalogBytes and hands them to TEffects::Parse. Parse decides once whether the whole text is
 * UTF-8 and converts each line if so. It then splits kind and name on blanks or tabs and lists
 * problem lines instead of stopping. Find and EffectLine read the finished map.
 */
#include "catalog/Effects.h"

#include <system_error>

#include "catalog/CatalogLoader.h"
#include "catalog/CatalogText.h"
#include "model/Sjis.h"

namespace {

const std::string& Kind(const char* utf8) {
  // Caches each converted kind under its UTF-8 literal. References handed out stay valid because
  // std::map never moves its nodes.
  static std::map<std::string, std::string> made;
  auto it = made.find(utf8);
  if (it == made.end()) it = made.emplace(utf8, sjis::Literal(utf8)).first;
  return it->second;
}

bool KnownKind(const std::string& kind) {
  if (kind == TraitEffectKind() || kind == SkillEffectKind()) return true;
  for (const char* code : {"打", "投", "関", "空", "格", "手", "柔", "ボ", "レ", "邪"})
    if (kind == Kind(code)) return true;
  return false;
}

// The next field of `line` from `at`, ended by a blank or a tab.
std::string_view Field(std::string_view line, std::size_t& at) {
  const std::size_t end = line.find_first_of(" \t", at);
  std::string_view field = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  // With no separator left, `at` moves to the end, so later fields come out empty. Two blanks in a
  // row give an empty field: "特  x" yields an empty name.
  at = end == std::string_view::npos ? line.size() : end + 1;
  return field;
}

}  // namespace

const std::string& TraitEffectKind() { return Kind("特"); }
const std::string& SkillEffectKind() { return Kind("能"); }

const std::string* TEffects::Find(std::string_view kind, std::string_view name) const {
  auto it = entries_.find({std::string(kind), std::string(name)});
  return it == entries_.end() ? nullptr : &it->second.text;
}

void TEffects::Parse(std::string_view text, std::vector<TEffectsProblem>* problems) {
  auto problem = [problems](int line, std::string message) {
    if (problems) problems->push_back({line, std::move(message)});
  };
  // Decided once for the whole text. A file with any byte that is invalid as UTF-8 is taken as
  // code page 932 throughout, and an ASCII-only file is not converted.
  const bool utf8 = catalogtext::IsNonAsciiUtf8(text);
  // The UTF-8 byte order mark is stripped only after the check. It is valid UTF-8 itself, so a
  // mark alone makes the file count as UTF-8.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  catalogtext::Utf8LineConverter converter;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Every physical line is counted, skipped ones too, so reported numbers match the file's own
    // lines.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The "#" test looks at the first raw byte, so an indented "#" line is not a comment.
    if (raw.find_first_not_of(" \t") == std::string_view::npos || raw.front() == '#') continue;
    std::string line(raw), bad;
    if (utf8 && !converter.Convert(raw, line, bad)) {
      problem(number, bad.empty() ? "UTF-8 として読めない行です"
                                  : "Shift-JIS にない文字 " + catalogtext::CodePointLabel(bad) + " があります");
      continue;
    }
    std::size_t at = 0;
    const std::string kind(Field(line, at));
    const std::string name(Field(line, at));
    // The text is everything after the name's separator, extra leading blanks included, converted
    // from code page 932 to UTF-8.
    const std::string effect = sjis::ToUtf8Lossy(std::string_view(line).substr(at));
    if (!KnownKind(kind)) {
      problem(number, "種別「" + sjis::ToUtf8Lossy(kind) + "」は 特・能・技の分類記号のどれでもありません");
      continue;
    }
    if (name.empty() || effect.find_first_not_of(" \t") == std::string::npos) {
      problem(number, "名前と説明がそろっていません");
      continue;
    }
    // try_emplace leaves an existing entry untouched, so the first line for a (kind, name) wins
    // and any later one is only reported.
    const auto [it, added] = entries_.try_emplace({kind, name}, Entry{effect, number});
    if (!added)
      problem(number, "「" + sjis::ToUtf8Lossy(name) + "」の説明は " + std::to_string(it->second.line) +
                          " 行目にもあります（先の行を使います）");
  }
}

Status LoadEffectsFile(const std::filesystem::path& path, TEffects& effects, std::vector<TEffectsProblem>* problems) {
  effects = TEffects();
  std::error_code ec;
  // symlink_status makes a dangling link count as existing, so the read below reports it rather
  // than treating the file as absent.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  std::string bytes, reason;
  if (!ReadCatalogBytes(path, bytes, reason)) return FileError(path.string() + ": " + reason);
  effects.Parse(bytes, problems);
  return {};
}

std::string EffectLine(const TEffects& effects, std::string_view kind, std::string_view name) {
  const std::string* text = effects.Find(kind, name);
  return text ? "効果: " + *text : std::string();
}
