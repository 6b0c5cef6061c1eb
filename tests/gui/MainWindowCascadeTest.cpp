// The attribute spins reaching the skill and technique pages: DX into the
// wrestling skills and their techniques, every attribute into the general
// skills it controls, and the Running skill into speed, move and dodge.
#include "SkillPagesFixture.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

using MainWindowCascade = guitest::SkillPagesFixture;

TEST_F(MainWindowCascade, DxDownRemovesAStrikeTheSkillNoLongerReaches) {
  ShowPage(form->TabSheet7);
  Up(form->UpDown9, 5);  // 打撃技 12 for 8.0 CP
  Learned(0, "チョップ", "0");
  Learned(0, "ラリアット", "12");
  ChooseItem(form->ComboBox2, 1);
  ChooseItem(form->ComboBox2, 0);
  ASSERT_EQ(CellText(form->StringGrid3, 0, 2), "ラリアット");

  Down(form->UpDown4);  // DX 9
  EXPECT_EQ(form->Edit36->text(), "11");
  EXPECT_EQ(form->Edit48->text(), "8.0");
  EXPECT_EQ(form->Edit20->text(), "7");  // parry 2 x 11 / 3
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName].Items(), std::vector<std::string>{Cp932("チョップ")});
  EXPECT_EQ(CellText(form->StringGrid3, 0, 2), "");
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "10");
  EXPECT_EQ(form->Edit53->text(), "0.5");

  Up(form->UpDown4, 2);  // DX 11: the skill is 13, still for 8.0
  EXPECT_EQ(form->Edit36->text(), "13");
  EXPECT_EQ(form->Edit48->text(), "8.0");
  EXPECT_EQ(form->Edit37->text(), "0");  // unlearned skills stay
  // A press on the skill now prices it from the new default (9).
  Up(form->UpDown9);
  EXPECT_EQ(form->Edit48->text(), "16.0");
}

// An ST step redraws the shown technique list: every damage follows the
// new thrust damage (チョップ adds nothing of its own at skill level 0),
// and the damage text beside ST shows whole whatever its signs.
TEST_F(MainWindowCascade, StrengthStepsRedrawTechniqueDamage) {
  Learned(0, "チョップ", "0");
  Learned(0, "ラリアット", "12");
  ShowPage(form->TabSheet9);
  ChooseItem(form->ComboBox2, 1);
  ChooseItem(form->ComboBox2, 0);
  ASSERT_EQ(CellText(form->StringGrid3, 5, 1), "1D-2");
  const struct {
    ui::UpDownButton button;
    int times;
    const char* damage;  // of both techniques
  } steps[] = {
      {ui::UpDownButton::Up, 1, "1D-1"},    // ST 11
      {ui::UpDownButton::Up, 2, "1D+0"},    // ST 13
      {ui::UpDownButton::Down, 4, "1D-2"},  // ST 9
  };
  for (const auto& s : steps) {
    Press(form->UpDown3, s.button, s.times);
    SCOPED_TRACE(form->Edit7->text().toStdString());
    EXPECT_EQ(CellText(form->StringGrid3, 5, 1), s.damage);
    EXPECT_EQ(CellText(form->StringGrid3, 5, 2), s.damage);
    EXPECT_EQ(form->Label17->text().toStdString(), s.damage);
    // The whole text shows, left of the attribute total.
    EXPECT_GE(form->Label17->width(), form->Label17->sizeHint().width());
    EXPECT_LE(form->Label17->geometry().right(), form->Edit15->x());
  }
}

TEST_F(MainWindowCascade, EachAttributeMovesTheGeneralSkillsItControls) {
  ShowPage(form->TabSheet8);
  form->Wrestler->GeneralSkills.Append({Cp932("怪力"), "9", "0.5"});  // ST
  form->ShowGeneralSkills();
  for (const char* line : {"登山", "応急手当", "ランニング"}) DoubleClickLine(form->ListBox2, line);
  const struct {
    ui::TUpDown* spin;
    std::vector<std::string> levels;  // 怪力, 登山, 応急手当, ランニング after one press up
  } cases[] = {
      {form->UpDown3, {"10", "9", "9", "8"}},
      {form->UpDown4, {"10", "10", "9", "8"}},
      {form->UpDown5, {"10", "10", "10", "8"}},
      {form->UpDown6, {"10", "10", "10", "9"}},
  };
  for (const auto& c : cases) {
    Up(c.spin);
    EXPECT_EQ(form->Wrestler->GeneralSkills[1].Items(), c.levels) << c.spin->objectName().toStdString();
  }
  EXPECT_EQ(CellText(form->StringGrid2, 1, 3), "9LV");
  EXPECT_EQ(form->Edit50->text(), "2.0");  // CP stay
}

TEST_F(MainWindowCascade, RunningFollowsHtIntoSpeedMoveAndDodge) {
  ShowPage(form->TabSheet8);
  DoubleClickLine(form->ListBox2, "ランニング");
  Up(form->UpDown21, 2);  // level 10
  Up(form->UpDown6, 2);   // HT 12
  EXPECT_EQ(CellText(form->StringGrid2, 1, 0), "12LV");
  EXPECT_EQ(form->Edit16->text(), "7.00");
  EXPECT_EQ(form->Edit17->text(), "7");
  EXPECT_EQ(form->Edit19->text(), "7");
}

}  // namespace
