// The technique page: the list, the adjusters, learning through the picker
// and removing with the warning window.
#include <QPushButton>

#include "SkillPagesFixture.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

class MainWindowTechniques : public guitest::SkillPagesFixture {
 protected:
  void SetUp() override {
    SkillPagesFixture::SetUp();
    Activate();
  }

  void SetStrikes(int level) {
    ShowPage(form->TabSheet7);
    Up(form->UpDown9, level - 7);
    ASSERT_EQ(form->Edit36->text(), QString::number(level));
    ShowPage(form->TabSheet9);
  }

  // Presses "追加" and answers the picker: the line reading `choice` (none
  // for nullptr) and then OK, or Cancel. Returns the lines offered.
  QStringList LearnWithPicker(const char* choice, bool ok = true) {
    QStringList offered;
    AnswerModal([&](QWidget* w) {
      auto* picker = qobject_cast<TOKRightDlg*>(w);
      ASSERT_NE(picker, nullptr);
      for (int i = 0; i < picker->ListBox1->count(); ++i) offered << picker->ListBox1->item(i)->text();
      if (choice) {
        const int i = offered.indexOf(QString::fromUtf8(choice));
        ASSERT_GE(i, 0) << choice;
        QTest::mouseClick(picker->ListBox1->viewport(), Qt::LeftButton, {},
                          picker->ListBox1->visualItemRect(picker->ListBox1->item(i)).center());
      }
      QTest::mouseClick(ok ? picker->OKBtn : picker->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    return offered;
  }

  // Presses "削除" on the selected row; answers the warning when `answer`
  // is set (true: OK) and fails when a warning comes unasked or stays away.
  void RemoveSelected(std::optional<bool> answer = std::nullopt) {
    bool warned = false;
    QString title;
    QStringList lines;
    if (answer) {
      AnswerModal([&](QWidget* w) {
        auto* warning = qobject_cast<TOKBottomDlg*>(w);
        ASSERT_NE(warning, nullptr);
        warned = true;
        title = warning->windowTitle();
        lines = {warning->Label1->text(), warning->Label2->text(), warning->Label3->text()};
        QTest::mouseClick(*answer ? warning->OKBtn : warning->CancelBtn, Qt::LeftButton);
      });
    }
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    if (answer) {
      EXPECT_TRUE(warned);
      EXPECT_EQ(title, QStringLiteral("警告"));
      EXPECT_EQ(lines, (QStringList{QStringLiteral("削除しようとしている技を前提条件としている技が"),
                                    QStringLiteral("あります。"), QStringLiteral("まとめて削除しますか?")}));
    }
  }

  std::vector<std::string> Names(int category) const {
    std::vector<std::string> names;
    for (const std::string& n : form->Wrestler->Techniques[category][kTechName]) names.push_back(n);
    return names;
  }

  bool LevelAdjusterEnabled() const { return form->UpDown22->isEnabled() && form->Edit51->isEnabled(); }
  bool PowerAdjusterEnabled() const { return form->UpDown23->isEnabled() && form->Edit52->isEnabled(); }
};

TEST_F(MainWindowTechniques, PickerOffersWhatTheSkillReachesAndLearnsTheChoice) {
  ShowPage(form->TabSheet9);
  EXPECT_EQ(LearnWithPicker(nullptr, false), QStringList{QStringLiteral("チョップ")});

  SetStrikes(10);
  EXPECT_EQ(LearnWithPicker("チョップ"), (QStringList{QStringLiteral("チョップ"), QStringLiteral("エルボー")}));
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(Names(0), std::vector<std::string>{Cp932("チョップ")});
  // The first row already was current: the adjusters stay disabled.
  EXPECT_EQ(form->StringGrid3->Row(), 1);
  EXPECT_FALSE(PowerAdjusterEnabled());
  EXPECT_EQ(CellText(form->StringGrid3, 0, 1), "チョップ");
  EXPECT_EQ(CellText(form->StringGrid3, 1, 1), "0.5");
  EXPECT_EQ(CellText(form->StringGrid3, 2, 1), "0");
  EXPECT_EQ(CellText(form->StringGrid3, 3, 1), "胸");
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "9");     // 1 - 2 + 10
  EXPECT_EQ(CellText(form->StringGrid3, 5, 1), "1D+0");  // 1D-2 + 10 / 5
  EXPECT_EQ(form->Edit53->text(), "0.5");

  // A second technique goes to its row, which becomes current and adjustable.
  LearnWithPicker("エルボー");
  EXPECT_EQ(Names(0), (std::vector<std::string>{Cp932("チョップ"), Cp932("エルボー")}));
  EXPECT_EQ(form->StringGrid3->Row(), 2);
  EXPECT_TRUE(LevelAdjusterEnabled());
  EXPECT_EQ(form->Edit51->text(), "1");
  EXPECT_EQ(form->Edit52->text(), "0");
  EXPECT_EQ(form->Edit53->text(), "1.0");
}

TEST_F(MainWindowTechniques, CancelAndOkWithoutALineLearnNothing) {
  ShowPage(form->TabSheet9);
  LearnWithPicker("チョップ", false);
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 0);
  EXPECT_EQ(form->Edit53->text(), "0.0");

  // An earlier choice never carries over to a showing that ends without one.
  LearnWithPicker("チョップ");
  ASSERT_EQ(form->Wrestler->Techniques[0].Count(), 1);
  LearnWithPicker(nullptr, true);
  LearnWithPicker(nullptr, false);
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 1);
  // A category with nothing in reach opens an empty picker; OK learns nothing.
  ChooseItem(form->ComboBox2, 2);
  EXPECT_TRUE(LearnWithPicker(nullptr, true).isEmpty());
  EXPECT_EQ(form->Wrestler->Techniques[2].Count(), 0);
  EXPECT_EQ(form->Edit53->text(), "0.5");
  EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(MainWindowTechniques, DuplicatesAndMissingPrerequisitesAreRefused) {
  SetStrikes(10);
  LearnWithPicker("エルボー");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("「チョップ」を先に修得して下さい。")});
  LearnWithPicker("チョップ");
  LearnWithPicker("チョップ");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("その技は修得済みです")});
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 1);

  // A prerequisite learned in another category is enough.
  ChooseItem(form->ComboBox2, 1);
  LearnWithPicker("DDT");
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(Names(1), std::vector<std::string>{"DDT"});
}

