// The Edit menu and the keys of the menu commands, the same everywhere.
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QTest>

#include "FormFixture.h"

using guitest::FormFixture;

namespace {

using MainWindowShortcuts = FormFixture;

TEST_F(MainWindowShortcuts, EditMenuSitsBetweenFileAndHelp) {
  const QList<QAction*> menus = form->MainMenu1->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0], form->File1->menuAction());
  EXPECT_EQ(menus[1], form->EditMenu1->menuAction());
  EXPECT_EQ(menus[2], form->Help1->menuAction());
  EXPECT_EQ(form->EditMenu1->title(), QStringLiteral("編集(&E)"));
  EXPECT_EQ(form->EditMenu1->actions(), (QList<QAction*>{form->Undo1, form->Redo1}));
  EXPECT_EQ(form->Undo1->text(), QStringLiteral("元に戻す(&U)"));
  EXPECT_EQ(form->Redo1->text(), QStringLiteral("やり直し(&R)"));
}

TEST_F(MainWindowShortcuts, EveryCommandHasItsKeys) {
  const std::pair<QAction*, QList<QKeySequence>> keys[] = {
      {form->New1, {QKeySequence("Ctrl+N")}},
      {form->Open1, {QKeySequence("Ctrl+O")}},
      {form->Save1, {QKeySequence("Ctrl+S")}},
      {form->SaveAs1, {QKeySequence("Ctrl+Shift+S")}},
      {form->Exit1, {QKeySequence("Ctrl+Q")}},
      {form->Contents1, {QKeySequence("F1")}},
      {form->Undo1, {QKeySequence("Ctrl+Z")}},
      {form->Redo1, {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
  };
  for (const auto& [action, expected] : keys) EXPECT_EQ(action->shortcuts(), expected) << action->objectName().toStdString();
}

// Each item of the File menu that has an access letter has its own, and the
// export and copy commands added to the menu have one.
TEST_F(MainWindowShortcuts, FileMenuAccessLettersDoNotClash) {
  QMap<QChar, QString> taken;
  for (QAction* a : form->File1->actions()) {
    const QString text = a->menu() ? a->menu()->title() : a->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QChar letter = text.at(amp + 1).toUpper();
    EXPECT_FALSE(taken.contains(letter)) << text.toStdString() << " and " << taken.value(letter).toStdString();
    taken.insert(letter, text);
  }
  for (QAction* a : {form->ExportPdf1, form->CopyCcfolia1, form->ExportUdonarium1, form->CopyText1})
    EXPECT_TRUE(a->text().contains(QLatin1Char('&'))) << a->objectName().toStdString();
}

// Pressed in a text box: the window's undo wins over the box's own, and
// Ctrl+N asks before the typed name is lost.
TEST_F(MainWindowShortcuts, KeysReachTheCommandsFromATextBox) {
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("abc"));
  ClickInto(form->Edit2);
  Type(form->Edit2, QStringLiteral("d"));
  QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Edit2->text(), "");
  QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Edit1->text(), "");
  QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form->Edit1->text(), "abc");

  AnswerQuestionsWith(QStringLiteral("キャンセル"));
  QTest::keyClick(form->Edit2, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(questions, QStringList{QStringLiteral("変更を保存しますか？")});
  EXPECT_EQ(form->Edit1->text(), "abc");
}

}  // namespace
