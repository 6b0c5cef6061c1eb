/*
 * Reads the three catalog files and the effects file beside them and reports, with file and line,
 * each row the loader would skip and each rule a catalog breaks. CheckCatalogs reads every catalog
 * through the loader's AdoptCatalogText with a row-to-line table attached, then runs the per-kind
 * checks only on files that could be read. CheckEffects then matches effect entries against those
 * catalogs. Every finding goes through one Checker into the shared result, and fileError is set
 * when a file cannot be read at all. The findings are finally stable-sorted by file, then by line.
 */
#include "catalog/CatalogCheck.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <optional>

#include "catalog/Catalog.h"
#include "catalog/CatalogLoader.h"
#include "catalog/CatalogText.h"
#include "catalog/Effects.h"
#include "model/Sjis.h"
#include "os/Files.h"

namespace {

namespace fs = std::filesystem;

// One catalog file read for checking: its rows and the line of each.
struct CheckedFile {
  CatalogKind kind;
  fs::path path;
  TCatalog catalog;
  // Filled by the parser: entry i is the 1-based line of row i. Row-based findings index it
  // directly, so it must hold one entry per catalog row.
  std::vector<int> rowLines;
  // Set only once the bytes were read. It gates every later check of this file, including the
  // effects cross-checks.
  bool readable = false;
};

class Checker {
 public:
  explicit Checker(CatalogCheckResult& result) : result_(result) {}

  void Add(const CheckedFile& f, int row, const std::string& text) {
    Add(f.path, row < 0 ? 0 : f.rowLines[static_cast<std::size_t>(row)], text);
  }
  void Add(const fs::path& path, int line, const std::string& text) {
    result_.findings.push_back({path.string(), line, text});
  }

