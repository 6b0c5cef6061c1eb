// What must hold after every user action: the record is well formed, every
// total and derived value equals a fresh computation by the core, and the
// sheet shows the record.
#include <cstdio>
#include <sstream>

#include "RandomSession.h"
#include "app/TForm1.h"
#include "record/Attributes.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"

namespace randomsession {

namespace {

class Checker {
 public:
  // Holds the form and the record it shows for one check. The flag comes from the driver and
  // relaxes only the general-skill CP check, and only for skills whose catalog attribute column is
  // "1".
  Checker(TForm1& f, bool stSkillCostsMayLag) : f_(f), w_(*f.Wrestler), stSkillCostsMayLag_(stSkillCostsMayLag) {}

  // No section stops early, so one report lists every broken invariant. The order of calls only
  // sets the order of lines in the report; an empty string means every section held.
  std::string Run() {
    ParallelLists();
    PanelTotals();
    DerivedValues();
    Attributes();
    WrestlingSkills();
    GeneralSkills();
    Techniques();
    MandatoryAndTraits();
    return out_.str();
  }

 private:
  // Compares with == and, on a mismatch, streams both sides into the report as "what: shown but
  // expected expected", so both types must be printable with <<.
  template <class A, class B>
  void Same(const std::string& what, const A& shown, const B& expected) {
    if (!(shown == expected)) out_ << what << ": " << shown << " but expected " << expected << "\n";
  }
  // Compares the box's text as shown with the expected string. The control is named by its
  // objectName, so the report points at the exact box.
  void Box(ui::TEdit* box, const std::string& expected) {
    Same(box->objectName().toStdString(), box->Ascii(), expected);
  }

  // The record keeps traits, skills and techniques as parallel column lists. Later sections read
  // every column at the same row up to Count(), which assumes the columns have equal lengths, so a
  // length mismatch is reported here first.
  void ParallelLists() {
    if (!w_.GeneralTraits.Consistent()) out_ << "general-trait lists differ in length\n";
    if (!w_.GeneralSkills.Consistent()) out_ << "general-skill lists differ in length\n";
    for (int c = 0; c < rules::kTechniqueCategoryCount; ++c)
      if (!w_.Techniques[c].Consistent()) out_ << "technique lists of category " << c << " differ in length\n";
  }

  // Each CP box equals its panel total computed from the record, and the
  // grand total the sum of the boxes, held in single precision.
  void PanelTotals() {
    Box(f_.Edit15, numtext::FormatInt(AttributeCPTotal(w_)));
    Box(f_.Edit27, numtext::FormatInt(MandatoryTraitCost(w_)));
    Box(f_.Edit29, numtext::FormatInt(GeneralTraitCost(w_)));
    Box(f_.Edit35, "-5");
    Box(f_.Edit48, numtext::FormatOneDecimal(WrestlingSkillTotal(w_)));
    Box(f_.Edit50, numtext::FormatOneDecimal(GeneralSkillTotal(w_)));
    Box(f_.Edit53, numtext::FormatOneDecimal(TechniqueTotal(w_)));
    // The grand total is summed from the box texts as shown, not from the record. The sum is
    // rounded back to float after each addition. A box that does not parse adds -1e9, so the grand
    // total comes out far off and Edit54 is reported.
    float sum = 0.0f;
    for (ui::TEdit* box : {f_.Edit15, f_.Edit27, f_.Edit29, f_.Edit35, f_.Edit48, f_.Edit50, f_.Edit53})
      sum = static_cast<float>(static_cast<double>(sum) + numtext::ParseFloat(box->Ascii()).value_or(-1e9));
    Box(f_.Edit54, numtext::FormatOneDecimal(sum));
  }

