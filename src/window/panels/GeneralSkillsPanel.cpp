// The general-skill page: learned skills, the skill list, the level spin.
#include <algorithm>

#include "app/TForm1.h"
#include "record/GeneralSkills.h"
#include "model/NumberText.h"
#include "model/Sjis.h"
#include "platform/Messages.h"

namespace {

constexpr int kShownRows = 30;

void RefreshSpeedAndMove(TForm1& f) {
  if (f.Failed(ComputeSpeedAndMove(*f.Wrestler))) return;
  f.ShowSpeedAndMove();
}

// The level spin follows the skill in the selected row; a row without a
// skill leaves it as it is.
void ShowSelectedSkillLevel(TForm1& f) {
  const auto& skills = f.Wrestler->GeneralSkills;
  const int row = f.StringGrid2->Row();
  if (row < 0 || row >= skills.Count()) return;
  const std::string& text = skills[1][row];
  const Result<int32_t> level = numtext::ReadInt(text);
  if (f.Failed(level)) return;
  f.UpDown21->SetPosition(*level);
}

}  // namespace

void TForm1::ShowGeneralSkills() {
  const auto& skills = Wrestler->GeneralSkills;
  static const std::string lv = sjis::Literal("LV"), cp = sjis::Literal("CP");
  // The grid grows beyond its 30 rows so that every learned skill can be
  // seen and selected.
  StringGrid2->setRowCount(std::max(kShownRows, skills.Count()));
  for (int row = 0; row < StringGrid2->RowCount(); ++row) {
    if (row < skills.Count()) {
      StringGrid2->SetCell(0, row, skills[0][row]);
      StringGrid2->SetCell(1, row, skills[1][row] + lv);
      StringGrid2->SetCell(2, row, skills[2][row] + cp);
    } else {
      for (int c = 0; c < 3; ++c) StringGrid2->SetCell(c, row, std::string());
    }
  }
  Edit50->SetAscii(numtext::FormatOneDecimal(GeneralSkillTotal(*Wrestler)));
}

void TForm1::StringGrid2Click() { ShowSelectedSkillLevel(*this); }

// The grid does not let the user move rows.
void TForm1::StringGrid2RowMoved(int, int) {}

void TForm1::ListBox2DblClick() {
  const int line = ListBox2->ItemIndex();
  if (line < 0) return;
  const std::string name = ListBox2->ItemText(line);
  const Result<bool> added = AddGeneralSkill(*Wrestler, SkillCatalog, name);
  if (Failed(added) || !*added) return;
  ShowGeneralSkills();
  const int row = Wrestler->GeneralSkills.Count() - 1;
  StringGrid2->SetRow(row);
  ShowSelectedSkillLevel(*this);  // also when the row already was the current one
  if (name == rulenames::Running()) RefreshSpeedAndMove(*this);
}

void TForm1::Button1Click() {
  if (!RemoveGeneralSkill(*Wrestler, StringGrid2->Row())) return;
  ShowGeneralSkills();
  RefreshSpeedAndMove(*this);
  ShowSelectedSkillLevel(*this);
}

void TForm1::UpDown21Click(ui::UpDownButton button) {
  const int row = StringGrid2->Row();
  auto& skills = Wrestler->GeneralSkills;
  if (row < 0 || row >= skills.Count()) return;
  auto level = ApplyGeneralSkillStep(*Wrestler, SkillCatalog, row, UpDown21->Position(), button == ui::UpDownButton::Up);
  if (!level) {
    // A skill of another catalog cannot be levelled: the spin goes back.
    ShowSelectedSkillLevel(*this);
    return;
  }
  if (*level != UpDown21->Position()) UpDown21->SetPosition(*level);
  ShowGeneralSkills();
  if (skills[0][row] == rulenames::Running()) RefreshSpeedAndMove(*this);
}