 private:
  CatalogCheckResult& result_;
};

std::string Utf8(std::string_view cp932) { return sjis::ToUtf8Lossy(cp932); }
// Converts the code page 932 text lossily to UTF-8 and wraps it in Japanese corner brackets for
// the message.
std::string Quote(std::string_view cp932) { return "「" + Utf8(cp932) + "」"; }

std::optional<long> ParseInteger(std::string_view s) {
  // from_chars rejects a leading '+', so it is dropped first; a lone "+" becomes empty and fails
  // below.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Empty text, a non-digit start or trailing text all fail: "12a" stops at 'a' and is rejected.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // Keeps values in 32-bit int range even where long is wider: "3000000000" is rejected.
  if (value < -2147483648L || value > 2147483647L) return std::nullopt;
  return value;
}

// Every separator splits, so "" gives one empty part, "a,,b" gives three and "a," ends with an
// empty part. The parts are views into `s`.
std::vector<std::string_view> SplitAt(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(separator, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Reads `f` and reports what the loader would skip.
void ReadForCheck(CheckedFile& f, Checker& out, CatalogCheckResult& result) {
  std::string bytes, reason;
  if (!ReadCatalogBytes(f.path, bytes, reason)) {
    out.Add(f.path, 0, "読めません: " + reason);
    result.fileError = true;
    return;
  }
  f.readable = true;
  CatalogParseReport report;
  // The parser appends each row's line number here, which lets findings point at source lines.
  report.rowLines = &f.rowLines;
  // The bytes are moved into the catalog, which keeps them as its buffer for the rows.
  AdoptCatalogText(std::move(bytes), f.kind, f.catalog, report);
  const std::string needed = std::to_string(CatalogColumns(f.kind));
  for (int line : report.shortLines)
    out.Add(f.path, line, "項目が足りないため読み込まれません (" + needed + " 個必要です)");
  // The parser lists at most kMaxListed short lines; the rest are reported as one count.
  if (report.shortLineCount > static_cast<int>(report.shortLines.size()))
    out.Add(f.path, 0,
            "ほかに " + std::to_string(report.shortLineCount - static_cast<int>(report.shortLines.size())) +
                " 行が項目不足で読み込まれません");
  for (const CatalogUnconvertedLine& u : report.unconverted)
    out.Add(f.path, u.line,
            u.character.empty() ? std::string("UTF-8 として正しくないため読み込まれません")
                                : "Shift-JIS にない文字「" + u.character + "」(" +
                                      catalogtext::CodePointLabel(u.character) + ") を含むため読み込まれません");
  // The parser sets this only when more than blank space follows the 0x1A byte.
  if (report.endMarkLine > 0)
    out.Add(f.path, report.endMarkLine, "終端記号 (0x1A) より後ろは読み込まれません");
  if (f.catalog.RowCount() == 0) out.Add(f.path, 0, "読み込める行がありません");
}

// A later row whose name equals an earlier one (as lookups compare) is
// never found.
void CheckDuplicateNames(const CheckedFile& f, int nameColumn, Checker& out) {
  const TCatalog& c = f.catalog;
  for (int r = 0; r < c.RowCount(); ++r) {
    // Rows are compared the way lookups compare them. If the lookup lands on an earlier row, this
    // row is shadowed: rows 0 and 3 with one name report row 3, quoting row 0's line.
    const int first = c.IndexOfName(c.At(r, nameColumn));
    if (first >= 0 && first < r)
      out.Add(f, r,
              "名前" + Quote(c.At(r, nameColumn)) + "は " + std::to_string(f.rowLines[static_cast<std::size_t>(first)]) +
                  " 行目と同じです (この行は使われません)");
  }
}

void RequireInteger(const CheckedFile& f, int row, int column, const char* what, Checker& out) {
  if (!ParseInteger(f.catalog.At(row, column)))
    out.Add(f, row, std::string(what) + Quote(f.catalog.At(row, column)) + "が整数ではありません");
}

// Kind B prices level L with value L-1 of its list ("容貌" with value L+3),
// so its levels must start there; the editor takes at most ten values.
void CheckTraitKindB(const CheckedFile& f, int r, Checker& out) {
  const TCatalog& c = f.catalog;
  auto low = ParseInteger(c.At(r, trait::LevelLow));
  auto high = ParseInteger(c.At(r, trait::LevelHigh));
  // Each bad bound is reported, but cost values are still checked before the range check is
  // skipped.
  if (!low) RequireInteger(f, r, trait::LevelLow, "最低レベル", out);
  if (!high) RequireInteger(f, r, trait::LevelHigh, "最高レベル", out);
  const auto costs = SplitAt(c.At(r, trait::Cost), '/');
  for (std::string_view cost : costs)
    if (!ParseInteger(cost)) out.Add(f, r, "コストの値" + Quote(cost) + "が整数ではありません");
  if (!low || !high) return;
  // "容貌" must start at level -3, every other kind B trait at level 1.
  const long firstLevel = c.At(r, trait::Name) == sjis::Literal("容貌") ? -3 : 1;
  // Example: levels 1 to 11 give 11 levels and fail. For "容貌", -3 to 6 gives exactly 10 and
  // passes.
  if (*low > *high || *low != firstLevel || *high - *low + 1 > 10) {
    out.Add(f, r,
            "種別 B ではレベル " + std::to_string(*low) + "〜" + std::to_string(*high) + " は使えません (最低レベルは " +
                std::to_string(firstLevel) + "、レベルは 10 個まで)");
    return;
  }
  const long levels = *high - *low + 1;
  // Each level needs one cost: levels 1 to 3 need a cost field like "5/10/15".
  if (static_cast<long>(costs.size()) != levels)
    out.Add(f, r,
            "コストの数 (" + std::to_string(costs.size()) + ") がレベルの数 (" + std::to_string(levels) +
                ") と合いません");
}

// "*" or an integer; "*" stands for -100 or 100.
bool CheckBound(const CheckedFile& f, int r, std::string_view text, const char* what, std::optional<long>& value,
                Checker& out) {
  // "*" succeeds and leaves `value` empty, so callers treat an empty bound as open.
  if (text == "*") return true;
  value = ParseInteger(text);
  if (!value) {
    out.Add(f, r, std::string(what) + Quote(text) + "が整数でも「*」でもありません");
    return false;
  }
  return true;
}

void CheckTraits(const CheckedFile& f, Checker& out) {
  const TCatalog& c = f.catalog;
  for (int r = 0; r < c.RowCount(); ++r) {
    const std::string_view kind = c.At(r, trait::Kind);
    if (kind == "A") {
      RequireInteger(f, r, trait::Cost, "コスト", out);
    } else if (kind == "B") {
      CheckTraitKindB(f, r, out);
    } else if (kind == "C") {
      RequireInteger(f, r, trait::Cost, "コスト", out);
      std::optional<long> low, high;
      bool ok = CheckBound(f, r, c.At(r, trait::LevelLow), "最低レベル", low, out);
      // The second check runs before "&& ok", so both bounds are always checked and each bad one
      // is reported.
      ok = CheckBound(f, r, c.At(r, trait::LevelHigh), "最高レベル", high, out) && ok;
      if (!ok) continue;
      // Only numeric bounds are range-checked: "*" to 50 passes, while 60 to 20 or 150 fails.
      if ((low && (*low < -100 || *low > 100)) || (high && (*high < -100 || *high > 100)) ||
          (low && high && *low > *high))
        out.Add(f, r,
                "種別 C ではレベル " + Utf8(c.At(r, trait::LevelLow)) + "〜" + Utf8(c.At(r, trait::LevelHigh)) +
                    " は使えません (-100〜100 の範囲で小さい方から)");
    } else if (kind == "D") {
      // Kind D keeps both cost bounds in the cost field, separated by exactly one comma.
      const auto bounds = SplitAt(c.At(r, trait::Cost), ',');
      if (bounds.size() != 2) {
        out.Add(f, r, "種別 D のコスト" + Quote(c.At(r, trait::Cost)) + "は「下限,上限」の形ではありません");
        continue;
      }
      std::optional<long> low, high;
      bool ok = CheckBound(f, r, bounds[0], "コストの下限", low, out);
      ok = CheckBound(f, r, bounds[1], "コストの上限", high, out) && ok;
      if (ok && low && high && *low > *high)
        out.Add(f, r, "種別 D のコストの下限が上限より大きくなっています");
    } else {
      // Any other text, an empty kind included, is reported.
      out.Add(f, r, "種別" + Quote(kind) + "は A, B, C, D のどれでもありません");
    }
  }
  CheckDuplicateNames(f, trait::Name, out);
}

const std::vector<std::string>& SkillGroupKeys() {
  // Built once, in code page 932 through sjis::Literal, because catalog fields are compared byte
  // for byte.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const char* key : {"医学", "運動", "学術", "技術", "芸術", "言語", "社会", "車輌", "戦闘", "専門", "盗賊",
                            "動物", "野外"})
      k.push_back(sjis::Literal(key));
    return k;
  }();
  return keys;
}

