// What helps a first wrestler along: the budget and its remainder, the
// findings' advice, the picker's selection and greyed learned lines, and
// the selections and adjusters after New.
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include "SkillPagesFixture.h"
#include "dialogs/TFindingsWindow.h"
#include "dialogs/TOKRightDlg.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

class MainWindowFirstWrestler : public guitest::SkillPagesFixture {
 protected:
  void SetUp() override {
    SetBudgetSetting(QString());
    SkillPagesFixture::SetUp();
    Activate();
  }
  void TearDown() override {
    SkillPagesFixture::TearDown();
    SetBudgetSetting(QString());  // the settings live for the whole run
  }

  static void SetBudgetSetting(const QString& text) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("montegura"), QStringLiteral("montegura"));
    s.setValue(QStringLiteral("Budget"), text);
    s.sync();
  }

  void TypeBudget(const QString& text) {
    ClickInto(form->BudgetEdit);
    form->BudgetEdit->selectAll();
    QTest::keyClick(form->BudgetEdit, Qt::Key_Delete);
    Type(form->BudgetEdit, text);
  }

  QString Remaining() const { return form->RemainingCP->text(); }
  double Total() const { return form->Edit54->text().toDouble(); }
  static void ClickBox(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); }

  std::vector<check::Rule> LiveRules() const {
    std::vector<check::Rule> rules;
    for (const auto& f : form->LiveFindings) rules.push_back(f.rule);
    return rules;
  }

  void SetStrikes(int level) {
    ShowPage(form->TabSheet7);
    Up(form->UpDown9, level - 7);
    ASSERT_EQ(form->Edit36->text(), QString::number(level));
    ShowPage(form->TabSheet9);
  }
};

// The remainder follows every step and the budget box; going over is a
// live finding in the warning colour, never one of the menu's check.
TEST_F(MainWindowFirstWrestler, BudgetAndRemainderFollowTheSteps) {
  EXPECT_EQ(form->BudgetEdit->text(), "");
  EXPECT_EQ(Remaining(), "");  // no budget, nothing to say
  ASSERT_EQ(form->Edit54->text(), "-10.0");

  TypeBudget(QStringLiteral("20"));
  EXPECT_EQ(Remaining(), QStringLiteral("残り 30.0 CP"));
  EXPECT_EQ(LiveRules(), std::vector<check::Rule>{check::Rule::NoStyle});

  Up(form->UpDown3, 2);  // ST 10 -> 12
  const double total = Total();
  ASSERT_GT(total, -10.0);
  EXPECT_EQ(Remaining(), QStringLiteral("残り %1 CP").arg(20.0 - total, 0, 'f', 1));

  TypeBudget(QStringLiteral("0.5"));
  EXPECT_EQ(Remaining(), QStringLiteral("予算超過 %1 CP").arg(total - 0.5, 0, 'f', 1));
  EXPECT_TRUE(form->RemainingCP->styleSheet().contains(QStringLiteral("#b00000")));
  EXPECT_EQ(LiveRules(), (std::vector<check::Rule>{check::Rule::NoStyle, check::Rule::OverBudget}));
  EXPECT_EQ(form->CheckStatus->text(), QStringLiteral("整合性: 2 件の問題"));
  // The menu's check says what it always said.
  form->N1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("スタイルが選択されていません")});

  // Back under the budget by a step: the colour goes with the finding.
  Down(form->UpDown3, 2);
  EXPECT_EQ(Remaining(), QStringLiteral("残り 10.5 CP"));
  EXPECT_FALSE(form->RemainingCP->styleSheet().contains(QStringLiteral("#b00000")));
  EXPECT_EQ(LiveRules(), std::vector<check::Rule>{check::Rule::NoStyle});

  // Kept in the settings, not in the character: a new window has it.
  StartForm(guitest::AllCatalogs());
  Activate();
  EXPECT_EQ(form->BudgetEdit->text(), "0.5");
  EXPECT_EQ(Remaining(), QStringLiteral("残り 10.5 CP"));  // a new character's -10.0 against 0.5
  EXPECT_FALSE(form->HasUnsavedChanges());

  // Emptied: no budget, no remainder, no finding.
  TypeBudget(QString());
  EXPECT_EQ(Remaining(), "");
  EXPECT_EQ(LiveRules(), std::vector<check::Rule>{check::Rule::NoStyle});
  // The box takes a number of CP and nothing else.
  Type(form->BudgetEdit, QStringLiteral("-a2x5"));
  EXPECT_EQ(form->BudgetEdit->text(), "25");
}

