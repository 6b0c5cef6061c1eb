// The live check on the status line: it counts what the menu's check
// finds, follows every user action, New, Open and undo, lists the findings
// with their figures on a click, and never shows a message by itself.
#include <QStatusBar>

#include "SkillPagesFixture.h"
#include "dialogs/TFindingsWindow.h"
#include "model/RuleTables.h"

using guitest::Cp932;

namespace {

class MainWindowLiveCheck : public guitest::SkillPagesFixture {
 protected:
  QString Status() { return form->CheckStatus->text(); }

  // What the menu command shows, one message box each.
  QStringList MenuFindings() {
    form->N1->trigger();
    QStringList shown = TakeMessages();
    if (shown == QStringList{QString::fromUtf8(check::kNoViolations)}) shown.clear();
    return shown;
  }

  QStringList LiveMessages() {
    QStringList live;
    for (const check::Finding& f : form->LiveFindings) live << QString::fromUtf8(f.message);
    return live;
  }

  void ClickStatus() {
    QTest::mouseClick(form->CheckStatus, Qt::LeftButton, {}, QPoint(10, form->CheckStatus->height() / 2));
  }

  static void ClickBox(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); }
};

// The line below the client area adds to the window's height; the client
// area keeps its size and place.
TEST_F(MainWindowLiveCheck, StatusLineSitsBelowTheClientArea) {
  EXPECT_EQ(form->ClientArea->size(), QSize(688, 434));
  EXPECT_EQ(form->ClientArea->y(), form->MainMenu1->height());
  ASSERT_TRUE(form->StatusBar1->isVisible());
  EXPECT_GE(form->StatusBar1->y(), form->ClientArea->geometry().bottom() + 1);
  EXPECT_EQ(form->height(), form->MainMenu1->height() + 434 + form->StatusBar1->height());
  EXPECT_TRUE(form->CheckStatus->text().startsWith(QStringLiteral("整合性: ")));
}

// On a set of characters, the status line counts exactly the findings the
// menu command shows, in the same order.
TEST_F(MainWindowLiveCheck, FindsWhatTheMenuCheckFinds) {
  const std::vector<std::function<void(TWrestler&)>> characters = {
      [](TWrestler&) {},  // new: no style
      [](TWrestler& w) { w.Styles[0] = true, w.WrestlingSkillLevel[rules::kForm] = 10; },  // passes
      [](TWrestler& w) {
        w.Attr[1] = w.Attr[3] = 18;  // 250 CP of attributes
        w.GeneralTraits.Append({Cp932("肥満"), "1", "-50"});
      },
      [](TWrestler& w) {
        w.Styles[1] = w.Styles[6] = true, w.MartialArtKind = 2;
        w.WrestlingSkillLevel[rules::kForm] = 8, w.WrestlingSkillLevel[rules::kThrows] = 12;
        w.WrestlingSkillLevel[rules::kKarate] = 9, w.WrestlingSkillLevel[rules::kStrikes] = 10;
      },
      [](TWrestler& w) {  // a strike above the chop it builds on
        w.Styles[2] = true, w.WrestlingSkillLevel[rules::kForm] = 12, w.WrestlingSkillLevel[rules::kStrikes] = 12;
        w.Techniques[0].Append({Cp932("チョップ"), "0.5", "0", "1", "0", Cp932("胸"), "", "0"});
        w.Techniques[0].Append({Cp932("エルボー"), "4.0", "0", "4", "0", Cp932("頭"), Cp932("チョップ"), "10"});
      },
  };
  int n = 0;
  for (const auto& edit : characters) {
    SCOPED_TRACE(n++);
    form->Wrestler->Reset();
    edit(*form->Wrestler);
    form->RefreshAfterOpen();  // as Open and undo show a record
    const QStringList menu = MenuFindings();
    EXPECT_EQ(LiveMessages(), menu);
    EXPECT_EQ(Status(), menu.isEmpty() ? QStringLiteral("整合性: 問題なし")
                                       : QStringLiteral("整合性: %1 件の問題").arg(menu.size()));
  }
}