TEST_F(MainWindowTechniques, AdjustersPriceTheSelectedTechniqueUntilTheGridIsLeft) {
  SetStrikes(12);
  Learned(0, "チョップ", "0");
  Learned(0, "エルボー", "10", "チョップ");
  ChooseItem(form->ComboBox2, 1);
  ChooseItem(form->ComboBox2, 0);
  ClickRow(form->StringGrid3, 2);
  ASSERT_TRUE(LevelAdjusterEnabled());
  Up(form->UpDown22, 3);  // modifier -3: the spin stops at 3
  EXPECT_EQ(form->Edit51->text(), "3");
  EXPECT_EQ(CellText(form->StringGrid3, 1, 2), "2.0");
  EXPECT_EQ(CellText(form->StringGrid3, 4, 2), "12");
  Up(form->UpDown23, 3);
  EXPECT_EQ(CellText(form->StringGrid3, 2, 2), "16");
  EXPECT_EQ(CellText(form->StringGrid3, 5, 2), "1D+4");  // 1D-2 + 2 + 1 + 3
  EXPECT_EQ(form->Edit53->text(), "18.5");

  // Back on the first row the spins show its own adjustments.
  ClickRow(form->StringGrid3, 1);
  EXPECT_EQ(form->Edit51->text(), "1");
  EXPECT_EQ(form->Edit52->text(), "0");
  // ... and its own range: modifier -2 stops the level spin at 2.
  Up(form->UpDown22, 2);
  EXPECT_EQ(form->Edit51->text(), "2");
  EXPECT_EQ(CellText(form->StringGrid3, 1, 1), "1.0");
  // An empty row disables them; so does leaving the grid.
  ClickRow(form->StringGrid3, 5);
  EXPECT_FALSE(PowerAdjusterEnabled());
  ClickRow(form->StringGrid3, 1);
  EXPECT_TRUE(PowerAdjusterEnabled());
  ChooseItem(form->ComboBox2, 4);
  EXPECT_FALSE(LevelAdjusterEnabled());
  EXPECT_FALSE(PowerAdjusterEnabled());
}

