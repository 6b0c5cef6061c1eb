// What the page's sheet shows (TWebEditor::View): the record's values in
// sections of JSON, each only when asked for, with the live check.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "check/CheckConsistency.h"
#include "model/NumberText.h"
#include "model/Rules.h"
#include "record/Attributes.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/Totals.h"
#include "record/WrestlingSkills.h"
#include "web/Utf8.h"
#include "web/WebEditor.h"

using nlohmann::json;

namespace web {

namespace {

// Joins the lines with '\n' between them and none after the last, each converted by U8. Two lines
// "a" and "b" give "a\nb", and an empty list gives "".
std::string Lines(const TStringList& lines) {
  std::string out;
  for (int i = 0; i < lines.Count(); ++i) {
    if (i) out += '\n';
    out += U8(lines[i]);
  }
  return out;
}

// Formats with exactly two decimals through "%.2f", so 5.5f gives "5.50". The float is passed as
// double, as printf's variadic arguments require.
std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

// Returns the joined text of `lines` from `cache`. The text is rebuilt only when the list differs
// from the copy kept there or the cached text is empty. The returned reference is the cache's own
// text, changed when that cache is next rebuilt.
const std::string& TWebEditor::LinesText(const TStringList& lines, TLinesText& cache) const {
  if (cache.text.empty() || !(cache.lines == lines)) {
    cache.lines = lines;
    cache.text = Lines(lines);
  }
  return cache.text;
}

// Builds one JSON object holding only the sections named in the comma-separated `sections`, or
// every section when it is empty, and returns it serialized. Names must match exactly.
// "personal,notes" gives two keys, while "techniques:2" alone adds only techniqueCategories and
// not the full techniques section.
std::string TWebEditor::View(const std::string& sections) const {
  const TWrestler& w = record_;
  // The named sections, or all of them when none is named.
  std::vector<std::string_view> named;
  // Splits at each comma. A trailing comma adds no name, because start then equals the size and
  // the loop stops. "a,,b" keeps an empty name, which matches no section.
  for (std::size_t start = 0; start < sections.size();) {
    std::size_t end = sections.find(',', start);
    if (end == std::string::npos) end = sections.size();
    named.push_back(std::string_view(sections).substr(start, end - start));
    start = end + 1;
  }
  const auto wants = [&](std::string_view name) {
    return sections.empty() || std::find(named.begin(), named.end(), name) != named.end();
  };
  json v;
  // "techniques:N": the rows of category N alone, with the techniques' total.
  const std::string_view one = "techniques:";
  // When `sections` is empty, named is empty too, so "techniques:N" parts appear only when named.
  // Each valid N adds its rows under its own number as key, and all such parts share one total.
  for (std::string_view n : named) {
    if (n.substr(0, one.size()) != one) continue;
    const int c = std::atoi(std::string(n.substr(one.size())).c_str());
    // Out-of-range categories are skipped without any entry in the result.
    if (c < 0 || c >= rules::kTechniqueCategoryCount) continue;
    json& part = v["techniqueCategories"];
    part["total"] = numtext::FormatOneDecimal(TechniqueTotal(w));
    part["rows"][std::to_string(c)] = TechniqueRows(c);
  }
  if (wants("personal"))
    v["personal"] = {{"ringName", U8(w.RingName)},     {"realName", U8(w.RealName)},
                     {"catchCopy", U8(w.CatchCopy)},   {"promotion", U8(w.Promotion)},
                     {"birthplace", U8(w.Birthplace)}, {"height", w.Height},
                     {"weight", w.Weight}};
  if (wants("notes"))
    v["notes"] = {{"background", LinesText(w.Background, backgroundText_)},
                  {"traitNotes", LinesText(w.TraitNotes, notesText_)}};
  if (wants("attributes")) {
    json attrs = json::array();
    // Four attribute rows, each with its raw value and its CP as formatted text.
    for (int i = 0; i < 4; ++i)
      attrs.push_back({{"value", w.Attr[i]}, {"cp", numtext::FormatInt(w.AttrCP[i])}});
    v["attributes"] = {{"rows", attrs},
                       {"total", numtext::FormatInt(AttributeCPTotal(w))},
                       {"thrust", ThrustDamageText(w.Attr[rules::ST])},
                       {"speed", TwoDecimals(w.BasicSpeed)},
                       {"move", numtext::FormatInt(w.Move)}};
  }
  if (wants("defences"))
    v["defences"] = {
        {"dodge", numtext::FormatInt(w.Dodge)},
        {"parry", numtext::FormatInt(w.Parry)},
        {"dr", {numtext::FormatInt(w.DR[0]), numtext::FormatInt(w.DR[1]), numtext::FormatInt(w.DR[2])}}};
  if (wants("mandatory")) {
    json styles = json::array();
    // Copied one by one to get a JSON array of booleans.
    for (bool s : w.Styles) styles.push_back(s);
    v["mandatory"] = {{"styles", styles},
                      {"kind", w.MartialArtKind},
                      {"kindEnabled", w.Styles[6]},
                      {"prestige", w.Prestige},
                      {"promotionSize", w.PromotionSize},
                      {"bulk", numtext::FormatInt(w.Bulk)},
                      {"total", numtext::FormatInt(MandatoryTraitCost(w))}};
  }
  if (wants("traits")) ViewTraits(v);
  if (wants("quirks")) {
    json quirks = json::array();
    for (const std::string& q : w.Quirks) quirks.push_back(U8(q));
    v["quirks"] = {{"texts", quirks}, {"total", kQuirkTotalText}};
  }
  if (wants("wrestling")) {
    json levels = json::array();
    for (int i = 0; i < rules::kWrestlingSkillCount; ++i) levels.push_back(w.WrestlingSkillLevel[i]);
    v["wrestling"] = {{"levels", levels}, {"total", numtext::FormatOneDecimal(WrestlingSkillTotal(w))}};
  }
  if (wants("skills")) ViewSkills(v);
  if (wants("techniques")) ViewTechniques(v);
  // The panel totals are computed once and shared, so the check runs against the same grand total
  // that the totals section shows.
  if (wants("totals") || wants("check")) {
    const TPanelTotals totals = ComputePanelTotals(w);
    if (wants("totals")) v["totals"] = {{"boxes", totals.Boxes()}, {"grand", totals.Grand}};
    if (wants("check")) ViewCheck(v, totals);
  }
  // unsaved, canUndo and canRedo sit at the top level of the result, not under a "status" key.
  if (wants("status")) {
    v["unsaved"] = Unsaved();
    v["canUndo"] = !undo_.empty();
    v["canRedo"] = !redo_.empty();
  }
  return v.dump();
}

void TWebEditor::ViewTraits(json& v) const {
  const TWrestler& w = record_;
  json traits = json::array();
  const std::string lv = " LV", cp = " CP";
  // Columns 0, 1 and 2 of GeneralTraits give each row's name, level and CP. " LV" is appended only
  // to a non-empty level, while " CP" is always appended.
  for (int r = 0; r < w.GeneralTraits.Count(); ++r) {
    const std::string& level = w.GeneralTraits[1][r];
    traits.push_back({U8(w.GeneralTraits[0][r]), level.empty() ? std::string() : U8(level) + lv,
                      U8(w.GeneralTraits[2][r]) + cp});
  }
  json disadvantages = json::array();
  // A second array with one boolean per trait row, in the same order, so index r in both arrays
  // refers to the same row.
  for (int r = 0; r < w.GeneralTraits.Count(); ++r) disadvantages.push_back(IsTakenDisadvantage(w, r));
  v["traits"] = {{"rows", traits}, {"disadvantages", disadvantages}, {"total", numtext::FormatInt(GeneralTraitCost(w))}};
}

void TWebEditor::ViewSkills(json& v) const {
  const TWrestler& w = record_;
  json skills = json::array();
  for (int r = 0; r < w.GeneralSkills.Count(); ++r) {
    // The level column is read as an integer and sent as null when ReadInt gives nothing, so the
    // page gets a number beside the displayed "LV" text.
    const auto level = numtext::ReadInt(w.GeneralSkills[1][r]);
    skills.push_back({{"cells", {U8(w.GeneralSkills[0][r]), U8(w.GeneralSkills[1][r]) + "LV",
                                 U8(w.GeneralSkills[2][r]) + "CP"}},
                      {"level", level ? json(*level) : json(nullptr)}});
  }
  v["skills"] = {{"rows", skills}, {"total", numtext::FormatOneDecimal(GeneralSkillTotal(w))}};
}

void TWebEditor::ViewTechniques(json& v) const {
  json categories = json::array();
  // One rows array per category, built the same way as the single-category parts in View.
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) categories.push_back(TechniqueRows(c));
  v["techniques"] = {{"categories", categories}, {"total", numtext::FormatOneDecimal(TechniqueTotal(record_))}};
}

json TWebEditor::TechniqueRows(int c) const {
  const TWrestler& w = record_;
  const auto& t = w.Techniques[c];
  json rows = json::array();
  // Each row gets six display cells. Name, level CP, power CP and location come straight from the
  // record, followed by the computed level and damage, each empty when there is none.
  for (int n = 0; n < t.Count(); ++n) {
    const auto level = TechniqueLevel(w, catalogs_.Techniques, c, n);
    const auto damage = TechniqueDamage(w, catalogs_.Techniques, c, n);
    // limit, levelAdjust and powerAdjust are sent as JSON numbers, or as null when there is no
    // value.
    const auto limit = LevelAdjustmentLimit(catalogs_.Techniques, t[kTechName][n]);
    const auto la = numtext::ReadInt(t[kTechLevelAdjust][n]);
    const auto pa = numtext::ReadInt(t[kTechPowerAdjust][n]);
    rows.push_back({{"cells",
                     {U8(t[kTechName][n]), U8(t[kTechLevelCP][n]), U8(t[kTechPowerCP][n]), U8(t[kTechLocation][n]),
                      level ? numtext::FormatInt(*level) : std::string(), U8(damage.value_or(std::string()))}},
                    {"limit", limit ? json(*limit) : json(nullptr)},
                    {"levelAdjust", la ? json(*la) : json(nullptr)},
                    {"powerAdjust", pa ? json(*pa) : json(nullptr)}});
  }
  return rows;
}

void TWebEditor::ViewCheck(json& v, const TPanelTotals& totals) const {
  const TWrestler& w = record_;
  // The live check reads the grand total as the sheet shows it. (The
  // menu's check is asked for when chosen: the "menuCheck" query.)
  const check::LiveCheck live = check::RunLiveCheck(w, catalogs_.Techniques, totals.Grand, budget_);
  json findings = json::array();
  int n = 0;
  // Findings are numbered in the order RunLiveCheck returns them; the pre-increment makes the
  // first one number 1.
  for (const check::Finding& f : live.findings)
    findings.push_back({{"text", check::FindingListText(++n, f)}, {"tip", check::FindingTip(f)}});
  // kNoViolations is sent with every check, whether or not there are findings.
  v["check"] = {{"line", live.line},
                {"checked", live.checked},
                {"findings", findings},
                {"remainder", {{"text", live.remainder.text}, {"over", live.remainder.over}}},
                {"noViolations", check::kNoViolations}};
}

}  // namespace web
