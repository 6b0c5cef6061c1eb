// The mandatory-trait page and the height and weight spins.
#include "app/TForm1.h"
#include "editor/Session.h"
#include "record/MandatoryTraits.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"

void TForm1::ShowMandatoryTraits() {
  const TWrestler& w = *Wrestler;
  ui::TCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
  for (int i = 0; i < 7; ++i) boxes[i]->SetChecked(Wrestler->Styles[i]);
  RadioGroup1->SetItemIndex(w.MartialArtKind);
  RadioGroup1->setEnabled(w.Styles[6]);
  UpDown7->SetPosition(w.Prestige);
  ComboBox1->SetItemIndex(w.PromotionSize);
  Edit26->SetAscii(numtext::FormatInt(w.Bulk));
  ShowMandatoryTotal();
}

void TForm1::ShowMandatoryTotal() { Edit27->SetAscii(numtext::FormatInt(MandatoryTraitCost(*Wrestler))); }

// A weight outside the spin's 30..200 (a fitted 210) is shown as the record
// holds it; the next user step starts from the nearest limit.

void TForm1::UpDown1Click(ui::UpDownButton) { ShowStep(Session->SetHeight(UpDown1->Position())); }
void TForm1::Edit5Exit() { ShowStep(Session->SetHeight(UpDown1->Position())); }

// The bulk level and the total follow the weight; an ST whose range misses
// the new weight is moved (editor/SessionAttributes.cpp).
void TForm1::UpDown2Click(ui::UpDownButton) { ShowStep(Session->StepWeight(UpDown2->Position())); }
void TForm1::Edit6Exit() { ShowStep(Session->SetWeightFromBox(UpDown2->Position())); }

void TForm1::CheckBox1Click() { ShowStep(Session->SetStyle(0, CheckBox1->isChecked())); }
void TForm1::CheckBox2Click() { ShowStep(Session->SetStyle(1, CheckBox2->isChecked())); }
void TForm1::CheckBox3Click() { ShowStep(Session->SetStyle(2, CheckBox3->isChecked())); }
void TForm1::CheckBox4Click() { ShowStep(Session->SetStyle(3, CheckBox4->isChecked())); }
void TForm1::CheckBox5Click() { ShowStep(Session->SetStyle(4, CheckBox5->isChecked())); }
void TForm1::CheckBox6Click() { ShowStep(Session->SetStyle(5, CheckBox6->isChecked())); }
// The martial-art kind is chosen only while the martial-arts style is set.
void TForm1::CheckBox7Click() { ShowStep(Session->SetStyle(6, CheckBox7->isChecked())); }

void TForm1::RadioGroup1Click() { ShowStep(Session->SetMartialArtKind(RadioGroup1->ItemIndex())); }
void TForm1::UpDown7Click(ui::UpDownButton) { ShowStep(Session->SetPrestige(UpDown7->Position())); }
void TForm1::ComboBox1Change() { ShowStep(Session->SetPromotionSize(ComboBox1->ItemIndex())); }