void CheckSkills(const CheckedFile& f, Checker& out) {
  const TCatalog& c = f.catalog;
  const auto& groups = SkillGroupKeys();
  for (int r = 0; r < c.RowCount(); ++r) {
    const std::string_view progression = c.At(r, skill::CostProgression);
    // Compared as exact text, so "01" or "1.0" is rejected.
    if (progression != "1" && progression != "2" && progression != "4")
      out.Add(f, r, "コスト段階" + Quote(progression) + "は 1, 2, 4 のどれでもありません");
    RequireInteger(f, r, skill::Difficulty, "難易度", out);
    const std::string_view attribute = c.At(r, skill::Attribute);
    // Only a single ASCII digit from 1 to 4 is accepted.
    if (attribute.size() != 1 || attribute[0] < '1' || attribute[0] > '4')
      out.Add(f, r, "能力値" + Quote(attribute) + "は 1〜4 のどれでもありません");
    const std::string_view group = c.At(r, skill::Group);
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
      out.Add(f, r, "グループ" + Quote(group) + "は 13 のグループのどれでもありません (技能一覧に出ません)");
  }
  CheckDuplicateNames(f, skill::Name, out);
}

const std::vector<std::string>& CategoryCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> k;
    for (const char* code : {"打", "投", "関", "空", "格", "手", "柔", "ボ", "レ", "邪"}) k.push_back(sjis::Literal(code));
    return k;
  }();
  return codes;
}