  // The derived values equal a fresh computation on a copy of the record.
  void DerivedValues() {
    // Recomputes on a copy, so the shown record stays untouched. A failed computation is reported,
    // but the comparisons below still run against whatever the copy holds.
    TWrestler fresh = w_;
    ComputeAttributeCosts(fresh);
    if (!ComputeSpeedAndMove(fresh).ok()) out_ << "speed and move cannot be computed\n";
    ComputeActiveDefences(fresh);
    if (!ComputeDamageResistance(fresh).ok()) out_ << "damage resistance cannot be computed\n";
    for (int i = 0; i < 4; ++i) Same("AttrCP[" + std::to_string(i) + "]", w_.AttrCP[i], fresh.AttrCP[i]);
    Same("BasicSpeed", w_.BasicSpeed, fresh.BasicSpeed);
    Same("Move", w_.Move, fresh.Move);
    Same("Dodge", w_.Dodge, fresh.Dodge);
    Same("Parry", w_.Parry, fresh.Parry);
    for (int i = 0; i < 3; ++i) Same("DR[" + std::to_string(i) + "]", w_.DR[i], fresh.DR[i]);
    // Bulk is checked straight from the weight, since none of the computations above sets it.
    Same("Bulk", w_.Bulk, BulkFromWeight(w_.Weight));
    // Wrestling-skill CP uses cost progression 1, with the skill's level and its default taken
    // from the record.
    for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
      Same("WrestlingSkillCP[" + std::to_string(i) + "]", w_.WrestlingSkillCP[i],
           SkillPointCost(1, w_.WrestlingSkillLevel[i], WrestlingSkillDefault(w_, i)));
  }

  void Attributes() {
    ui::TUpDown* spins[] = {f_.UpDown3, f_.UpDown4, f_.UpDown5, f_.UpDown6};
    ui::TEdit* cps[] = {f_.Edit11, f_.Edit12, f_.Edit13, f_.Edit14};
    for (int i = 0; i < 4; ++i) {
      // Each attribute is checked three ways: the spin position, the text of its associated box,
      // and its CP box. This way neither box can drift from the spin or from the record.
      Same(spins[i]->objectName().toStdString(), spins[i]->Position(), w_.Attr[i]);
      Box(spins[i]->Associate(), numtext::FormatInt(w_.Attr[i]));
      Box(cps[i], numtext::FormatInt(w_.AttrCP[i]));
    }
    Same("Label17", f_.Label17->text().toStdString(), ThrustDamageText(w_.Attr[rules::ST]));
    char speed[32];
    // Basic speed is shown with two decimals; for example, a BasicSpeed of 5.25 must read "5.25".
    std::snprintf(speed, sizeof speed, "%.2f", static_cast<double>(w_.BasicSpeed));
    Box(f_.Edit16, speed);
    Box(f_.Edit17, numtext::FormatInt(w_.Move));
    Box(f_.Edit19, numtext::FormatInt(w_.Dodge));
    Box(f_.Edit20, numtext::FormatInt(w_.Parry));
    Box(f_.Edit21, "");
    Box(f_.Edit22, numtext::FormatInt(w_.DR[0]));
    Box(f_.Edit23, numtext::FormatInt(w_.DR[1]));
    Box(f_.Edit24, numtext::FormatInt(w_.DR[2]));
  }

  void WrestlingSkills() {
    // The array is indexed by wrestling-skill index, not by control number; reordering it would
    // pair spins with the wrong skills.
    ui::TUpDown* spins[] = {f_.UpDown13, f_.UpDown11, f_.UpDown12, f_.UpDown10, f_.UpDown9,  f_.UpDown14,
                            f_.UpDown15, f_.UpDown16, f_.UpDown19, f_.UpDown17, f_.UpDown20, f_.UpDown18};
    for (int i = 0; i < rules::kWrestlingSkillCount; ++i) {
      Same(spins[i]->objectName().toStdString(), spins[i]->Position(), w_.WrestlingSkillLevel[i]);
      Box(spins[i]->Associate(), numtext::FormatInt(w_.WrestlingSkillLevel[i]));
    }
  }

