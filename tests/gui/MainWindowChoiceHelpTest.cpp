// Choosing with open eyes and with the keyboard: the tooltips of the trait
// list, the skill list, the technique picker and the wrestling-skill boxes,
// Enter and double click as the lists' choice, `+`/`-` on the grids, and the
// removal list of the dependents warning.
#include <QHelpEvent>
#include <QToolTip>

#include "SkillPagesFixture.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "model/RuleTables.h"
#include "record/Techniques.h"

using guitest::Cp932;

namespace {

// What a mouse resting on `at` of `w` shows: the tooltip Qt's ToolTip event
// brings up there.
QString HoverTip(QWidget* w, QPoint at) {
  QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &e);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString HoverLine(QListWidget* list, const char* utf8) {
  const auto found = list->findItems(QString::fromUtf8(utf8), Qt::MatchExactly);
  if (found.isEmpty()) {
    ADD_FAILURE() << "no line " << utf8;
    return {};
  }
  list->scrollToItem(found.front());
  return HoverTip(list->viewport(), list->visualItemRect(found.front()).center());
}

void SelectLine(QListWidget* list, const char* utf8) {
  const auto found = list->findItems(QString::fromUtf8(utf8), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << utf8;
  list->scrollToItem(found.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
  ASSERT_TRUE(found.front()->isSelected());
}

class MainWindowChoiceHelp : public guitest::SkillPagesFixture {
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

  // Presses "追加" and runs `act` on the open picker, which must close it.
  void WithPicker(const std::function<void(TOKRightDlg*)>& act) {
    bool shown = false;
    AnswerModal([&](QWidget* w) {
      auto* picker = qobject_cast<TOKRightDlg*>(w);
      ASSERT_NE(picker, nullptr);
      shown = true;
      act(picker);
    });
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(shown);
  }
};

TEST_F(MainWindowChoiceHelp, TraitListTellsKindCostAndLevels) {
  ShowPage(form->TabSheet3);
  const struct {
    const char* line;
    std::vector<const char*> parts;
  } cases[] = {
      {"反射神経", {"種類: 固定 (A)", "コスト: 15 CP", "レベル: なし"}},
      {"頑強", {"種類: レベル比例 (C)", "1レベルにつき 3 CP", "レベル: 1〜3", "取得時: 1 LV、3 CP"}},
      {"容貌", {"種類: レベル別の表 (B)", "LV-3 -20 CP", "LV0 0 CP", "LV3 25 CP", "レベル: -3〜3"}},
      {"好戦的", {"種類: CPを自由に決める (D)", "コスト: 下限なし〜-15 CP", "取得時: -15 CP"}},
  };
  for (const auto& c : cases) {
    const QString tip = HoverLine(form->ListBox1, c.line);
    for (const char* part : c.parts) EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << c.line << ": " << tip.toStdString();
  }
}

TEST_F(MainWindowChoiceHelp, SkillListTellsTheSkillAndTheLevelItStartsAtNow) {
  ShowPage(form->TabSheet8);
  QString tip = HoverLine(form->ListBox2, "応急手当");
  for (const char* part : {"能力値: IQ", "難易度: 1 (易しい)", "コスト分類: 2 (0.5/1.0/2.0/4.0/6.0/8.0 CP、以後1レベルにつき+2.0 CP)",
                           "今修得すると: 9 LV (0.5 CP)"})
    EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << tip.toStdString();

  // The level follows the attribute the moment it changes.
  Up(form->UpDown5, 2);  // IQ 12
  EXPECT_TRUE(HoverLine(form->ListBox2, "応急手当").contains(QStringLiteral("今修得すると: 11 LV (0.5 CP)")));

  // Once learned, and for a martial art, the tip says why a double click
  // would refuse.
  DoubleClickLine(form->ListBox2, "応急手当");
  EXPECT_TRUE(HoverLine(form->ListBox2, "応急手当").contains(QStringLiteral("「応急手当」は修得済みです")));
  EXPECT_TRUE(HoverLine(form->ListBox2, "空手").contains(QStringLiteral("「空手」はプロレス技能で修得してください")));
}

TEST_F(MainWindowChoiceHelp, PickerTellsLevelDamageLocationAndPrerequisites) {
  SetStrikes(10);  // ST 10: thrust 1D-2; skill 10 adds 2
  QString before, after;
  WithPicker([&](TOKRightDlg* picker) {
    before = HoverLine(picker->ListBox1, "エルボー");
    // A double click on a line chooses it, as OK would.
    DoubleClickLine(picker->ListBox1, "チョップ");
  });
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName].IndexOf(Cp932("チョップ")), 0);
  for (const char* part : {"必要レベル: 10", "今修得すると: LV 8、威力 1D+1 (0.5 CP)", "箇所: 頭", "チョップ … 未修得"})
    EXPECT_TRUE(before.contains(QString::fromUtf8(part))) << before.toStdString();

  // Enter on a line chooses it too; the prerequisite now reads learned.
  WithPicker([&](TOKRightDlg* picker) {
    after = HoverLine(picker->ListBox1, "エルボー");
    SelectLine(picker->ListBox1, "エルボー");
    QTest::keyClick(picker->ListBox1, Qt::Key_Return);
  });
  EXPECT_TRUE(after.contains(QStringLiteral("チョップ … 修得済み"))) << after.toStdString();
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName].IndexOf(Cp932("エルボー")), 1);
  // The level and damage the tip promised are the ones the list shows.
  EXPECT_EQ(CellText(form->StringGrid3, 4, 2), "8");
  EXPECT_EQ(CellText(form->StringGrid3, 5, 2), "1D+1");
}

