/*
 * Renders a record as plain UTF-8 text in a fixed order of sections: personal data and background,
 * attributes with derived values, mandatory and general traits with notes and quirks, wrestling
 * and general skills, learned techniques, and CP totals. Each section writer appends to one shared
 * stream. Record text, held in code page 932, passes through OneLineUtf8, so a stray line break
 * inside a field cannot split an output line. The overload with two extra lists lets the caller
 * print memo contents that the record does not hold yet.
 */
#include "io/TextStatblock.h"

#include <sstream>

#include "io/TablePiece.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "record/Techniques.h"
#include "record/Totals.h"

namespace {

using piece::OneLineUtf8;

// Each background line becomes one indented line, empty ones included; an empty list leaves the
// 【背景】 heading with nothing under it.
void Personal(std::ostream& o, const TWrestler& w, const TStringList& background) {
  o << "リングネーム: " << OneLineUtf8(w.RingName) << "\n本名: " << OneLineUtf8(w.RealName)
    << "\nキャッチコピー: " << OneLineUtf8(w.CatchCopy) << "\n所属団体: " << OneLineUtf8(w.Promotion)
    << "\n出身地: " << OneLineUtf8(w.Birthplace) << "\n身長/体重: " << w.Height << " cm / " << w.Weight << " kg\n";
  o << "\n【背景】\n";
  for (const auto& l : background) o << "  " << OneLineUtf8(l) << "\n";
}

void Attributes(std::ostream& o, const TWrestler& w) {
  o << "\n【能力値】\n";
  // The loop relies on Attr and AttrCP following rules::Attribute order, so index 0 is ST and
  // index 3 is HT.
  const char* attrs[4] = {"ST", "DX", "IQ", "HT"};
  for (int i = 0; i < 4; ++i) o << "  " << attrs[i] << " " << w.Attr[i] << " (" << w.AttrCP[i] << " CP)\n";
  // HP comes from HT and FP from ST, the same pairing the Udonarium piece uses for its gauges.
  o << "基本致傷力: " << piece::ThrustDamage(w) << "\n基本移動力: " << piece::BasicSpeedText(w) << "  移動力: " << w.Move
    << "\nよけ/受け: " << w.Dodge << " / " << w.Parry << "\n防護点（基本/通常/関節技）: " << w.DR[0] << " / " << w.DR[1]
    << " / " << w.DR[2] << "\nHP " << w.Attr[rules::HT] << " / FP " << w.Attr[rules::ST] << "\n";
}

void Traits(std::ostream& o, const TWrestler& w, const TStringList& traitNotes) {
  o << "\n【必須特徴】\n  スタイル:";
  const auto styles = piece::StyleTexts(w);
  for (const auto& s : styles) o << " " << s;
  if (styles.empty()) o << " なし";
  o << "\n  威厳レベル: " << w.Prestige << "\n  団体規模: "
    << (w.PromotionSize >= 0 && w.PromotionSize <= 5 ? piece::kPromotionSizeNames[w.PromotionSize] : "")
    << "\n  加減: " << w.Adjustment << " CP\n  巨体レベル: " << w.Bulk << "\n";
  o << "\n【一般特徴】\n";
  const auto& traits = w.GeneralTraits;
  // The table is indexed column first: column 0 is the name, 1 the level, 2 the CP. An empty level
  // leaves out the " LV" part, so a trait without levels reads "name (CP CP)".
  for (int i = 0; i < traits.Count(); ++i) {
    o << "  " << OneLineUtf8(traits[0][i]);
    if (!traits[1][i].empty()) o << " " << OneLineUtf8(traits[1][i]) << " LV";
    o << " (" << OneLineUtf8(traits[2][i]) << " CP)\n";
  }
  o << "\n【特徴備考】\n";
  for (const auto& l : traitNotes) o << "  " << OneLineUtf8(l) << "\n";
  o << "\n【癖】\n";
  // Empty quirk slots are skipped, unlike background and note lines.
  for (const auto& q : w.Quirks)
    if (!q.empty()) o << "  " << OneLineUtf8(q) << "\n";
}

void Skills(std::ostream& o, const TWrestler& w) {
  o << "\n【プロレス技能】\n";
  // Only skills with a nonzero level are listed. CP is printed with one decimal, so 4 becomes
  // "4.0" and 2.5 stays "2.5".
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (w.WrestlingSkillLevel[i] != 0)
      o << "  " << piece::kWrestlingSkillNames[i] << " " << w.WrestlingSkillLevel[i] << " LV ("
        << numtext::FormatOneDecimal(w.WrestlingSkillCP[i]) << " CP)\n";
  o << "\n【一般技能】\n";
  const auto& skills = w.GeneralSkills;
  for (int i = 0; i < skills.Count(); ++i)
    o << "  " << OneLineUtf8(skills[0][i]) << " " << OneLineUtf8(skills[1][i]) << " LV (" << OneLineUtf8(skills[2][i])
      << " CP)\n";
}

void Techniques(std::ostream& o, const TWrestler& w, const TCatalog& techniques) {
  o << "\n【修得技】\n";
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    for (int n = 0; n < t.Count(); ++n) {
      // Either value can be missing when it cannot be computed; the line then shows "?" in its
      // place rather than dropping the technique.
      const auto level = TechniqueLevel(w, techniques, c, n);
      const auto damage = TechniqueDamage(w, techniques, c, n);
      o << "  [" << piece::kCategoryNames[c] << "] " << OneLineUtf8(t[kTechName][n]) << "  レベル "
        << (level ? std::to_string(*level) : "?") << "  威力 " << (damage ? *damage : "?") << "  ("
        << OneLineUtf8(t[kTechLevelCP][n]) << "/" << OneLineUtf8(t[kTechPowerCP][n]) << " CP)  "
        << OneLineUtf8(t[kTechLocation][n]) << "\n";
    }
  }
}

void Totals(std::ostream& o, const TWrestler& w) {
  // The totals are computed afresh from the record, not read from the window.
  const TPanelTotals totals = ComputePanelTotals(w);
  o << "\n【CP】\n  能力値 " << totals.Attributes << "\n  必須特徴 " << totals.MandatoryTraits << "\n  一般特徴 "
    << totals.GeneralTraits << "\n  癖 " << totals.Quirks << "\n  プロレス技能 " << totals.WrestlingSkills
    << "\n  一般技能 " << totals.GeneralSkills << "\n  修得技 " << totals.Techniques << "\n  総計 " << totals.Grand << "\n";
}

}  // namespace

std::string TextStatblock(const TWrestler& w, const TCatalog& techniques) {
  // Prints the background and trait notes that the record itself holds.
  return TextStatblock(w, techniques, w.Background, w.TraitNotes);
}

std::string TextStatblock(const TWrestler& w, const TCatalog& techniques, const TStringList& background,
                          const TStringList& traitNotes) {
  std::ostringstream o;
  Personal(o, w, background);
  Attributes(o, w);
  Traits(o, w, traitNotes);
  Skills(o, w);
  Techniques(o, w, techniques);
  Totals(o, w);
  return o.str();
}
