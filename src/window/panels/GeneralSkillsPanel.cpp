// The general-skill page: learned skills, the skill list, the level spin.
#include <algorithm>

#include "app/TForm1.h"
#include "editor/Session.h"
#include "record/GeneralSkills.h"
#include "model/NumberText.h"
#include "model/Sjis.h"
#include "platform/Messages.h"

namespace {
constexpr int kShownRows = 30;
}  // namespace

// The level spin follows the skill in the selected row; a row without a
// skill leaves it as it is.
void TForm1::ShowSelectedSkillLevel() {
  const auto& skills = Wrestler->GeneralSkills;
  const int row = StringGrid2->Row();
  if (row < 0 || row >= skills.Count()) return;
  const Result<int32_t> level = numtext::ReadInt(skills[1][row]);
  if (Failed(level)) return;
  UpDown21->SetPosition(*level);
}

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

void TForm1::StringGrid2Click() { ShowSelectedSkillLevel(); }

// The grid does not let the user move rows.
void TForm1::StringGrid2RowMoved(int, int) {}

// Learning, removing and levelling a skill (editor/SessionSkills.cpp).
void TForm1::ListBox2DblClick() {
  const int line = ListBox2->ItemIndex();
  if (line < 0) return;
  ShowStep(Session->AddSkill(ListBox2->ItemText(line)));
}

void TForm1::Button1Click() { ShowStep(Session->RemoveSkill(StringGrid2->Row())); }

void TForm1::UpDown21Click(ui::UpDownButton button) {
  ShowStep(Session->StepSkill(StringGrid2->Row(), UpDown21->Position(), button == ui::UpDownButton::Up));
}
