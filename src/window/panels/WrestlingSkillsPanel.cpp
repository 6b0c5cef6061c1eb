// The wrestling-skill page: twelve skills with spins and their CP total.
#include "app/TForm1.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"

namespace {

// One step of skill `index`'s spin: price the level, prune the techniques
// it no longer reaches, and re-derive what the skill feeds.
void StepWrestlingSkill(TForm1& f, int index, ui::TUpDown* spin, ui::UpDownButton button) {
  TWrestler& w = *f.Wrestler;
  const bool up = button == ui::UpDownButton::Up;
  // The step rule resets the spin before the record takes the level: the
  // level edit's change handler still sees the stored level, and parry and
  // damage resistance follow below, after the CP total.
  const int position = SkillStep(spin->Position(), up, WrestlingSkillDefault(w, index));
  if (position != spin->Position()) spin->SetPosition(position);
  ApplyWrestlingSkillStep(w, index, position, up);  // the rule leaves a reset position as it is
  f.ShowWrestlingSkillTotal();
  if (f.Failed(ShiftWrestlingSkill(w, 0, index))) return;
  if (f.CategoryOfSkill[index] != -1) {
    const int position = f.ComboBox2->ItemIndex();
    f.ShowTechniqueList(position >= 0 && position < 10 ? f.CategoryOfListIndex[position] : -1);
  }
  if (index != rules::kForm) {
    ComputeActiveDefences(w);
    f.ShowActiveDefences();
  }
  if (index == rules::kBreakfalls) {
    if (f.Failed(ComputeDamageResistance(w))) return;
    f.ShowDamageResistance();
  }
}

}  // namespace

void TForm1::ShowWrestlingSkillTotal() { Edit48->SetAscii(numtext::FormatOneDecimal(WrestlingSkillTotal(*Wrestler))); }

// In WrestlingSkillIndex order; the changed edit texts re-derive the
// active defences and, for the breakfall skill, the damage resistance.
void TForm1::ShowWrestlingSkillLevels() {
  ui::TUpDown* spins[] = {UpDown13, UpDown11, UpDown12, UpDown10, UpDown9,  UpDown14,
                          UpDown15, UpDown16, UpDown19, UpDown17, UpDown20, UpDown18};
  for (int i = 0; i < 12; ++i) spins[i]->SetPosition(Wrestler->WrestlingSkillLevel[i]);
}

void TForm1::Edit36Change() {
  ComputeActiveDefences(*Wrestler);
  ShowActiveDefences();
}

void TForm1::Edit41Change() {
  ComputeActiveDefences(*Wrestler);
  ShowActiveDefences();
  if (Failed(ComputeDamageResistance(*Wrestler))) return;
  ShowDamageResistance();
}

void TForm1::UpDown9Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kStrikes, UpDown9, b); }
void TForm1::UpDown10Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kThrows, UpDown10, b); }
void TForm1::UpDown11Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kJointLocks, UpDown11, b); }
void TForm1::UpDown12Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kAerial, UpDown12, b); }
void TForm1::UpDown13Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kForm, UpDown13, b); }
void TForm1::UpDown14Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kBreakfalls, UpDown14, b); }
void TForm1::UpDown15Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kDirtyFighting, UpDown15, b); }
void TForm1::UpDown16Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kBrawling, UpDown16, b); }
void TForm1::UpDown17Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kKarate, UpDown17, b); }
void TForm1::UpDown18Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kJudo, UpDown18, b); }
void TForm1::UpDown19Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kBoxing, UpDown19, b); }
void TForm1::UpDown20Click(ui::UpDownButton b) { StepWrestlingSkill(*this, rules::kWrestling, UpDown20, b); }
