// Personal data, quirks, notes and the grand total: each text control
// writes straight into the record; memos only when they lose the focus.
#include <array>
#include <string>

#include "app/TForm1.h"
#include "editor/Session.h"
#include "record/MandatoryTraits.h"
#include "record/Totals.h"

using editor::TextField;

void TForm1::Edit1Change() { ShowStep(Session->SetText(TextField::RingName, Edit1->Sjis())); }
void TForm1::Edit2Change() { ShowStep(Session->SetText(TextField::RealName, Edit2->Sjis())); }
void TForm1::Edit3Change() { ShowStep(Session->SetText(TextField::CatchCopy, Edit3->Sjis())); }
void TForm1::Edit4Change() { ShowStep(Session->SetText(TextField::Promotion, Edit4->Sjis())); }
void TForm1::Edit18Change() { ShowStep(Session->SetText(TextField::Birthplace, Edit18->Sjis())); }

void TForm1::Edit30Change() { ShowStep(Session->SetText(TextField::Quirk1, Edit30->Sjis())); }
void TForm1::Edit31Change() { ShowStep(Session->SetText(TextField::Quirk2, Edit31->Sjis())); }
void TForm1::Edit32Change() { ShowStep(Session->SetText(TextField::Quirk3, Edit32->Sjis())); }
void TForm1::Edit33Change() { ShowStep(Session->SetText(TextField::Quirk4, Edit33->Sjis())); }
void TForm1::Edit34Change() { ShowStep(Session->SetText(TextField::Quirk5, Edit34->Sjis())); }

void TForm1::Memo1Exit() { ShowStep(Session->SetMemo(editor::Memo::Background, Memo1->Lines())); }
void TForm1::Memo3Exit() { ShowStep(Session->SetMemo(editor::Memo::TraitNotes, Memo3->Lines())); }

// Shared by the seven CP boxes.
void TForm1::Edit15Change() { UpdateGrandTotal(); }

// Sums the seven boxes' texts, not the record: the boxes are what the sheet
// shows. The sum is held in single precision after every addition. The
// program writes every box itself, so a text that is not a number cannot
// arise in use; should one appear it counts as 0 rather than stopping the
// sum half-way.
// The headless tool sums the same texts through the same function.
void TForm1::UpdateGrandTotal() {
  std::array<std::string, 7> texts;
  const ui::TEdit* boxes[] = {Edit15, Edit27, Edit29, Edit35, Edit48, Edit50, Edit53};
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = boxes[i]->Ascii();
  Edit54->SetAscii(GrandTotalText(texts));
}

void TForm1::ShowPersonalData() {
  TWrestler& w = *Wrestler;
  Edit1->SetSjis(w.RingName);
  Edit2->SetSjis(w.RealName);
  Edit3->SetSjis(w.CatchCopy);
  Edit4->SetSjis(w.Promotion);
  UpDown1->SetPosition(w.Height);
  UpDown2->SetPosition(w.Weight);
  Edit18->SetSjis(w.Birthplace);
  Memo1->SetLines(w.Background);
  w.Bulk = BulkFromWeight(w.Weight);
  ShowMandatoryTotal();
  ShowMandatoryTraits();
}

void TForm1::ShowQuirks() {
  Edit34->SetSjis(Wrestler->Quirks[4]);
  Edit33->SetSjis(Wrestler->Quirks[3]);
  Edit32->SetSjis(Wrestler->Quirks[2]);
  Edit31->SetSjis(Wrestler->Quirks[1]);
  Edit30->SetSjis(Wrestler->Quirks[0]);
}