// Reports each prerequisite loop once, at the row where the search met it.
void CheckPrerequisiteLoops(const CheckedFile& f, const std::vector<std::vector<int>>& edges, Checker& out) {
  const TCatalog& c = f.catalog;
  enum State { kNew, kOpen, kDone };
  // kOpen marks rows on the current search path. kDone rows are never entered again, so each edge
  // is looked at once.
  std::vector<State> state(edges.size(), kNew);
  std::vector<int> path;
  // A std::function lets the lambda call itself. Recursion depth can reach the row count along a
  // long chain.
  std::function<void(int)> visit = [&](int r) {
    state[static_cast<std::size_t>(r)] = kOpen;
    path.push_back(r);
    for (int next : edges[static_cast<std::size_t>(r)]) {
      if (state[static_cast<std::size_t>(next)] == kOpen) {
        std::string loop;
        // The loop runs from next's place on the path to the current row and closes on next.
        // Example: A→B→C→A reports at C as "A → B → C → A".
        auto start = std::find(path.begin(), path.end(), next);
        for (auto it = start; it != path.end(); ++it) loop += Utf8(c.At(*it, technique::Name)) + " → ";
        loop += Utf8(c.At(next, technique::Name));
        out.Add(f, r, "前提技が循環しています: " + loop);
      } else if (state[static_cast<std::size_t>(next)] == kNew) {
        visit(next);
      }
    }
    path.pop_back();
    state[static_cast<std::size_t>(r)] = kDone;
  };
  for (int r = 0; r < c.RowCount(); ++r)
    if (state[static_cast<std::size_t>(r)] == kNew) visit(r);
}

void CheckTechniques(const CheckedFile& f, Checker& out) {
  const TCatalog& c = f.catalog;
  const auto& codes = CategoryCodes();
  // edges[r] lists the rows r names as prerequisites. Only names that resolve are added, so
  // unknown names never reach the loop search.
  std::vector<std::vector<int>> edges(static_cast<std::size_t>(c.RowCount()));
  for (int r = 0; r < c.RowCount(); ++r) {
    const std::string_view category = c.At(r, technique::Category);
    if (std::find(codes.begin(), codes.end(), category) == codes.end())
      out.Add(f, r, "分類" + Quote(category) + "は 10 の分類のどれでもありません");
    RequireInteger(f, r, technique::RequiredLevel, "必要レベル", out);
    // The modifier must be negative. Text that does not parse is reported through RequireInteger,
    // which parses it again.
    if (auto modifier = ParseInteger(c.At(r, technique::LevelModifier)); !modifier)
      RequireInteger(f, r, technique::LevelModifier, "レベル修正", out);
    else if (*modifier >= 0)
      out.Add(f, r, "レベル修正" + Quote(c.At(r, technique::LevelModifier)) + "が 0 以上です (負の数にします)");
    RequireInteger(f, r, technique::DamageModifier, "威力修正", out);
    const std::string_view prerequisites = c.At(r, technique::Prerequisites);
    // An empty field means no prerequisites; the loader turns a lone "*" into empty text.
    if (prerequisites.empty()) continue;
    for (std::string_view name : SplitAt(prerequisites, ',')) {
      // A name resolves to the first row that lookups find, so a duplicated name links to that
      // row.
      const int row = c.IndexOfName(name);
      if (row < 0)
        out.Add(f, r, name.empty() ? std::string("前提技の並びに空の名前があります")
                                   : "前提技" + Quote(name) + "はどの技の名前でもありません");
      else
        edges[static_cast<std::size_t>(r)].push_back(row);
    }
  }
  CheckPrerequisiteLoops(f, edges, out);
  CheckDuplicateNames(f, technique::Name, out);
}

void CheckRecognisedNames(const CheckedFile& f, std::initializer_list<const char*> names,
                          const char* what, Checker& out) {
  for (const char* name : names)
    if (f.catalog.IndexOfName(sjis::Literal(name)) < 0)
      out.Add(f.path, 0, std::string("規則が名前で使う") + what + "「" + name + "」がありません");
}


}  // namespace

