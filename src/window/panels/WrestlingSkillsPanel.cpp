// The wrestling-skill page: twelve skills with spins and their CP total.
#include "app/TForm1.h"
#include <array>

#include "editor/Session.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"

namespace {

// The twelve spins in skill order.
std::array<ui::TUpDown*, rules::kWrestlingSkillCount> SkillSpins(const TForm1& f) {
  return {f.UpDown13, f.UpDown11, f.UpDown12, f.UpDown10, f.UpDown9,  f.UpDown14,
          f.UpDown15, f.UpDown16, f.UpDown19, f.UpDown17, f.UpDown20, f.UpDown18};
}

// One step of skill `index`'s spin (editor/SessionSkills.cpp).
void StepWrestlingSkill(TForm1& f, int index, ui::TUpDown* spin, ui::UpDownButton button) {
  f.ShowStep(f.Session->StepWrestlingSkill(index, spin->Position(), button == ui::UpDownButton::Up));
}

}  // namespace

void TForm1::ShowWrestlingSkillTotal() { Edit48->SetAscii(numtext::FormatOneDecimal(WrestlingSkillTotal(*Wrestler))); }

// In WrestlingSkillIndex order; the changed edit texts re-derive the
// active defences and, for the breakfall skill, the damage resistance.
void TForm1::ShowWrestlingSkillLevels() {
  const auto spins = SkillSpins(*this);
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i) spins[i]->SetPosition(Wrestler->WrestlingSkillLevel[i]);
}

// A spin showing a step rule's position.
void TForm1::ShowWrestlingSkillSpin(int index) {
  if (index < 0 || index >= rules::kWrestlingSkillCount) return;
  SkillSpins(*this)[static_cast<std::size_t>(index)]->SetPosition(Wrestler->WrestlingSkillLevel[index]);
}

// A level box showing a new text: the defences, and for the breakfall box
// the damage resistance, follow (the eleven boxes share the first handler).
void TForm1::Edit36Change() {
  const auto spins = SkillSpins(*this);
  const QObject* box = sender();  // none when called directly: every box reports
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i) {
    const ui::TEdit* edit = spins[i]->Associate();
    if (i == rules::kBreakfalls || !edit || (box && box != edit)) continue;
    ShowStep(Session->SkillLevelShown(i, edit->Ascii()));
  }
}

void TForm1::Edit41Change() { ShowStep(Session->SkillLevelShown(rules::kBreakfalls, Edit41->Ascii())); }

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
