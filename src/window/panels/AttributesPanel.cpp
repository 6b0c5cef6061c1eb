// The attributes group: the four attribute spins and the move display.
//
// A step of an attribute spin stores the attribute and its CP, then runs
// the cascade that attribute drives, in this order:
//   ST  damage text, technique list, ST-based general skills, weight fit;
//   DX  DX-based general skills, speed and move, every learned wrestling
//       skill (which may drop techniques), their levels, technique list;
//   IQ  IQ-based general skills;
//   HT  HT-based general skills, then speed and move (a learned Running
//       skill under HT brings its new level into the speed).
// Its refreshes show the attributes and what they derive: speed and move,
// the active defences and the damage resistance.
#include <cstdio>
#include <string>

#include "app/TForm1.h"
#include "record/Attributes.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"

namespace {

std::string FormatTwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

int Delta(ui::UpDownButton button) { return button == ui::UpDownButton::Up ? 1 : -1; }

void ShowAttributeTotal(TForm1& f) { f.Edit15->SetAscii(numtext::FormatInt(AttributeCPTotal(*f.Wrestler))); }

// Attr[i] from the spin and its CP from the window's cost table; the CP box
// and the attribute total show them. The spin keeps 4..20; a position out
// of the table (never from a user step) leaves the record alone.
bool SetAttributeFromSpin(TForm1& f, ui::TUpDown* spin, ui::TEdit* cpEdit, int i) {
  const int value = spin->Position();
  if (value < 0 || value > 20) return false;
  f.Wrestler->Attr[i] = value;
  f.Wrestler->AttrCP[i] = f.AttributeCostTable[value];
  cpEdit->SetAscii(numtext::FormatInt(f.Wrestler->AttrCP[i]));
  ShowAttributeTotal(f);
  return true;
}

// The value edit lost the focus: the record takes the spin's value again.
void ResyncAttribute(TForm1& f, ui::TUpDown* spin, ui::TEdit* valueEdit, ui::TEdit* cpEdit, int i) {
  if (!SetAttributeFromSpin(f, spin, cpEdit, i)) return;
  valueEdit->SetAscii(numtext::FormatInt(f.Wrestler->Attr[i]));
}

void ShowSelectedTechniqueList(TForm1& f) {
  const int item = f.ComboBox2->ItemIndex();
  if (item >= 0 && item < rules::kTechniqueCategoryCount) f.ShowTechniqueList(f.CategoryOfListIndex[item]);
}

// General skills under `attribute` follow the step; false when a damaged
// level stopped the shift (its message has been shown).
bool ShiftGeneralSkills(TForm1& f, int delta, int attribute) {
  const bool stopped = f.Failed(ShiftSkillLevels(*f.Wrestler, f.SkillCatalog, delta, attribute));
  f.ShowGeneralSkills();
  return !stopped;
}

bool ShowNewSpeedAndMove(TForm1& f) {
  if (f.Failed(ComputeSpeedAndMove(*f.Wrestler))) return false;
  f.ShowSpeedAndMove();  // a new move re-derives the active defences
  return true;
}

}  // namespace

void TForm1::UpDown3Click(ui::UpDownButton button) {
  if (!SetAttributeFromSpin(*this, UpDown3, Edit11, rules::ST)) return;
  Label17->SetAscii(ThrustDamageText(Wrestler->Attr[rules::ST], ThrustDice, ThrustAdds));
  ShowSelectedTechniqueList(*this);  // technique damage follows ST
  if (!ShiftGeneralSkills(*this, Delta(button), 1)) return;
  FitWeightToStrengthAndShow();
}

void TForm1::UpDown4Click(ui::UpDownButton button) {
  const int delta = Delta(button);
  if (!SetAttributeFromSpin(*this, UpDown4, Edit12, rules::DX)) return;
  if (!ShiftGeneralSkills(*this, delta, 2)) return;
  if (!ShowNewSpeedAndMove(*this)) return;
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (Failed(ShiftWrestlingSkill(*Wrestler, delta, i))) break;
  ShowWrestlingSkillLevels();  // the shown levels re-derive parry and DR
  ShowSelectedTechniqueList(*this);
}

void TForm1::UpDown5Click(ui::UpDownButton button) {
  if (!SetAttributeFromSpin(*this, UpDown5, Edit13, rules::IQ)) return;
  ShiftGeneralSkills(*this, Delta(button), 3);
}

void TForm1::UpDown6Click(ui::UpDownButton button) {
  if (!SetAttributeFromSpin(*this, UpDown6, Edit14, rules::HT)) return;
  if (!ShiftGeneralSkills(*this, Delta(button), 4)) return;
  ShowNewSpeedAndMove(*this);
}

void TForm1::Edit7Exit() { ResyncAttribute(*this, UpDown3, Edit7, Edit11, rules::ST); }
void TForm1::Edit8Exit() { ResyncAttribute(*this, UpDown4, Edit8, Edit12, rules::DX); }
void TForm1::Edit9Exit() { ResyncAttribute(*this, UpDown5, Edit9, Edit13, rules::IQ); }
void TForm1::Edit10Exit() { ResyncAttribute(*this, UpDown6, Edit10, Edit14, rules::HT); }

// A new move (from any refresh) re-derives dodge and parry.
void TForm1::Edit17Change() {
  ComputeActiveDefences(*Wrestler);
  ShowActiveDefences();
}

void TForm1::ShowAttributes() {
  TWrestler& w = *Wrestler;
  ui::TUpDown* spins[] = {UpDown3, UpDown4, UpDown5, UpDown6};
  for (int i = 0; i < 4; ++i) spins[i]->SetPosition(w.Attr[i]);
  ComputeAttributeCosts(w);
  ui::TEdit* cps[] = {Edit11, Edit12, Edit13, Edit14};
  for (int i = 0; i < 4; ++i) cps[i]->SetAscii(numtext::FormatInt(w.AttrCP[i]));
  Edit15->SetAscii(numtext::FormatInt(AttributeCPTotal(w)));
  Label17->SetAscii(ThrustDamageText(w.Attr[rules::ST], ThrustDice, ThrustAdds));
}

void TForm1::ShowSpeedAndMove() {
  Edit16->SetAscii(FormatTwoDecimals(Wrestler->BasicSpeed));
  Edit17->SetAscii(numtext::FormatInt(Wrestler->Move));  // a new move fires Edit17Change
}

void TForm1::ShowActiveDefences() {
  Edit19->SetAscii(numtext::FormatInt(Wrestler->Dodge));
  Edit20->SetAscii(numtext::FormatInt(Wrestler->Parry));
}

void TForm1::ShowDamageResistance() {
  Edit22->SetAscii(numtext::FormatInt(Wrestler->DR[0]));
  Edit23->SetAscii(numtext::FormatInt(Wrestler->DR[1]));
  Edit24->SetAscii(numtext::FormatInt(Wrestler->DR[2]));
}
