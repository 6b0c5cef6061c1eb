/*
 * Renders an opened character in two forms: a labelled UTF-8 text summary and a JSON document.
 * Both read the same record fields, convert every Shift-JIS string with U, and ask TechniqueLevel
 * and TechniqueDamage for each learned technique's computed values. Both end with the seven panel
 * totals from ComputePanelTotals. Enumerated values are turned into Japanese labels through fixed
 * name tables, and indices outside a table's range print as empty or are skipped.
 */
#include "cli/CliOutput.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "record/Techniques.h"
#include "record/Totals.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/Sjis.h"

namespace {

// Every text field of the record is held as Shift-JIS bytes; output is UTF-8, and undecodable
// bytes do not stop the conversion.
std::string U(const std::string& sjisBytes) { return sjis::ToUtf8Lossy(sjisBytes); }

// ThrustDamageText is asked only for ST 0 to 20; any other ST gives an empty string rather than a
// table lookup.
std::string Thrust(const TWrestler& w) {
  const int st = w.Attr[rules::ST];
  return st >= 0 && st <= 20 ? ThrustDamageText(st) : std::string();
}

// Always two decimals, for example 5.25f prints as "5.25" and 6.0f as "6.00".
std::string Speed(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// The tables are indexed by the record's own indices, so their order must match the rules' order:
// skill i, category c, style i, kind and promotion size.
const char* const kSkillNames[12] = {"プロレス／型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技",
                                     "プロレス打撃技", "プロレス受身",   "邪道戦闘",         "格闘",
                                     "ボクシング",     "空手",           "レスリング",       "柔道"};
const char* const kCategoryNames[10] = {"打撃技", "投げ技",       "関節技", "空中殺法",     "格闘技",
                                        "ボクシング技", "空手技", "レスリング技", "柔道技", "邪道技"};
const char* const kStyleNames[7] = {"スタンダード", "投げ技", "打撃技", "関節技", "空中殺法", "ヒール", "格闘技"};
const char* const kKindNames[5] = {"格闘", "ボクシング", "空手", "レスリング", "柔道"};
const char* const kPromotionNames[6] = {"超弱小団体", "弱小団体", "中規模団体", "大団体", "巨大団体", "フリー"};

}  // namespace

std::string SummaryText(const TWrestler& w, const TCatalog& techniques) {
  std::ostringstream o;
  o << "リングネーム: " << U(w.RingName) << "\n本名: " << U(w.RealName) << "\nキャッチコピー: " << U(w.CatchCopy)
    << "\n所属団体: " << U(w.Promotion) << "\n出身地: " << U(w.Birthplace) << "\n身長/体重: " << w.Height << " cm / "
    << w.Weight << " kg\n背景:\n";
  for (const auto& l : w.Background) o << "  " << U(l) << "\n";

  o << "能力値:\n";
  const char* attrs[4] = {"ST", "DX", "IQ", "HT"};
  for (int i = 0; i < 4; ++i) o << "  " << attrs[i] << " " << w.Attr[i] << " (" << w.AttrCP[i] << " CP)\n";
  o << "基本致傷力: " << Thrust(w) << "\n基本移動力: " << Speed(w.BasicSpeed) << "  移動力: " << w.Move
    << "\nよけ/受け: " << w.Dodge << " / " << w.Parry << "\n防護点（基本/通常/関節技）: " << w.DR[0] << " / " << w.DR[1]
    << " / " << w.DR[2] << "\n";

  o << "必須特徴:\n  スタイル:";
  bool any = false;
  // Only the styles that are set are listed. Style 6 also shows the martial-art kind when
  // MartialArtKind is 0 to 4.
  for (int i = 0; i < 7; ++i)
    if (w.Styles[i]) {
      o << " " << kStyleNames[i];
      if (i == 6 && w.MartialArtKind >= 0 && w.MartialArtKind <= 4) o << "（" << kKindNames[w.MartialArtKind] << "）";
      any = true;
    }
  // No style set prints " なし" so the line is never left bare.
  if (!any) o << " なし";
  o << "\n  威厳レベル: " << w.Prestige << "\n  団体規模: "
    << (w.PromotionSize >= 0 && w.PromotionSize <= 5 ? kPromotionNames[w.PromotionSize] : "") << "\n  加減: " << w.Adjustment
    << " CP\n  巨体レベル: " << w.Bulk << "\n";

  o << "一般特徴:\n";
  const auto& traits = w.GeneralTraits;
  // The trait list is read column-wise: column 0 name, 1 level, 2 CP. An empty level omits the
  // "LV" part.
  for (int i = 0; i < traits.Count(); ++i) {
    o << "  " << U(traits[0][i]);
    if (!traits[1][i].empty()) o << " " << U(traits[1][i]) << " LV";
    o << " (" << U(traits[2][i]) << " CP)\n";
  }
  o << "特徴備考:\n";
  for (const auto& l : w.TraitNotes) o << "  " << U(l) << "\n";
  o << "癖:\n";
  for (const auto& q : w.Quirks) o << "  " << U(q) << "\n";

  o << "プロレス技能:\n";
  // Wrestling skills at level 0 are left out of the text.
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (w.WrestlingSkillLevel[i] != 0)
      o << "  " << kSkillNames[i] << " " << w.WrestlingSkillLevel[i] << " LV ("
        << numtext::FormatOneDecimal(w.WrestlingSkillCP[i]) << " CP)\n";
  o << "一般技能:\n";
  const auto& skills = w.GeneralSkills;
  for (int i = 0; i < skills.Count(); ++i)
    o << "  " << U(skills[0][i]) << " " << U(skills[1][i]) << " LV (" << U(skills[2][i]) << " CP)\n";

  o << "修得技:\n";
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    for (int n = 0; n < t.Count(); ++n) {
      // Level and damage are optional; when either cannot be computed, "?" is printed in its
      // place.
      const auto level = TechniqueLevel(w, techniques, c, n);
      const auto damage = TechniqueDamage(w, techniques, c, n);
      o << "  [" << kCategoryNames[c] << "] " << U(t[kTechName][n]) << "  レベル " << (level ? std::to_string(*level) : "?")
        << "  威力 " << (damage ? *damage : "?") << "  (" << U(t[kTechLevelCP][n]) << "/" << U(t[kTechPowerCP][n])
        << " CP)  " << U(t[kTechLocation][n]) << "\n";
    }
  }