namespace {

// The effects file beside the catalogs, when there is one: each line it
// skips, and each entry naming no row of the catalog its kind points at.
void CheckEffects(const fs::path& path, const CheckedFile& traits, const CheckedFile& skills,
                  const CheckedFile& techniques, Checker& out, CatalogCheckResult& result) {
  TEffects effects;
  std::vector<TEffectsProblem> problems;
  // If the effects file cannot be loaded, one whole-file finding is made and fileError is set; no
  // entries are checked.
  if (const Status loaded = LoadEffectsFile(path, effects, &problems); !loaded) {
    out.Add(path, 0, loaded.error().text);
    result.fileError = true;
    return;
  }
  // Each line the effects loader skipped is reported with its own message.
  for (const TEffectsProblem& p : problems) out.Add(path, p.line, p.message);
  for (const auto& [key, entry] : effects.Entries()) {
    const auto& [kind, name] = key;
    if (kind == TraitEffectKind() || kind == SkillEffectKind()) {
      const CheckedFile& file = kind == TraitEffectKind() ? traits : skills;
      // The lookup runs only when that catalog was read, so an unreadable catalog adds no
      // per-entry findings.
      if (file.readable && file.catalog.IndexOfName(name) < 0)
        out.Add(path, entry.line, Quote(name) + "は " + file.path.filename().string() + " にありません");
      continue;
    }
    // Any other kind names a technique category; the row must match both category and name.
    if (!techniques.readable) continue;
    bool found = false;
    for (int r = 0; r < techniques.catalog.RowCount() && !found; ++r)
      found = techniques.catalog.At(r, technique::Category) == kind && techniques.catalog.At(r, technique::Name) == name;
    if (!found)
      out.Add(path, entry.line,
              "分類「" + Utf8(kind) + "」の技" + Quote(name) + "は " + techniques.path.filename().string() + " にありません");
  }
}

}  // namespace

CatalogCheckResult CheckCatalogs(const CatalogPaths& paths) {
  CatalogCheckResult result;
  Checker out(result);
  // readable starts false and rowLines empty; ReadForCheck fills both.
  CheckedFile traits{CatalogKind::Traits, paths.traits, TCatalog(trait::kColumns, trait::Name), {}};
  CheckedFile skills{CatalogKind::Skills, paths.skills, TCatalog(skill::kColumns, skill::Name), {}};
  CheckedFile techniques{CatalogKind::Techniques, paths.techniques,
                         TCatalog(technique::kColumns, technique::Name), {}};
  // All three files are read before any check, so cross-catalog checks see every readable catalog.
  ReadForCheck(traits, out, result);
  ReadForCheck(skills, out, result);
  ReadForCheck(techniques, out, result);
  if (traits.readable) {
    CheckTraits(traits, out);
    CheckRecognisedNames(traits, {"反射神経", "頑強", "柔軟", "コンパクトパワー", "肥満", "容貌"},
                         "特徴", out);
  }
  if (skills.readable) {
    CheckSkills(skills, out);
    CheckRecognisedNames(skills, {"ランニング", "格闘", "空手", "柔道", "レスリング", "ボクシング"},
                         "技能", out);
  }
  if (techniques.readable) CheckTechniques(techniques, out);
  // The effects file is looked for in the directory of the traits file.
  const fs::path effects = paths.traits.parent_path() / kEffectsFileName;
  CheckEffects(effects, traits, skills, techniques, out, result);
  // In file order, then line order; a file's whole-file findings first.
  auto rank = [&paths, &effects](const std::string& file) {
    // Any path not listed ranks together with the techniques file.
    return file == paths.traits.string()       ? 0
           : file == paths.skills.string()     ? 1
           : file == paths.techniques.string() ? 2
           : file == effects.string()          ? 3
                                               : 2;
  };
  std::stable_sort(result.findings.begin(), result.findings.end(),
                   [&rank](const CatalogFinding& a, const CatalogFinding& b) {
                     const int ra = rank(a.file), rb = rank(b.file);
                     return ra != rb ? ra < rb : a.line < b.line;
                   });
  return result;
}

std::string FormatFinding(const CatalogFinding& finding) {
  if (finding.line > 0) return finding.file + ":" + std::to_string(finding.line) + ": " + finding.text;
  return finding.file + ": " + finding.text;
}
