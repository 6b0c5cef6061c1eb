// The mandatory-trait page and the height and weight spins.
#include "app/TForm1.h"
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
// holds it; the next user step starts from the nearest limit. Showing the
// personal data reloads the background memo from the record; a spin press
// leaves the focus in the memo, so its typed lines are taken over first
// rather than thrown away.
void TForm1::FitWeightToStrengthAndShow() {
  const Result<bool> moved = FitWeightToStrength(*Wrestler);
  if (Failed(moved) || !*moved) return;
  if (Memo1->hasFocus()) Memo1Exit();
  ShowPersonalData();
}

void TForm1::UpDown1Click(ui::UpDownButton) { Wrestler->Height = UpDown1->Position(); }
void TForm1::Edit5Exit() { Wrestler->Height = UpDown1->Position(); }

// The bulk level and the total follow the weight; an ST whose range misses
// the new weight is moved, and the attributes are shown again. The technique
// list is redrawn too, so no stale damage stays on it.
void TForm1::UpDown2Click(ui::UpDownButton) {
  SetWeight(*Wrestler, UpDown2->Position());
  Edit26->SetAscii(numtext::FormatInt(Wrestler->Bulk));
  ShowMandatoryTotal();
  const Result<bool> moved = FitStrengthToWeight(*Wrestler);
  if (Failed(moved) || !*moved) return;
  ShowAttributes();
  const int item = ComboBox2->ItemIndex();
  if (item >= 0 && item < rules::kTechniqueCategoryCount) ShowTechniqueList(CategoryOfListIndex[item]);
}

void TForm1::Edit6Exit() { Wrestler->Weight = UpDown2->Position(); }

namespace {
void StoreStyle(TForm1& f, int i, const ui::TCheckBox* box) {
  f.Wrestler->Styles[i] = box->isChecked();
  f.ShowMandatoryTotal();
}
}  // namespace

void TForm1::CheckBox1Click() { StoreStyle(*this, 0, CheckBox1); }
void TForm1::CheckBox2Click() { StoreStyle(*this, 1, CheckBox2); }
void TForm1::CheckBox3Click() { StoreStyle(*this, 2, CheckBox3); }
void TForm1::CheckBox4Click() { StoreStyle(*this, 3, CheckBox4); }
void TForm1::CheckBox5Click() { StoreStyle(*this, 4, CheckBox5); }
void TForm1::CheckBox6Click() { StoreStyle(*this, 5, CheckBox6); }

// The martial-art kind is chosen only while the martial-arts style is set;
// unsetting it keeps the kind.
void TForm1::CheckBox7Click() {
  Wrestler->Styles[6] = CheckBox7->isChecked();
  RadioGroup1->setEnabled(CheckBox7->isChecked());
  ShowMandatoryTotal();
}

// The kind costs nothing, so the total stays.
void TForm1::RadioGroup1Click() {
  const int kind = RadioGroup1->ItemIndex();
  if (kind >= 0) Wrestler->MartialArtKind = kind;
}

void TForm1::UpDown7Click(ui::UpDownButton) {
  Wrestler->Prestige = UpDown7->Position();
  ShowMandatoryTotal();
}

void TForm1::ComboBox1Change() {
  const int size = ComboBox1->ItemIndex();
  if (size < 0) return;
  Wrestler->PromotionSize = size;
  ShowMandatoryTotal();
}
