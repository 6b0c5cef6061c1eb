// The refreshes of the whole window: after New and after a file was read.
// Each panel's own refreshes stand beside its handlers under panels/.
//
// Writing a control fires its events (TEdit::Change, TCheckBox::Click ...),
// and several re-derivations ride on them: a new move text recomputes the
// active defences, a new CP box text the grand total.
#include "app/TForm1.h"
#include "io/CharacterFile.h"

void TForm1::ResetAndShowAll() {
  SaveDialog1->SetFileName(QString());
  OpenDialog1->SetFileName(QString());
  Wrestler->Reset();
  ShowPersonalData();
  ShowAttributes();
  ShowSpeedAndMove();
  ShowActiveDefences();
  ShowDamageResistance();
  ShowMandatoryTraits();
  ShowMandatoryTotal();
  ShowGeneralTraits();
  ShowQuirks();
  ShowWrestlingSkillTotal();
  ShowWrestlingSkillLevels();
  ShowGeneralSkills();
  ComboBox2->SetItemIndex(0);
  ShowTechniqueList(CategoryOfListIndex[0]);
  // The boxes' texts need not have changed, so sum them explicitly.
  UpdateGrandTotal();
  CurrentFileName.clear();
  Image1->Clear();
  UpdateLiveCheck();
}

void TForm1::RefreshAfterOpen() {
  TWrestler& w = *Wrestler;
  const Status recomputed = RecomputeAfterOpen(w);
  ShowPersonalData();
  ShowAttributes();
  ShowSpeedAndMove();
  ShowDamageResistance();
  ShowActiveDefences();
  ShowMandatoryTraits();
  ShowMandatoryTotal();
  ShowGeneralTraits();
  ShowQuirks();
  ShowWrestlingSkillTotal();
  ShowWrestlingSkillLevels();
  ShowGeneralSkills();
  ComboBox2->SetItemIndex(0);
  ShowTechniqueList(CategoryOfListIndex[0]);
  UpdateGrandTotal();
  Memo1->SetLines(w.Background);
  Memo3->SetLines(w.TraitNotes);
  Image1->update();
  UpdateLiveCheck();
  Failed(recomputed);
}