// Each finding in the list has a line saying what to do; a style chosen
// with its main skills unlearned says exactly that.
TEST_F(MainWindowFirstWrestler, FindingsSayWhatToDo) {
  ClickBox(form->CheckBox2);  // 投げ技: プロレス/型 and プロレス投げ技 are main
  ASSERT_EQ(LiveRules(), std::vector<check::Rule>{check::Rule::NonMainAtMainLevel});
  QTest::mouseClick(form->CheckStatus, Qt::LeftButton, {}, QPoint(10, form->CheckStatus->height() / 2));
  auto* window = form->findChild<TFindingsWindow*>(QStringLiteral("FindingsWindow"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->FindingsList->count(), 1);
  const QString advice =
      QStringLiteral("選んだスタイルの主技能をまだ修得していません。主技能のプロレス/型、プロレス投げ技を修得してください");
  EXPECT_EQ(window->FindingsList->item(0)->data(TFindingsWindow::kAdviceRole).toString(), advice);
  const QStringList lines = window->FindingsList->item(0)->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2], QStringLiteral("　→ ") + advice);

  // Learned, but the throws too far above: the advice follows the list.
  ShowPage(form->TabSheet7);
  Up(form->UpDown13);      // プロレス/型 8
  Up(form->UpDown10, 5);   // プロレス投げ技 to its default, then 4 more
  ASSERT_EQ(LiveRules(), std::vector<check::Rule>{check::Rule::MainSkillSpread});
  EXPECT_EQ(window->FindingsList->item(0)->data(TFindingsWindow::kAdviceRole).toString(),
            QStringLiteral("プロレス/型を上げるかプロレス投げ技を下げて、主技能どうしの差を 2 レベル以内にしてください"));
  window->close();
}

// The picker opens on the first technique not learned, so Enter takes it;
// learned ones are greyed with "修得済み" and still refused when picked.
TEST_F(MainWindowFirstWrestler, PickerSelectsTheFirstNewTechniqueAndGreysLearnedOnes) {
  SetStrikes(10);
  struct Seen {
    int selected = -2;
    std::vector<bool> dimmed;
    QStringList tips;
  };
  auto openAndEnter = [&](bool enter = true) {
    Seen seen;
    AnswerModal([&](QWidget* w) {
      auto* picker = qobject_cast<TOKRightDlg*>(w);
      ASSERT_NE(picker, nullptr);
      ui::TListBox* list = picker->ListBox1;
      seen.selected = list->ItemIndex();
      for (int i = 0; i < list->count(); ++i) {
        seen.dimmed.push_back(list->LineDimmed(i));
        seen.tips << list->LineTip(i);
      }
      if (enter) {
        EXPECT_EQ(picker->focusWidget(), list);  // the keys go to the list
        QTest::keyClick(list, Qt::Key_Return);
      } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(picker->OKBtn, Qt::LeftButton);
      }
      if (picker->isVisible()) picker->CancelBtnClick();
    });
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    return seen;
  };
  Seen first = openAndEnter();
  EXPECT_EQ(first.selected, 0);
  EXPECT_EQ(first.dimmed, (std::vector<bool>{false, false}));
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName].Count(), 1);
  EXPECT_EQ(form->Wrestler->Techniques[0][kTechName][0], Cp932("チョップ"));

  Seen second = openAndEnter();
  EXPECT_EQ(second.selected, 1);  // エルボー, the chop being learned
  EXPECT_EQ(second.dimmed, (std::vector<bool>{true, false}));
  EXPECT_TRUE(second.tips[0].startsWith(QStringLiteral("修得済み\n"))) << second.tips[0].toStdString();
  EXPECT_FALSE(second.tips[1].contains(QStringLiteral("修得済み\n")));
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 2);

  // Everything learned: nothing selected, Enter adds nothing.
  Seen third = openAndEnter();
  EXPECT_EQ(third.selected, -1);
  EXPECT_EQ(third.dimmed, (std::vector<bool>{true, true}));
  EXPECT_EQ(form->Wrestler->Techniques[0].Count(), 2);
  EXPECT_TRUE(TakeMessages().isEmpty());
  // A greyed line picked all the same gets the refusal it always got.
  openAndEnter(false);
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("その技は修得済みです")});
}