  const TPanelTotals totals = ComputePanelTotals(w);
  o << "CP:\n  能力値 " << totals.Attributes << "\n  必須特徴 " << totals.MandatoryTraits << "\n  一般特徴 "
    << totals.GeneralTraits << "\n  癖 " << totals.Quirks << "\n  プロレス技能 " << totals.WrestlingSkills
    << "\n  一般技能 " << totals.GeneralSkills << "\n  修得技 " << totals.Techniques << "\n  総計 " << totals.Grand << "\n";
  return o.str();
}

// The JSON keeps one key per record field, with the same raw numbers. Computed technique values
// are added, and the totals are given as text.
std::string JsonText(const TWrestler& w, const TCatalog& techniques) {
  using nlohmann::json;
  auto lines = [](const TStringList& l) {
    json a = json::array();
    for (const auto& s : l) a.push_back(U(s));
    return a;
  };
  json j;
  j["RingName"] = U(w.RingName);
  j["RealName"] = U(w.RealName);
  j["CatchCopy"] = U(w.CatchCopy);
  j["Promotion"] = U(w.Promotion);
  j["Birthplace"] = U(w.Birthplace);
  j["Height"] = w.Height;
  j["Weight"] = w.Weight;
  j["Background"] = lines(w.Background);
  j["Attr"] = w.Attr;
  j["AttrCP"] = w.AttrCP;
  // The float is widened to double first, so the JSON number is the exact float value.
  j["BasicSpeed"] = static_cast<double>(w.BasicSpeed);
  j["Move"] = w.Move;
  j["Dodge"] = w.Dodge;
  j["Parry"] = w.Parry;
  j["DR"] = w.DR;
  j["Styles"] = w.Styles;
  j["MartialArtKind"] = w.MartialArtKind;
  j["Prestige"] = w.Prestige;
  j["PromotionSize"] = w.PromotionSize;
  j["Adjustment"] = w.Adjustment;
  j["Bulk"] = w.Bulk;
  json traits = json::array();
  for (int i = 0; i < w.GeneralTraits.Count(); ++i)
    traits.push_back({{"Name", U(w.GeneralTraits[0][i])}, {"Level", U(w.GeneralTraits[1][i])}, {"CP", U(w.GeneralTraits[2][i])}});
  j["GeneralTraits"] = traits;
  j["TraitNotes"] = lines(w.TraitNotes);
  json quirks = json::array();
  for (const auto& q : w.Quirks) quirks.push_back(U(q));
  j["Quirks"] = quirks;
  // The level array is stored as it stands, including level-0 entries, unlike the text summary.
  j["WrestlingSkillLevel"] = w.WrestlingSkillLevel;
  json skillCP = json::array();
  // Each CP float is widened to double, as BasicSpeed is.
  for (float cp : w.WrestlingSkillCP) skillCP.push_back(static_cast<double>(cp));
  j["WrestlingSkillCP"] = skillCP;
  json skills = json::array();
  for (int i = 0; i < w.GeneralSkills.Count(); ++i)
    skills.push_back({{"Name", U(w.GeneralSkills[0][i])}, {"Level", U(w.GeneralSkills[1][i])}, {"CP", U(w.GeneralSkills[2][i])}});
  j["GeneralSkills"] = skills;
  json categories = json::array();
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    json list = json::array();
    for (int n = 0; n < t.Count(); ++n) {
      const auto level = TechniqueLevel(w, techniques, c, n);
      const auto damage = TechniqueDamage(w, techniques, c, n);
      list.push_back({{"Name", U(t[kTechName][n])},
                      {"LevelCP", U(t[kTechLevelCP][n])},
                      {"PowerCP", U(t[kTechPowerCP][n])},
                      {"LevelAdjustment", U(t[kTechLevelAdjust][n])},
                      {"PowerAdjustment", U(t[kTechPowerAdjust][n])},
                      {"Location", U(t[kTechLocation][n])},
                      {"Prerequisites", U(t[kTechPrerequisites][n])},
                      {"RequiredLevel", U(t[kTechRequiredLevel][n])},
                      {"TechniqueLevel", level ? json(*level) : json(nullptr)},
                      {"TechniqueDamage", damage ? json(*damage) : json(nullptr)}});
    }
    // One inner array per category, in category order, empty when no technique is learned there.
    categories.push_back(list);
  }
  j["Techniques"] = categories;
  j["ThrustDamage"] = Thrust(w);
  const TPanelTotals totals = ComputePanelTotals(w);
  j["Totals"] = {{"Attributes", totals.Attributes},
                 {"MandatoryTraits", totals.MandatoryTraits},
                 {"GeneralTraits", totals.GeneralTraits},
                 {"Quirks", totals.Quirks},
                 {"WrestlingSkills", totals.WrestlingSkills},
                 {"GeneralSkills", totals.GeneralSkills},
                 {"Techniques", totals.Techniques},
                 {"Grand", totals.Grand}};
  // Two-space indentation and a final newline, so the output ends cleanly on a terminal.
  return j.dump(2) + "\n";
}
