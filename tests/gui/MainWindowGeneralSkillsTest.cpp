// The general-skill page: learning from the list, levelling, removing.
#include "SkillPagesFixture.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

// Each test starts on the general-skill page, with StringGrid2 and ListBox2 showing, so mouse
// clicks land on visible widgets.
class MainWindowGeneralSkills : public guitest::SkillPagesFixture {
 protected:
  void SetUp() override {
    SkillPagesFixture::SetUp();
    ShowPage(form->TabSheet8);
  }
  // Gives a grid row as its three cell texts (name, level with "LV", cost with "CP"), so an unused
  // row reads as three empty strings.
  std::vector<std::string> Row(int row) {
    return {CellText(form->StringGrid2, 0, row), CellText(form->StringGrid2, 1, row),
            CellText(form->StringGrid2, 2, row)};
  }
  using Cells = std::vector<std::string>;
};

TEST_F(MainWindowGeneralSkills, HeadingsMartialArtsAndSecondAdditionsAreRefused) {
  // A heading line in the list is passed over without a message, and a martial art is sent to the
  // other page with one.
  DoubleClickLine(form->ListBox2, "@@@@ 医学系 @@@@");
  EXPECT_TRUE(TakeMessages().isEmpty());
  DoubleClickLine(form->ListBox2, "空手");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("「空手」はプロレス技能で修得してください")});
  EXPECT_EQ(form->Wrestler->GeneralSkills.Count(), 0);

  DoubleClickLine(form->ListBox2, "登山");
  DoubleClickLine(form->ListBox2, "登山");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("「登山」は修得済みです")});
  EXPECT_EQ(form->Wrestler->GeneralSkills.Count(), 1);
  // The refused second "登山" leaves row 1 empty, so no duplicate row was drawn.
  EXPECT_EQ(Row(1), (Cells{"", "", ""}));
}

TEST_F(MainWindowGeneralSkills, LearnedSkillIsSelectedAndLevelledWithTheSpin) {
  DoubleClickLine(form->ListBox2, "登山");    // DX 10, difficulty 1
  DoubleClickLine(form->ListBox2, "応急手当");  // IQ 10, difficulty 1, class 2
  EXPECT_EQ(Row(0), (Cells{"登山", "9LV", "0.5CP"}));
  EXPECT_EQ(Row(1), (Cells{"応急手当", "9LV", "0.5CP"}));
  // The skill just learned becomes the current row, and Edit49 takes its level.
  EXPECT_EQ(form->StringGrid2->Row(), 1);
  EXPECT_EQ(form->Edit49->text(), "9");

  Up(form->UpDown21, 5);
  EXPECT_EQ(Row(1), (Cells{"応急手当", "14LV", "8.0CP"}));  // class 2: 6 at r 4, 8 at r 5
  // Edit50 is the page's CP total: 0.5 for 登山 plus 8.0 for 応急手当 gives 8.5.
  EXPECT_EQ(form->Edit50->text(), "8.5");

  ClickRow(form->StringGrid2, 0);
  EXPECT_EQ(form->Edit49->text(), "9");
  // One step down from the default 9 drops straight to 0 LV and 0.0CP, and one step up goes
  // straight back to 9.
  Down(form->UpDown21);
  EXPECT_EQ(Row(0), (Cells{"登山", "0LV", "0.0CP"}));
  EXPECT_EQ(form->Edit49->text(), "0");
  Up(form->UpDown21);
  EXPECT_EQ(Row(0), (Cells{"登山", "9LV", "0.5CP"}));

  // A press on an empty row changes nothing.
  ClickRow(form->StringGrid2, 5);
  // Row 5 holds no skill, so the spin has no skill to act on.
  Up(form->UpDown21);
  EXPECT_EQ(form->Wrestler->GeneralSkills.Count(), 2);
  EXPECT_EQ(form->Edit50->text(), "8.5");
}

TEST_F(MainWindowGeneralSkills, RunningMovesSpeedMoveAndDodgeUntilDeleted) {
  DoubleClickLine(form->ListBox2, "ランニング");  // HT 10 - 2
  EXPECT_EQ(Row(0), (Cells{"ランニング", "8LV", "0.5CP"}));
  EXPECT_EQ(form->Edit16->text(), "6.00");
  EXPECT_EQ(form->Edit17->text(), "6");
  EXPECT_EQ(form->Edit19->text(), "6");
  Up(form->UpDown21, 8);  // level 16: 5 + 2
  EXPECT_EQ(form->Edit16->text(), "7.00");
  EXPECT_EQ(form->Edit19->text(), "7");

  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(form->Wrestler->GeneralSkills.Count(), 0);
  EXPECT_EQ(Row(0), (Cells{"", "", ""}));
  EXPECT_EQ(form->Edit16->text(), "5.00");
  EXPECT_EQ(form->Edit17->text(), "5");
  EXPECT_EQ(form->Edit19->text(), "5");
  EXPECT_EQ(form->Edit50->text(), "0.0");
}

TEST_F(MainWindowGeneralSkills, EverySkillCanBeReachedBeyondThirtyRows) {
  auto& skills = form->Wrestler->GeneralSkills;
  // Adds 31 skills with levels 10 to 40 at 1.0 CP each, straight into the model, so their total
  // shows as 31.0.
  for (int i = 0; i < 31; ++i) skills.Append({"s" + std::to_string(i), std::to_string(10 + i), "1.0"});
  form->ShowGeneralSkills();  // as after opening a file
  EXPECT_EQ(form->Edit50->text(), "31.0");
  EXPECT_EQ(Row(30), (Cells{"s30", "40LV", "1.0CP"}));
  ClickRow(form->StringGrid2, 30);
  EXPECT_EQ(form->Edit49->text(), "40");

  // A skill of another catalog keeps its level; deleting works as usual.
  Up(form->UpDown21);
  // s30 keeps the level it was given, 40, after the press.
  EXPECT_EQ(skills[1][30], "40");
  EXPECT_EQ(form->Edit49->text(), "40");
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(skills.Count(), 30);
  EXPECT_EQ(form->Edit50->text(), "30.0");
}

TEST_F(MainWindowGeneralSkills, ADamagedLevelTextStopsWithAMessage) {
  // The level "x9" is not a number.
  form->Wrestler->GeneralSkills.Append({Cp932("登山"), "x9", "0.5"});
  form->ShowGeneralSkills();
  // Row 1 is clicked first so that the click on row 0 moves the current row to the damaged skill.
  ClickRow(form->StringGrid2, 1);
  ClickRow(form->StringGrid2, 0);
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains("x9"));
}

}  // namespace
