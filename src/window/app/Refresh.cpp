// The refreshes of the whole window: after New and after a file was read,
// and the playing of an editor step. Each panel's own refreshes stand
// beside its handlers under panels/.
//
// Writing a control fires its events (TEdit::Change, TCheckBox::Click ...),
// and several re-derivations ride on them: a new move text recomputes the
// active defences, a new CP box text the grand total.
#include "app/TForm1.h"
#include "editor/Session.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"

void TForm1::ResetAndShowAll() {
  SaveDialog1->SetFileName(QString());
  OpenDialog1->SetFileName(QString());
  // The boxes' texts need not have changed: the step sums them explicitly.
  ShowStep(Session->New());
  CurrentFileName.clear();
  Image1->Clear();
}

void TForm1::RefreshAfterOpen() {
  ShowStep(Session->AfterOpen());
}

// Each part the step names is shown by its refresh, in the step's order;
// an error is shown where the cascade met it.
void TForm1::ShowStep(const editor::TStep& step) {
  using editor::Part;
  TWrestler& w = *Wrestler;
  ui::TEdit* const values[] = {Edit7, Edit8, Edit9, Edit10};
  ui::TEdit* const costs[] = {Edit11, Edit12, Edit13, Edit14};
  struct Showing {
    int& depth;
    explicit Showing(int& d) : depth(d) { ++depth; }
    ~Showing() { --depth; }
  } showing(showingStep_);
  for (const editor::TUpdate& u : step.updates) {
    const int arg = u.arg;
    const bool attribute = arg >= 0 && arg < 4;
    switch (u.part) {
      case Part::AttributeCost:
        if (attribute) costs[arg]->SetAscii(numtext::FormatInt(w.AttrCP[arg]));
        break;
      case Part::AttributeValue:
        if (attribute) values[arg]->SetAscii(numtext::FormatInt(w.Attr[arg]));
        break;
      case Part::AttributeTotal: Edit15->SetAscii(numtext::FormatInt(AttributeCPTotal(w))); break;
      case Part::ThrustDamage: Label17->SetAscii(ThrustDamageText(w.Attr[rules::ST], ThrustDice, ThrustAdds)); break;
      case Part::Attributes: ShowAttributes(); break;
      case Part::SpeedAndMove: ShowSpeedAndMove(); break;
      // Shown as they were when derived: one step may derive them twice.
      case Part::ActiveDefences:
        Edit19->SetAscii(numtext::FormatInt(u.values[0]));
        Edit20->SetAscii(numtext::FormatInt(u.values[1]));
        break;
      case Part::DamageResistance:
        Edit22->SetAscii(numtext::FormatInt(u.values[0]));
        Edit23->SetAscii(numtext::FormatInt(u.values[1]));
        Edit24->SetAscii(numtext::FormatInt(u.values[2]));
        break;
      case Part::PersonalData: ShowPersonalData(); break;
      case Part::FittedWeight:
        // Showing the personal data reloads the background memo from the
        // record; lines still being typed there are taken over first.
        if (Memo1->hasFocus()) Memo1Exit();
        ShowPersonalData();
        break;
      case Part::Notes:
        Memo1->SetLines(w.Background);
        Memo3->SetLines(w.TraitNotes);
        break;
      case Part::MandatoryTraits: ShowMandatoryTraits(); break;
      case Part::MandatoryTotal: ShowMandatoryTotal(); break;
      case Part::Bulk: Edit26->SetAscii(numtext::FormatInt(w.Bulk)); break;
      case Part::MartialArtKinds: RadioGroup1->setEnabled(w.Styles[6]); break;
      case Part::Quirks: ShowQuirks(); break;
      case Part::GeneralTraits: ShowGeneralTraits(); break;
      case Part::SelectTrait: StringGrid1->SetRow(arg); break;
      case Part::WrestlingSkillSpin: ShowWrestlingSkillSpin(arg); break;
      case Part::WrestlingSkillLevels: ShowWrestlingSkillLevels(); break;
      case Part::WrestlingSkillTotal: ShowWrestlingSkillTotal(); break;
      case Part::GeneralSkills: ShowGeneralSkills(); break;
      case Part::SelectSkill:
        StringGrid2->SetRow(arg);
        ShowSelectedSkillLevel();  // also when the row already was the current one
        break;
      case Part::SkillLevel: ShowSelectedSkillLevel(); break;
      case Part::SkillSpin: UpDown21->SetPosition(arg); break;
      case Part::TechniqueList:
        if (arg >= 0) {
          ShowTechniqueList(arg);
        } else {
          const int item = ComboBox2->ItemIndex();
          if (item >= 0 && item < rules::kTechniqueCategoryCount) ShowTechniqueList(CategoryOfListIndex[item]);
        }
        break;
      case Part::FirstTechniqueCategory:
        ComboBox2->SetItemIndex(0);
        ShowTechniqueList(CategoryOfListIndex[0]);
        break;
      case Part::SelectTechnique: StringGrid3->SetRow(arg); break;
      case Part::LevelSpin: UpDown22->SetPosition(arg); break;
      case Part::PowerSpin: UpDown23->SetPosition(arg); break;
      case Part::GrandTotal: UpdateGrandTotal(); break;
      case Part::Portrait: Image1->update(); break;
      case Part::Checked: UpdateLiveCheck(); break;
      case Part::Error:
        if (arg >= 0 && static_cast<std::size_t>(arg) < step.errors.size()) ShowError(step.errors[arg]);
        break;
    }
  }
}
