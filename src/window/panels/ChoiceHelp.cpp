// What the user sees before choosing: tooltips over the trait list, the
// skill list and the wrestling-skill boxes (the technique picker's are set
// when it opens, TechniquesPanel.cpp), and the grids' keys for their
// adjusters. The texts come from the core, worked out from the record and
// the catalogs at the moment the tip is asked for.
#include "app/TForm1.h"
#include "model/RuleTables.h"
#include "platform/ToolTips.h"
#include "record/Descriptions.h"

namespace {

// A description, then the row's "効果:" line when the effects have one.
QString WithEffect(const std::string& described, const std::string& effect) {
  if (effect.empty()) return QString::fromStdString(described);
  return QString::fromStdString(described.empty() ? effect : described + "\n" + effect);
}

}  // namespace

void TForm1::ConnectChoiceHelp() {
  ListBox1->SetLineTips([this](int line) {
    const std::string name = ListBox1->ItemText(line);
    return WithEffect(DescribeTraitChoice(TraitCatalog, name), EffectLine(Effects, TraitEffectKind(), name));
  });
  ListBox2->SetLineTips([this](int line) {
    const std::string name = ListBox2->ItemText(line);
    return WithEffect(DescribeSkillChoice(*Wrestler, SkillCatalog, name), EffectLine(Effects, SkillEffectKind(), name));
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