// After New no list line or grid row is selected, and the adjusters are as
// at start-up: the skill level spin at 0, the trait and technique ones off.
TEST_F(MainWindowFirstWrestler, NewClearsSelectionsAndPutsAdjustersBack) {
  auto adjusters = [this] {
    return QStringList{form->Edit49->text(),
                       QString::number(form->UpDown21->isEnabled()),
                       QString::number(form->UpDown8->isEnabled()),
                       QString::number(form->UpDown22->isEnabled()),
                       QString::number(form->UpDown23->isEnabled()),
                       form->Edit51->text(),
                       form->Edit52->text()};
  };
  const QStringList atStart = adjusters();
  EXPECT_EQ(atStart, (QStringList{"0", "1", "0", "0", "0", "1", "0"}));

  ShowPage(form->TabSheet8);
  DoubleClickLine(form->ListBox2, "ランニング");
  ClickRow(form->StringGrid2, 0);
  Up(form->UpDown21, 2);
  ASSERT_NE(form->Edit49->text(), "0");
  SetStrikes(10);
  Learned(0, "チョップ", "0");
  Learned(0, "エルボー", "10", "チョップ");
  form->ComboBox2Change();
  ClickRow(form->StringGrid3, 2);
  ASSERT_TRUE(form->UpDown23->isEnabled());
  ShowPage(form->TabSheet3);
  DoubleClickLine(form->ListBox1, "頑強");
  ClickRow(form->StringGrid1, 0);
  ASSERT_TRUE(form->UpDown8->isEnabled());

  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();
  EXPECT_EQ(adjusters(), atStart);
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{
           form->StringGrid1, form->StringGrid2, form->StringGrid3, form->ListBox1, form->ListBox2})
    EXPECT_FALSE(view->selectionModel()->hasSelection()) << view->objectName().toStdString();
  EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(form->ListBox2->ItemIndex(), -1);
}

// Every grid and list shows where the keyboard is: a frame in the
// highlight colour inside its edge while it has the focus, none without.
TEST_F(MainWindowFirstWrestler, FocusIsVisibleInEveryGridAndList) {
  const std::pair<QWidget*, QAbstractItemView*> views[] = {
      {form->TabSheet3, form->StringGrid1}, {form->TabSheet3, form->ListBox1}, {form->TabSheet8, form->StringGrid2},
      {form->TabSheet8, form->ListBox2},    {form->TabSheet9, form->StringGrid3}};
  for (const auto& [page, view] : views) {
    SCOPED_TRACE(view->objectName().toStdString());
    ShowPage(page);
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    auto edgePixel = [view] {
      const QImage shot = view->viewport()->grab().toImage();
      return QColor(shot.pixel(0, shot.height() - 2));
    };
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
    EXPECT_EQ(edgePixel(), highlight);
    form->Edit1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->hasFocus(); }));
    EXPECT_NE(edgePixel(), highlight);
  }
}

}  // namespace
