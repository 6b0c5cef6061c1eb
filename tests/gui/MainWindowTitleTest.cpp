// The title: "*" while there are unsaved changes, the file's name once the
// character has one, exactly the program's title for a new character.
#include <QTest>

#include "FormFixture.h"

using guitest::FormFixture;

namespace {

using MainWindowTitle = FormFixture;

const QString kTitle = QStringLiteral("もんてぐら  -- GURPS ロープ★スパーク　キャラクターエディタ");

TEST_F(MainWindowTitle, MarkerComesWithAChangeAndGoesWithItsUndo) {
  EXPECT_EQ(form->windowTitle(), kTitle);
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("a"));
  EXPECT_EQ(form->windowTitle(), "*" + kTitle);
  QTest::keyClick(form->Edit1, Qt::Key_Backspace);  // back by hand
  EXPECT_EQ(form->windowTitle(), kTitle);
  Type(form->Edit1, QStringLiteral("b"));
  EXPECT_EQ(form->windowTitle(), "*" + kTitle);
  form->Undo1->trigger();
  EXPECT_EQ(form->windowTitle(), kTitle);
  form->Redo1->trigger();
  EXPECT_EQ(form->windowTitle(), "*" + kTitle);

  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();
  EXPECT_EQ(form->windowTitle(), kTitle);
}

TEST_F(MainWindowTitle, TheFileNameFollowsTheTitle) {
  Activate();
  form->CurrentFileName = QDir::current().filePath(QStringLiteral("タロウ.rsp"));
  form->MarkSaved();  // as a save or an open does
  EXPECT_EQ(form->windowTitle(), kTitle + QStringLiteral(" - タロウ.rsp"));
  ClickInto(form->Edit2);
  Type(form->Edit2, QStringLiteral("x"));
  EXPECT_EQ(form->windowTitle(), "*" + kTitle + QStringLiteral(" - タロウ.rsp"));

  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();
  EXPECT_EQ(form->windowTitle(), kTitle);
}

}  // namespace
