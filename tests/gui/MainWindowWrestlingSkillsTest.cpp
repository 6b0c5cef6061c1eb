// The wrestling-skill page: spins, prices, pruning and what they feed.
#include "SkillPagesFixture.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

class MainWindowWrestlingSkills : public guitest::SkillPagesFixture {
 protected:
  void SetUp() override {
    SkillPagesFixture::SetUp();
    ShowPage(form->TabSheet7);
  }
};

TEST_F(MainWindowWrestlingSkills, FirstPressBuysTheDefaultAndFurtherPressesFollowTheTable) {
  const QString grandBefore = form->Edit54->text();
  Up(form->UpDown9);
  EXPECT_EQ(form->Edit36->text(), "8");
  EXPECT_EQ(form->Wrestler->WrestlingSkillLevel[rules::kStrikes], 8);
  EXPECT_EQ(form->Edit48->text(), "0.5");
  EXPECT_EQ(form->Edit54->text().toDouble(), grandBefore.toDouble() + 0.5);

  const char* totals[] = {"1.0", "2.0", "4.0", "8.0", "16.0", "24.0"};
  for (int level = 9; level <= 14; ++level) {
    Up(form->UpDown9);
    EXPECT_EQ(form->Edit36->text(), QString::number(level));
    EXPECT_EQ(form->Edit48->text(), totals[level - 9]) << level;
  }
  Down(form->UpDown9, 6);  // back to the default, then below it
  EXPECT_EQ(form->Edit36->text(), "8");
  Down(form->UpDown9);
  EXPECT_EQ(form->Edit36->text(), "0");
  EXPECT_EQ(form->Edit48->text(), "0.0");

  // Easy and hard skills start one level higher and lower; totals add up.
  Up(form->UpDown16);
  Up(form->UpDown17);
  EXPECT_EQ(form->Edit43->text(), "9");
  EXPECT_EQ(form->Edit44->text(), "7");
  EXPECT_EQ(form->Edit48->text(), "1.0");
}

TEST_F(MainWindowWrestlingSkills, ParryAndDamageResistanceFollowTheLevels) {
  Up(form->UpDown13, 8);  // the form skill feeds nothing
  EXPECT_EQ(form->Edit40->text(), "15");
  EXPECT_EQ(form->Edit20->text(), "0");

  Up(form->UpDown14, 3);  // breakfalls 10
  EXPECT_EQ(form->Edit20->text(), "6");
  EXPECT_EQ(form->Edit22->text(), "2");
  Up(form->UpDown14, 4);
  EXPECT_EQ(form->Edit22->text(), "2");
  Up(form->UpDown14);
  EXPECT_EQ(form->Edit41->text(), "15");
  EXPECT_EQ(form->Edit20->text(), "10");
  for (ui::TEdit* dr : {form->Edit22, form->Edit23, form->Edit24}) EXPECT_EQ(dr->text(), "3");
}

// During a press the level edit changes first (with the step and again
// when the step rule resets the spin), then the CP total, and only then
// parry and damage resistance: the edit's change handler runs before the
// record holds the new level.
TEST_F(MainWindowWrestlingSkills, APressShowsTheLevelThenTheTotalThenWhatTheLevelFeeds) {
  QStringList changes;
  for (ui::TEdit* e : {form->Edit41, form->Edit48, form->Edit20, form->Edit22})
    QObject::connect(e, &QLineEdit::textChanged, form.get(),
            [&changes, e](const QString& text) { changes << e->objectName() + "=" + text; });
  const struct {
    ui::UpDownButton button;
    const char* expected;
  } presses[] = {
      {ui::UpDownButton::Up, "Edit41=1 Edit41=8 Edit48=0.5 Edit20=5 Edit22=1"},
      {ui::UpDownButton::Up, "Edit41=9 Edit48=1.0 Edit20=6"},
      {ui::UpDownButton::Down, "Edit41=8 Edit48=0.5 Edit20=5"},
      {ui::UpDownButton::Down, "Edit41=7 Edit41=0 Edit48=0.0 Edit20=0 Edit22=0"},
  };
  for (const auto& p : presses) {
    changes.clear();
    Press(form->UpDown14, p.button);
    EXPECT_EQ(changes.join(' ').toStdString(), p.expected);
  }
}

TEST_F(MainWindowWrestlingSkills, LoweringASkillRemovesTheTechniquesItNoLongerReaches) {
  Up(form->UpDown9, 5);  // 打撃技 12
  Learned(0, "チョップ", "0");
  Learned(0, "ラリアット", "12");
  Learned(1, "ボディスラム", "0");
  Learned(2, "関節", "0", "ラリアット");  // names the removed one: stays
  ChooseItem(form->ComboBox2, 1);           // the list shows 投げ技
  ASSERT_EQ(CellText(form->StringGrid3, 0, 1), "ボディスラム");
  ASSERT_EQ(form->Edit53->text(), "2.0");

  Down(form->UpDown9);
  EXPECT_EQ(form->Edit36->text(), "11");
  const auto& strikes = form->Wrestler->Techniques[0][kTechName];
  EXPECT_EQ(strikes.Items(), std::vector<std::string>{Cp932("チョップ")});
  EXPECT_EQ(form->Wrestler->Techniques[2].Count(), 1);
  EXPECT_EQ(CellText(form->StringGrid3, 0, 1), "ボディスラム");
  EXPECT_EQ(form->Edit53->text(), "1.5");

  // Shown on its own category, the list follows the new level.
  ChooseItem(form->ComboBox2, 0);
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "10");  // 1 - 2 + 11
  EXPECT_EQ(CellText(form->StringGrid3, 0, 2), "");
  Down(form->UpDown9);
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "9");

  // Unlearning the skill keeps its techniques.
  Down(form->UpDown9, 3);
  EXPECT_EQ(form->Edit36->text(), "0");
  EXPECT_EQ(strikes.Count(), 1);
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "-1");
}

}  // namespace