TEST_F(MainWindowTechniques, ModifierMinusOneAdjustsPowerOnly) {
  Learned(4, "ジャブ", "0");
  ShowPage(form->TabSheet9);
  ChooseItem(form->ComboBox2, 4);
  ClickRow(form->StringGrid3, 1);
  EXPECT_FALSE(LevelAdjusterEnabled());
  EXPECT_FALSE(form->Label60->isEnabled());
  EXPECT_TRUE(PowerAdjusterEnabled());
}

TEST_F(MainWindowTechniques, RemovalWarnsAboutDependentsInAnyCategory) {
  ShowPage(form->TabSheet9);
  Learned(0, "チョップ", "0");
  Learned(0, "ラリアット", "12");
  Learned(1, "DDT", "0", "チョップ");
  ChooseItem(form->ComboBox2, 1);
  ChooseItem(form->ComboBox2, 0);
  ASSERT_EQ(form->Edit53->text(), "1.5");

  ClickRow(form->StringGrid3, 1);
  RemoveSelected(false);
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 2);
  EXPECT_EQ(form->Wrestler->Techniques[1].Count(), 1);

  RemoveSelected(true);
  EXPECT_EQ(Names(0), std::vector<std::string>{Cp932("ラリアット")});
  EXPECT_EQ(form->Wrestler->Techniques[1].Count(), 0);
  EXPECT_EQ(CellText(form->StringGrid3, 0, 1), "ラリアット");
  EXPECT_EQ(form->Edit53->text(), "0.5");
  ChooseItem(form->ComboBox2, 1);  // the throws lost their DDT too
  EXPECT_EQ(CellText(form->StringGrid3, 0, 1), "");
  ChooseItem(form->ComboBox2, 0);
  ClickRow(form->StringGrid3, 1);

  // Without dependents it goes at once; an empty row does nothing.
  RemoveSelected();
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 0);
  EXPECT_EQ(form->Edit53->text(), "0.0");
  RemoveSelected();
}

TEST_F(MainWindowTechniques, TechniquesOfAnotherCatalogAndBeyondTheGridStayReachable) {
  ShowPage(form->TabSheet9);
  Learned(0, "よその技", "0");
  for (int i = 0; i < 30; ++i) Learned(0, "チョップ", "1");
  ChooseItem(form->ComboBox2, 1);
  ChooseItem(form->ComboBox2, 0);
  EXPECT_EQ(CellText(form->StringGrid3, 0, 1), "よその技");
  EXPECT_EQ(CellText(form->StringGrid3, 4, 1), "");
  EXPECT_EQ(CellText(form->StringGrid3, 5, 1), "");
  ClickRow(form->StringGrid3, 1);
  EXPECT_FALSE(PowerAdjusterEnabled());
  EXPECT_EQ(form->Edit53->text(), "15.5");

  ClickRow(form->StringGrid3, 31);
  EXPECT_EQ(form->StringGrid3->Row(), 31);
  EXPECT_TRUE(PowerAdjusterEnabled());
  Up(form->UpDown23);
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechPowerCP][30], "4");
  EXPECT_EQ(form->Edit53->text(), "19.5");
}

}  // namespace
