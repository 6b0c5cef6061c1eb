/*
 * Builds the JSON export of a character, as one object filled field by field. Record texts are
 * turned from Shift-JIS into UTF-8 with the lossy decoder. The record's number texts become
 * numbers, or null where they do not parse. Values the record does not store are derived as the
 * export runs: technique level and damage from the catalog, the panel totals, and the thrust
 * damage. The small helpers above each build one value or array, and CharacterJson puts them under
 * their keys.
 */
#include "io/CharacterJson.h"

#include <nlohmann/json.hpp>

#include "io/TablePiece.h"
#include "model/NumberText.h"
#include "model/Sjis.h"
#include "model/RuleTables.h"
#include "record/Techniques.h"
#include "record/Totals.h"

namespace {

using nlohmann::json;

// Record text; lines of the memos keep their characters.
json U(const std::string& bytes) { return sjis::ToUtf8Lossy(bytes); }

// A number text of the record or a total box; null when it is not one
// (a damaged file), or for an empty level text (a trait without levels).
json Number(const std::string& text) {
  // An empty or damaged text gives null rather than 0, so a reader can tell a missing value from a
  // real zero.
  if (const auto v = numtext::ParseFloat(text)) return *v;
  return nullptr;
}
json Integer(const std::string& text) {
  if (const auto v = numtext::ParseInt(text)) return *v;
  return nullptr;
}

json Lines(const TStringList& list) {
  json a = json::array();
  for (const auto& s : list) a.push_back(U(s));
  return a;
}

// An index outside 0 to count-1 gives null instead of reading past the names table. For example,
// PromotionSize 6 with count 6 is null.
json Named(int32_t index, const char* const* names, int count) {
  return index >= 0 && index < count ? json(names[index]) : json(nullptr);
}

json Techniques(const TWrestler& w, const TCatalog& techniques) {
  json categories = json::array();
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    json list = json::array();
    for (int n = 0; n < t.Count(); ++n) {
      // Both are derived from the record and the catalog for category c, row n. When either has no
      // value, null is stored in its place.
      const auto level = TechniqueLevel(w, techniques, c, n);
      const auto damage = TechniqueDamage(w, techniques, c, n);
      list.push_back({{"Name", U(t[kTechName][n])},
                      {"LevelCP", Number(t[kTechLevelCP][n])},
                      {"PowerCP", Number(t[kTechPowerCP][n])},
                      {"LevelAdjustment", Integer(t[kTechLevelAdjust][n])},
                      {"PowerAdjustment", Integer(t[kTechPowerAdjust][n])},
                      {"Location", U(t[kTechLocation][n])},
                      {"Prerequisites", U(t[kTechPrerequisites][n])},
                      {"RequiredLevel", Integer(t[kTechRequiredLevel][n])},
                      {"TechniqueLevel", level ? json(*level) : json(nullptr)},
                      {"TechniqueDamage", damage ? json(*damage) : json(nullptr)}});
    }
    // There is one array per category, always kTechniqueCategoryCount of them, even when a
    // category is empty.
    categories.push_back(list);
  }
  return categories;
}

// Returns the wrestling-skill array and fills `general` through the reference, so the caller
// stores the two under separate keys.
json Skills(const TWrestler& w, json& general) {
  json wrestling = json::array();
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    wrestling.push_back({{"Name", piece::kWrestlingSkillNames[i]},
                         {"Level", w.WrestlingSkillLevel[i]},
                         {"CP", Number(numtext::FormatOneDecimal(w.WrestlingSkillCP[i]))}});
  general = json::array();
  const auto& s = w.GeneralSkills;
  for (int i = 0; i < s.Count(); ++i)
    general.push_back({{"Name", U(s[0][i])}, {"Level", Integer(s[1][i])}, {"CP", Number(s[2][i])}});
  return wrestling;
}

