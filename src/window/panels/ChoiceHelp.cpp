// What the user sees before choosing: tooltips over the trait list, the
// skill list and the wrestling-skill boxes (the technique picker's are set
// when it opens, TechniquesPanel.cpp), and the grids' keys for their
// adjusters. The texts come from the core, worked out from the record and
// the catalogs at the moment the tip is asked for, each with the row's
// "効果:" line (record/Descriptions.h, which the browser page calls too).
#include "app/TForm1.h"
#include "model/RuleTables.h"
#include "platform/ToolTips.h"
#include "record/Descriptions.h"

void TForm1::ConnectChoiceHelp() {
  ListBox1->SetLineTips([this](int line) {
    return QString::fromStdString(TraitChoiceTip(TraitCatalog, Effects, ListBox1->ItemText(line)));
  });
  ListBox2->SetLineTips([this](int line) {
    return QString::fromStdString(SkillChoiceTip(*Wrestler, SkillCatalog, Effects, ListBox2->ItemText(line)));
  });
  // The style boxes: the main skills each makes and its CP.
  ui::TCheckBox* const styles[7] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
  for (int i = 0; i < 7; ++i) styles[i]->setToolTip(QString::fromStdString(DescribeStyle(i)));

  // The boxes and spins in WrestlingSkillIndex order.
  ui::TEdit* const edits[rules::kWrestlingSkillCount] = {Edit40, Edit38, Edit39, Edit37, Edit36, Edit41,
                                                         Edit42, Edit43, Edit46, Edit44, Edit47, Edit45};
  ui::TUpDown* const spins[rules::kWrestlingSkillCount] = {UpDown13, UpDown11, UpDown12, UpDown10, UpDown9, UpDown14,
                                                           UpDown15, UpDown16, UpDown19, UpDown17, UpDown20, UpDown18};
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i) {
    auto describe = [this, i] { return QString::fromStdString(DescribeWrestlingSkill(*Wrestler, i)); };
    ui::SetToolTipSource(edits[i], describe);
    ui::SetToolTipSource(spins[i], describe);
  }

  StringGrid1->SetAdjusters(UpDown8);
  StringGrid2->SetAdjusters(UpDown21);
  StringGrid3->SetAdjusters(UpDown22, UpDown23);  // Ctrl: the power
}
