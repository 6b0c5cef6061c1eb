// The technique page: the learned techniques of the chosen category, the
// adjustment spins, learning and removal.
#include <algorithm>

#include "app/TForm1.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "editor/Session.h"
#include "record/Descriptions.h"
#include "record/Techniques.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "platform/Messages.h"

namespace {

constexpr int kShownRows = 29;  // data rows under the heading row

// The category of the drop-down's selection, -1 for none.
int ShownCategory(const TForm1& f) {
  const int position = f.ComboBox2->ItemIndex();
  return position >= 0 && position < rules::kTechniqueCategoryCount ? f.CategoryOfListIndex[position] : -1;
}

// Entry of the selected grid row in the shown category, -1 for none.
int SelectedEntry(const TForm1& f, int category) {
  if (category < 0) return -1;
  const int n = f.StringGrid3->Row() - 1;
  return n >= 0 && n < f.Wrestler->Techniques[category].Count() ? n : -1;
}

void EnableAdjusters(TForm1& f, bool level, bool power) {
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label60, f.Edit51, f.UpDown22}) w->setEnabled(level);
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label62, f.Edit52, f.UpDown23}) w->setEnabled(power);
}

}  // namespace

void TForm1::ShowTechniqueList(int category) {
  if (category < 0 || category >= rules::kTechniqueCategoryCount) return;
  const TWrestler& w = *Wrestler;
  const auto& t = w.Techniques[category];
  // The grid grows beyond its 29 data rows so that every learned technique
  // can be seen and selected.
  StringGrid3->setRowCount(std::max(kShownRows, t.Count()));
  for (int n = 0; n < StringGrid3->RowCount() - 1; ++n) {
    const int row = n + 1;
    if (n >= t.Count()) {
      for (int c = 0; c < 6; ++c) StringGrid3->SetCell(c, row, std::string());
      continue;
    }
    // A technique of another catalog has no level or damage to show.
    auto level = TechniqueLevel(w, TechniqueCatalog, category, n);
    auto damage = TechniqueDamage(w, TechniqueCatalog, category, n);
    StringGrid3->SetCell(0, row, t[kTechName][n]);
    StringGrid3->SetCell(1, row, t[kTechLevelCP][n]);
    StringGrid3->SetCell(2, row, t[kTechPowerCP][n]);
    StringGrid3->SetCell(3, row, t[kTechLocation][n]);
    StringGrid3->SetCell(4, row, level ? numtext::FormatInt(*level) : std::string());
    StringGrid3->SetCell(5, row, damage.value_or(std::string()));
  }
  Edit53->SetAscii(numtext::FormatOneDecimal(TechniqueTotal(w)));
}

void TForm1::ComboBox2Change() { ShowTechniqueList(ShownCategory(*this)); }

void TForm1::StringGrid3Click() {
  const int c = ShownCategory(*this);
  const int n = SelectedEntry(*this, c);
  auto limit = n >= 0 ? LevelAdjustmentLimit(TechniqueCatalog, Wrestler->Techniques[c][kTechName][n]) : std::nullopt;
  if (!limit) {
    // An empty row, or a technique of another catalog: nothing to adjust.
    EnableAdjusters(*this, false, false);
    return;
  }
  const auto& lists = Wrestler->Techniques[c];
  EnableAdjusters(*this, *limit > 1, true);
  UpDown22->SetRange(1, *limit);
  for (auto [spin, list] : {std::pair{UpDown22, kTechLevelAdjust}, std::pair{UpDown23, kTechPowerAdjust}}) {
    const std::string& text = lists[list][n];
    const Result<int32_t> value = numtext::ReadInt(text);
    if (Failed(value)) return;
    spin->SetPosition(*value);
  }
}

void TForm1::StringGrid3Exit() { EnableAdjusters(*this, false, false); }

// The adjustments, learning and removal (editor/SessionTechniques.cpp).
void TForm1::UpDown22Click(ui::UpDownButton) {
  const int c = ShownCategory(*this);
  ShowStep(Session->SetLevelAdjustment(c, SelectedEntry(*this, c), UpDown22->Position()));
}

void TForm1::UpDown23Click(ui::UpDownButton) {
  const int c = ShownCategory(*this);
  ShowStep(Session->SetPowerAdjustment(c, SelectedEntry(*this, c), UpDown23->Position()));
}

void TForm1::Button2Click() {
  const int c = ShownCategory(*this);
  if (c < 0) return;
  TStringList choices;
  if (Failed(TechniqueChoices(*Wrestler, TechniqueCatalog, c, choices))) return;
  TOKRightDlg* picker = OKRightDlg();
  ui::TListBox* list = picker->ListBox1;
  list->SetItems(choices);
  // Learned techniques stay listed (picking one is refused as before) but
  // greyed; the first one not learned is selected, so Enter takes it.
  int first = -1;
  for (int i = 0; i < list->count(); ++i) {
    const bool learned = IsTechniqueLearned(*Wrestler, list->ItemText(i));
    list->SetLineDimmed(i, learned);
    if (!learned && first < 0) first = i;
  }
  list->SetItemIndex(first);
  list->setFocus(Qt::OtherFocusReason);
  // The core marks a learned one "修得済み", as the greyed line shows.
  list->SetLineTips([this, list, c](int line) {
    return QString::fromStdString(TechniqueChoiceTip(*Wrestler, TechniqueCatalog, Effects, c, list->ItemText(line)));
  });
  picker->exec();
  if (picker->Cancelled || picker->ChosenName.empty()) return;
  ShowStep(Session->LearnTechnique(c, picker->ChosenName));
}

// A technique others depend on goes only after the warning, with them.
void TForm1::Button3Click() {
  const int c = ShownCategory(*this);
  const int n = SelectedEntry(*this, c);
  if (n < 0) return;
  bool confirmed = false;
  if (Session->NeedsConfirmation(c, n)) {
    TOKBottomDlg* warning = OKBottomDlg();
    warning->SetRemovals(TechniquesRemovedWith(*Wrestler, Wrestler->Techniques[c][kTechName][n]));
    warning->exec();
    if (!warning->Confirmed) return;
    confirmed = true;
  }
  ShowStep(Session->RemoveTechnique(c, n, confirmed));
}