  void GeneralSkills() {
    const auto& s = w_.GeneralSkills;
    ui::TStringGrid* grid = f_.StringGrid2;
    // Every row is checked. Rows past the learned count must show an empty name, and their other
    // cells are not checked.
    if (grid->RowCount() < s.Count()) out_ << "StringGrid2 cannot show every learned skill\n";
    for (int row = 0; row < grid->RowCount(); ++row) {
      const bool learned = row < s.Count();
      Same("StringGrid2 name " + std::to_string(row), grid->Cell(0, row), learned ? s[0][row] : std::string());
      if (!learned) continue;
      // The level and CP cells show the record's text with an "LV" or "CP" suffix.
      Same("StringGrid2 level " + std::to_string(row), grid->Cell(1, row), s[1][row] + "LV");
      Same("StringGrid2 CP " + std::to_string(row), grid->Cell(2, row), s[2][row] + "CP");
      // A name missing from the catalog gives -1, which leaves the progression and the default
      // empty, so the CP recomputation below is skipped for that row.
      const int entry = f_.SkillCatalog.IndexOfName(s[0][row]);
      auto progression = entry >= 0 ? numtext::ParseInt(f_.SkillCatalog.At(entry, skill::CostProgression)) : std::nullopt;
      auto d = entry >= 0 ? GeneralSkillDefault(w_, f_.SkillCatalog, entry) : std::nullopt;
      auto level = numtext::ParseInt(s[1][row]);
      // An ST moved by the weight leaves the ST-based skills' levels and
      // CP as they were (only the ST spin shifts them).
      const bool lags = stSkillCostsMayLag_ && entry >= 0 && f_.SkillCatalog.At(entry, skill::Attribute) == "1";
      // Level 0 and levels under the default are left by the step rule
      // (0.0 after a step down, 0.5 when the default itself is 0) or by an
      // attribute shift of such a skill; their CP follows that history, not
      // the level alone.
      const bool historyPriced = level && d && (*level == 0 || *level < *d);
      // The CP is recomputed only when the progression, the default and the level all parse and
      // neither exception above applies. Otherwise only the text columns are compared.
      if (progression && d && level && !lags && !historyPriced)
        Same("general skill CP " + std::to_string(row), s[2][row],
             numtext::FormatOneDecimal(SkillPointCost(*progression, *level, *d)));
    }
  }

