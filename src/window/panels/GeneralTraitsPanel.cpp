// The general-trait page: taken traits, the picker, the adjuster, notes.
#include "app/TForm1.h"
#include "editor/Session.h"
#include "record/GeneralTraits.h"
#include "model/NumberText.h"
#include "model/Sjis.h"
#include "platform/Messages.h"
#include "platform/WindowStyle.h"

namespace {

void EnableAdjuster(TForm1& f, bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label37, f.Edit28, f.UpDown8, f.Label39})
    w->setEnabled(enabled);
}

// The taken trait in the grid's current row, or -1.
int CurrentTrait(const TForm1& f) {
  const int row = f.StringGrid1->Row();
  return row >= 0 && row < f.Wrestler->GeneralTraits.Count() ? row : -1;
}

}  // namespace

void TForm1::ShowGeneralTraits() {
  const TWrestler& w = *Wrestler;
  const auto& traits = w.GeneralTraits;
  static const std::string lv = sjis::Literal(" LV"), cp = sjis::Literal(" CP");
  for (int row = 0; row < kMaxGeneralTraits; ++row) {
    if (row < traits.Count()) {
      const std::string& level = traits[1][row];
      StringGrid1->SetCell(0, row, traits[0][row]);
      StringGrid1->SetCell(1, row, level.empty() ? std::string() : level + lv);
      StringGrid1->SetCell(2, row, traits[2][row] + cp);
    } else {
      for (int c = 0; c < 3; ++c) StringGrid1->SetCell(c, row, std::string());
    }
    // Disadvantages in their own colour; the texts stay as they are.
    StringGrid1->SetRowColour(row, IsTakenDisadvantage(w, row) ? ui::DisadvantageColour() : QColor());
  }
  Memo3->SetLines(w.TraitNotes);
  Edit29->SetAscii(numtext::FormatInt(GeneralTraitCost(w)));
}

// Moving to a taken trait sets the adjuster up for it.
void TForm1::StringGrid1Click() {
  const int index = CurrentTrait(*this);
  if (index < 0) return;
  const TTraitAdjuster a = TraitLevelRange(*Wrestler, TraitCatalog, index);
  EnableAdjuster(*this, a.enabled);
  if (!a.enabled) return;
  Label39->SetAscii(a.unit);
  UpDown8->SetRange(a.min, a.max);
  UpDown8->SetPosition(a.position);
}

void TForm1::StringGrid1Exit() { EnableAdjuster(*this, false); }

// Taking, levelling and removing a trait (editor/SessionTraits.cpp). A
// move to the new row sets the adjuster up through the grid's click.
void TForm1::ListBox1DblClick() {
  const int item = ListBox1->ItemIndex();
  if (item < 0) return;
  ShowStep(Session->AddTrait(ListBox1->ItemText(item)));
}

void TForm1::UpDown8Click(ui::UpDownButton) { ShowStep(Session->SetTraitLevel(CurrentTrait(*this), UpDown8->Position())); }

void TForm1::BitBtn2Click() { ShowStep(Session->RemoveTrait(CurrentTrait(*this))); }