TEST_F(MainWindowChoiceHelp, WrestlingSkillBoxesTellTheirCP) {
  ShowPage(form->TabSheet7);
  Up(form->UpDown9, 3);  // プロレス打撃技 8, 9, 10
  const QString tip = HoverTip(form->Edit36, form->Edit36->rect().center());
  for (const char* part : {"CP: 2.0", "レベル: 10", "既定レベル: 8 (DX−2)"})
    EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << tip.toStdString();
  EXPECT_TRUE(HoverTip(form->Edit44, form->Edit44->rect().center()).contains(QStringLiteral("未修得")));
}

// Shift+F1, the keyboard's what's-this, tells about the line or box with
// the focus (Qt shows its what's-this window, and the tooltip text in it).
TEST_F(MainWindowChoiceHelp, ShiftF1ShowsWhatsThis) {
  auto whatsThisShown = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (QString::fromLatin1(w->metaObject()->className()) == QLatin1String("QWhatsThat") && w->isVisible())
        return true;
    return false;
  };
  ShowPage(form->TabSheet3);
  SelectLine(form->ListBox1, "頑強");
  ASSERT_FALSE(whatsThisShown());
  QTest::keyClick(form->ListBox1, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(whatsThisShown());
  EXPECT_EQ(form->StringGrid1->Cell(0, 0), "");  // it took nothing
  QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : form.get(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !whatsThisShown(); }));

  ShowPage(form->TabSheet7);
  QTest::keyClick(form->Edit36, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(whatsThisShown());
  QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : form.get(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !whatsThisShown(); }));
}