  void Techniques() {
    for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
      const auto& t = w_.Techniques[c];
      // Each technique category takes its bound from the wrestling skill that kSkillOfCategory
      // assigns to it.
      const int skillLevel = w_.WrestlingSkillLevel[rules::kSkillOfCategory[static_cast<size_t>(c)]];
      // Starting at INT32_MIN lets the first entry pass. Equal required levels in a row are
      // allowed, so the list must be non-decreasing.
      int previous = INT32_MIN;
      for (int n = 0; n < t.Count(); ++n) {
        const std::string at = "technique " + std::to_string(c) + "/" + std::to_string(n);
        auto required = numtext::ParseInt(t[kTechRequiredLevel][n]);
        if (!required) {
          out_ << at << ": required level is not a number\n";
          // An unparsable row is reported and skipped, and previous keeps the last good value.
          continue;
        }
        if (*required < previous) out_ << at << ": out of order by required level\n";
        previous = *required;
        // A skill set back to 0 keeps its techniques; a learned one prunes.
        if (skillLevel != 0 && *required > skillLevel) out_ << at << ": required level above the skill's\n";
        // IndexOf finds the first entry with the name, so a later duplicate returns an index
        // smaller than n.
        if (t[kTechName].IndexOf(t[kTechName][n]) != n) out_ << at << ": learned twice\n";
        auto a = numtext::ParseInt(t[kTechLevelAdjust][n]);
        auto p = numtext::ParseInt(t[kTechPowerAdjust][n]);
        // The CP texts are checked only when the adjustment parses. Level CP is formatted with one
        // decimal, power CP as an integer.
        if (a) Same(at + " level CP", t[kTechLevelCP][n], numtext::FormatOneDecimal(LevelAdjustmentCost(*a)));
        if (p) Same(at + " power CP", t[kTechPowerCP][n], numtext::FormatInt(PowerAdjustmentCost(*p)));
      }
    }
    // StringGrid3 shows only the category chosen in ComboBox2, mapped through CategoryOfListIndex.
    // With no valid choice (for example -1), the grid check is skipped.
    const int position = f_.ComboBox2->ItemIndex();
    if (position < 0 || position >= rules::kTechniqueCategoryCount) return;
    const int c = f_.CategoryOfListIndex[position];
    const auto& t = w_.Techniques[c];
    ui::TStringGrid* grid = f_.StringGrid3;
    // Row 0 is the header, so technique n sits in row n+1, and the grid needs at least Count()+1
    // rows.
    if (grid->RowCount() - 1 < t.Count()) out_ << "StringGrid3 cannot show every learned technique\n";
    for (int n = 0; n + 1 < grid->RowCount(); ++n) {
      const bool learned = n < t.Count();
      const std::string at = "StringGrid3 row " + std::to_string(n + 1);
      Same(at + " name", grid->Cell(0, n + 1), learned ? t[kTechName][n] : std::string());
      if (!learned) continue;
      // When the level or damage cannot be computed, the cell must be empty.
      auto level = TechniqueLevel(w_, f_.TechniqueCatalog, c, n);
      Same(at + " level", grid->Cell(4, n + 1), level ? numtext::FormatInt(*level) : std::string());
      Same(at + " damage", grid->Cell(5, n + 1),
           TechniqueDamage(w_, f_.TechniqueCatalog, c, n).value_or(std::string()));
      // The CP cells are compared with the record's text, since that text was checked against the
      // formulas above.
      Same(at + " level CP", grid->Cell(1, n + 1), t[kTechLevelCP][n]);
      Same(at + " power CP", grid->Cell(2, n + 1), t[kTechPowerCP][n]);
    }
  }

  void MandatoryAndTraits() {
    Same("UpDown1", f_.UpDown1->Position(), w_.Height);
    Same("UpDown2", f_.UpDown2->Position(), w_.Weight);
    Box(f_.Edit26, numtext::FormatInt(w_.Bulk));
    ui::TCheckBox* boxes[] = {f_.CheckBox1, f_.CheckBox2, f_.CheckBox3, f_.CheckBox4,
                              f_.CheckBox5, f_.CheckBox6, f_.CheckBox7};
    // The seven style boxes map by index onto Styles.
    for (int i = 0; i < 7; ++i) Same(boxes[i]->objectName().toStdString(), boxes[i]->isChecked(), w_.Styles[i]);
    Same("RadioGroup1", f_.RadioGroup1->ItemIndex(), w_.MartialArtKind);
    Same("UpDown7", f_.UpDown7->Position(), w_.Prestige);
    Same("ComboBox1", f_.ComboBox1->ItemIndex(), w_.PromotionSize);
    const auto& traits = w_.GeneralTraits;
    // Only the trait names are compared; the other trait columns are not checked against the grid.
    for (int row = 0; row < f_.StringGrid1->RowCount(); ++row)
      Same("StringGrid1 name " + std::to_string(row), f_.StringGrid1->Cell(0, row),
           row < traits.Count() ? traits[0][row] : std::string());
  }

  TForm1& f_;
  const TWrestler& w_;
  const bool stSkillCostsMayLag_;
  std::ostringstream out_;
};

}  // namespace

// unexpected_ is moved out and then cleared, so each unrequested modal window is reported once, at
// the first check after it. Its lines come before the checker's lines.
std::string Driver::CheckInvariants() {
  std::string problems = std::move(unexpected_);
  unexpected_.clear();
  return problems + Checker(*form_, stMovedByWeight_).Run();
}

}  // namespace randomsession