json Totals(const TWrestler& w) {
  // The totals are summed again from the record on each export. Each panel's total text becomes a
  // number, or null.
  const TPanelTotals t = ComputePanelTotals(w);
  return {{"Attributes", Number(t.Attributes)},   {"MandatoryTraits", Number(t.MandatoryTraits)},
          {"GeneralTraits", Number(t.GeneralTraits)}, {"Quirks", Number(t.Quirks)},
          {"WrestlingSkills", Number(t.WrestlingSkills)}, {"GeneralSkills", Number(t.GeneralSkills)},
          {"Techniques", Number(t.Techniques)},   {"Grand", Number(t.Grand)}};
}

}  // namespace

std::string CharacterJson(const TWrestler& w, const TCatalog& techniques) {
  json j;
  j["Format"] = "montegura-character";
  j["FormatVersion"] = kCharacterJsonVersion;
  j["RingName"] = U(w.RingName);
  j["RealName"] = U(w.RealName);
  j["CatchCopy"] = U(w.CatchCopy);
  j["Promotion"] = U(w.Promotion);
  j["Birthplace"] = U(w.Birthplace);
  j["Height"] = w.Height;
  j["Weight"] = w.Weight;
  j["Background"] = Lines(w.Background);
  j["Attr"] = w.Attr;
  j["AttrCP"] = w.AttrCP;
  j["BasicSpeed"] = static_cast<double>(w.BasicSpeed);  // the record's value, not the shown text
  j["Move"] = w.Move;
  j["Dodge"] = w.Dodge;
  j["Parry"] = w.Parry;
  j["DR"] = w.DR;
  // Hit points equal HT and fatigue points equal ST, as in the CCFOLIA piece.
  j["HP"] = w.Attr[rules::HT];
  j["FP"] = w.Attr[rules::ST];
  j["ThrustDamage"] = piece::ThrustDamage(w);
  j["Styles"] = json::array();
  // Only the names of the set flags are listed. With no flag set, the array stays empty.
  for (int i = 0; i < 7; ++i)
    if (w.Styles[i]) j["Styles"].push_back(piece::kStyleNames[i]);
  // The kind is named only when style 6 is set; otherwise it is null whatever the record holds.
  j["MartialArtKind"] = w.Styles[6] ? Named(w.MartialArtKind, piece::kMartialArtKindNames, 5) : json(nullptr);
  j["Prestige"] = w.Prestige;
  j["PromotionSize"] = Named(w.PromotionSize, piece::kPromotionSizeNames, 6);
  j["Adjustment"] = w.Adjustment;
  j["Bulk"] = w.Bulk;
  json traits = json::array();
  for (int i = 0; i < w.GeneralTraits.Count(); ++i)
    traits.push_back({{"Name", U(w.GeneralTraits[0][i])},
                      {"Level", Integer(w.GeneralTraits[1][i])},
                      {"CP", Number(w.GeneralTraits[2][i])}});
  j["GeneralTraits"] = traits;
  j["TraitNotes"] = Lines(w.TraitNotes);
  json quirks = json::array();
  for (const auto& q : w.Quirks) quirks.push_back(U(q));
  j["Quirks"] = quirks;
  j["WrestlingSkillLevel"] = w.WrestlingSkillLevel;
  json skillCP = json::array();
  // The CP goes through its one-decimal text and back, so the export holds the value the character
  // file would write rather than the float's full digits.
  for (float cp : w.WrestlingSkillCP) skillCP.push_back(Number(numtext::FormatOneDecimal(cp)));
  j["WrestlingSkillCP"] = skillCP;
  json general;
  j["WrestlingSkills"] = Skills(w, general);
  j["GeneralSkills"] = general;
  j["TechniqueCategories"] = piece::kCategoryNames;
  j["Techniques"] = Techniques(w, techniques);
  j["Totals"] = Totals(w);
  // The replace handler keeps a dump from throwing on invalid bytes. The added line feed ends the
  // text with a newline.
  return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