TEST_F(MainWindowChoiceHelp, EnterOnATraitOrSkillLineTakesIt) {
  ShowPage(form->TabSheet3);
  SelectLine(form->ListBox1, "頑強");
  QTest::keyClick(form->ListBox1, Qt::Key_Return);
  EXPECT_EQ(CellText(form->StringGrid1, 0, 0), "頑強");
  EXPECT_TRUE(form->Undo1->isEnabled());
  EXPECT_TRUE(form->HasUnsavedChanges());

  ShowPage(form->TabSheet8);
  SelectLine(form->ListBox2, "登山");
  QTest::keyClick(form->ListBox2, Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(CellText(form->StringGrid2, 0, 0), "登山");
  // A heading line stays a heading: Enter adds nothing.
  SelectLine(form->ListBox2, "@@@@ 医学系 @@@@");
  QTest::keyClick(form->ListBox2, Qt::Key_Return);
  EXPECT_EQ(form->Wrestler->GeneralSkills.Count(), 1);
}

TEST_F(MainWindowChoiceHelp, PlusAndMinusStepTheTraitAdjusterWhileTheGridHasTheFocus) {
  ShowPage(form->TabSheet3);
  DoubleClickLine(form->ListBox1, "頑強");
  ClickRow(form->StringGrid1, 0);
  ASSERT_TRUE(form->UpDown8->isEnabled());
  QTest::keyClick(form->StringGrid1, Qt::Key_Plus);
  EXPECT_EQ(CellText(form->StringGrid1, 1, 0), "2 LV");
  EXPECT_EQ(CellText(form->StringGrid1, 2, 0), "6 CP");
  QTest::keyClick(form->StringGrid1, Qt::Key_Plus, Qt::KeypadModifier);
  QTest::keyClick(form->StringGrid1, Qt::Key_Plus);  // beyond level 3: nothing
  EXPECT_EQ(form->Edit28->text(), QStringLiteral("3"));
  QTest::keyClick(form->StringGrid1, Qt::Key_Minus);
  EXPECT_EQ(CellText(form->StringGrid1, 1, 0), "2 LV");
  EXPECT_EQ(form->StringGrid1->Row(), 0);  // the key moved no row

  // Each key is one step of undo, as each arrow press is.
  form->Undo1->trigger();
  EXPECT_EQ(CellText(form->StringGrid1, 1, 0), "3 LV");

  // The focus rule stays: once the grid lost the focus the adjuster is off
  // and the keys step nothing.
  ClickInto(form->Memo3);
  EXPECT_FALSE(form->UpDown8->isEnabled());
  QTest::keyClick(form->StringGrid1, Qt::Key_Minus);
  EXPECT_EQ(form->Wrestler->GeneralTraits[1][0], "3");
}

TEST_F(MainWindowChoiceHelp, PlusAndMinusStepTheSkillLevelAndTheTechniqueLevelAndPower) {
  ShowPage(form->TabSheet8);
  DoubleClickLine(form->ListBox2, "登山");  // DX 10, easy: 9
  ClickRow(form->StringGrid2, 0);
  QTest::keyClick(form->StringGrid2, Qt::Key_Plus);
  EXPECT_EQ(CellText(form->StringGrid2, 1, 0), "10LV");
  EXPECT_EQ(CellText(form->StringGrid2, 2, 0), "1.0CP");
  QTest::keyClick(form->StringGrid2, Qt::Key_Minus);
  QTest::keyClick(form->StringGrid2, Qt::Key_Minus);  // down from the default: unlearned
  EXPECT_EQ(CellText(form->StringGrid2, 1, 0), "0LV");

  SetStrikes(10);
  Learned(0, "チョップ", "0");
  form->ShowTechniqueList(0);
  ClickRow(form->StringGrid3, 1);
  QTest::keyClick(form->StringGrid3, Qt::Key_Plus);  // level adjustment 2 (the limit)
  QTest::keyClick(form->StringGrid3, Qt::Key_Plus);
  EXPECT_EQ(CellText(form->StringGrid3, 1, 1), "1.0");
  QTest::keyClick(form->StringGrid3, Qt::Key_Plus, Qt::ControlModifier);  // power 1
  EXPECT_EQ(CellText(form->StringGrid3, 2, 1), "4");
  EXPECT_EQ(CellText(form->StringGrid3, 5, 1), "1D+1");
  QTest::keyClick(form->StringGrid3, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(CellText(form->StringGrid3, 2, 1), "0");
  EXPECT_EQ(CellText(form->StringGrid3, 1, 1), "1.0");
}

TEST_F(MainWindowChoiceHelp, WarningListsTheTechniquesToGoInRemovalOrder) {
  SetStrikes(12);
  Learned(0, "チョップ", "0");
  Learned(0, "エルボー", "10", "チョップ");
  Learned(1, "DDT", "0", "チョップ");
  Learned(0, "ラリアット", "12");  // depends on nothing: stays
  form->ShowTechniqueList(0);
  const std::vector<std::string> expected = TechniquesRemovedWith(*form->Wrestler, Cp932("チョップ"));
  ClickRow(form->StringGrid3, 1);

  QStringList labels, listed;
  for (bool ok : {false, true}) {
    AnswerModal([&](QWidget* w) {
      auto* warning = qobject_cast<TOKBottomDlg*>(w);
      ASSERT_NE(warning, nullptr);
      labels = {warning->Label1->text(), warning->Label2->text(), warning->Label3->text()};
      listed.clear();
      for (int i = 0; i < warning->RemovalList->count(); ++i) listed << warning->RemovalList->item(i)->text();
      // The list stands below the three lines.
      EXPECT_GT(warning->RemovalList->y(), warning->Label3->geometry().bottom());
      QTest::mouseClick(ok ? warning->OKBtn : warning->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("削除しようとしている技を前提条件としている技が"),
                                   QStringLiteral("あります。"), QStringLiteral("まとめて削除しますか?")}));
    // Deepest first, categories in order, each from its end, the chosen one last.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("エルボー"), QStringLiteral("DDT"), QStringLiteral("チョップ")}));
  }
  // What the list named is exactly what OK removed.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 1);
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName][0], Cp932("ラリアット"));
  EXPECT_EQ(form->Wrestler->Techniques[1].Count(), 0);
}

}  // namespace