// Each user action updates the line: a style, then the main skill's spin.
TEST_F(MainWindowLiveCheck, FollowsEachUserAction) {
  EXPECT_EQ(Status(), QStringLiteral("整合性: 1 件の問題"));
  ASSERT_EQ(form->LiveFindings.size(), 1u);
  EXPECT_EQ(form->LiveFindings[0].rule, check::Rule::NoStyle);

  ClickBox(form->CheckBox1);  // standard: プロレス/型 is main, still at 0
  ASSERT_EQ(form->LiveFindings.size(), 1u);
  EXPECT_EQ(form->LiveFindings[0].rule, check::Rule::NonMainAtMainLevel);
  EXPECT_EQ(form->LiveFindings[0].detail.rfind("最低の主技能 プロレス/型 0 LV 以上の非主技能：", 0), 0u)
      << form->LiveFindings[0].detail;

  ShowPage(form->TabSheet7);
  Up(form->UpDown13);  // プロレス/型 to its default level 8
  EXPECT_EQ(Status(), QStringLiteral("整合性: 問題なし"));
  Up(form->UpDown9, 10);  // プロレス打撃技 8..17: above the main skill
  EXPECT_EQ(Status(), QStringLiteral("整合性: 1 件の問題"));
  EXPECT_EQ(form->LiveFindings[0].detail,
            "最低の主技能 プロレス/型 8 LV 以上の非主技能：プロレス打撃技 17 LV");
  EXPECT_EQ(LiveMessages(), MenuFindings());
}

// New, Open's refresh and undo each leave the line up to date.
TEST_F(MainWindowLiveCheck, FollowsNewAndUndo) {
  ClickBox(form->CheckBox1);
  ShowPage(form->TabSheet7);
  Up(form->UpDown13);
  ASSERT_EQ(Status(), QStringLiteral("整合性: 問題なし"));
  form->Undo1->trigger();  // the skill back to 0
  EXPECT_EQ(Status(), QStringLiteral("整合性: 1 件の問題"));
  form->Redo1->trigger();
  EXPECT_EQ(Status(), QStringLiteral("整合性: 問題なし"));

  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(Status(), QStringLiteral("整合性: 1 件の問題"));
}

// A click lists every finding with its figures; the list follows later
// edits while it is open. No message box comes at any point.
TEST_F(MainWindowLiveCheck, ClickListsTheFindingsWithTheirFigures) {
  TWrestler& w = *form->Wrestler;
  w.Styles[1] = true;
  w.WrestlingSkillLevel[rules::kForm] = 8, w.WrestlingSkillLevel[rules::kThrows] = 12;
  w.WrestlingSkillLevel[rules::kStrikes] = 10;
  w.GeneralTraits.Append({Cp932("肥満"), "1", "-41"});
  form->RefreshAfterOpen();
  ASSERT_EQ(Status(), QStringLiteral("整合性: 3 件の問題"));

  ClickStatus();
  auto* window = form->findChild<TFindingsWindow*>(QStringLiteral("FindingsWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QListWidget* list = window->FindingsList;
  ASSERT_EQ(list->count(), 3);
  const QStringList messages = {QStringLiteral("不利な特徴のCP総計が-40を越えています"),
                                QStringLiteral("主技能間で３レベル以上の開きがあります"),
                                QStringLiteral("主技能レベル以上の非主技能があります")};
  const QStringList details = {
      QStringLiteral("不利な特徴 -41 CP（肥満 -41）< -40"),
      QStringLiteral("主技能 プロレス/型 8 LV, プロレス投げ技 12 LV：最高 12 - 最低 8 = 4（2 まで）"),
      QStringLiteral("最低の主技能 プロレス/型 8 LV 以上の非主技能：プロレス打撃技 10 LV")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->item(i)->data(TFindingsWindow::kMessageRole).toString(), messages[i]);
    EXPECT_EQ(list->item(i)->data(TFindingsWindow::kDetailRole).toString(), details[i]);
    EXPECT_TRUE(list->item(i)->text().contains(details[i]));
  }

  // Fixed from the page while the list is open: it follows.
  w.GeneralTraits.Clear();
  w.WrestlingSkillLevel[rules::kStrikes] = 0;
  ShowPage(form->TabSheet7);
  Down(form->UpDown10, 2);  // throws 12 -> 10
  EXPECT_EQ(Status(), QStringLiteral("整合性: 問題なし"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QString::fromUtf8(check::kNoViolations));
  window->CloseButton->click();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
