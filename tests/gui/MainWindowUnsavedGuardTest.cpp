// The question before unsaved changes are lost: New, Exit and closing the
// window, with each answer, and no question without changes.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "FormFixture.h"
#include "platform/FileChooser.h"

using guitest::FormFixture;

namespace {

const QString kQuestion = QStringLiteral("変更を保存しますか？");

class MainWindowUnsavedGuard : public FormFixture {
 protected:
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  void TypeRingName(const QString& text) {
    Activate();
    ClickInto(form->Edit1);
    Type(form->Edit1, text);
  }
};

TEST_F(MainWindowUnsavedGuard, NewAsksAndFollowsTheAnswer) {
  struct Case {
    const char* answer;
    bool reset;
  };
  // 保存 runs the plain save; here its chooser is cancelled, so nothing was
  // saved and New must not go on.
  for (const Case& c : {Case{"保存", false}, Case{"破棄", true}, Case{"キャンセル", false}}) {
    SCOPED_TRACE(c.answer);
    StartForm(guitest::AllCatalogs());
    ui::TFileChooser::SetAnswerer([](const ui::TFileChooser&) { return ui::TFileChooser::Answer{}; });
    TypeRingName(QStringLiteral("taro"));
    questions.clear();
    AnswerQuestionsWith(QString::fromUtf8(c.answer));
    form->New1->trigger();
    EXPECT_EQ(questions, QStringList{kQuestion});
    EXPECT_EQ(form->Edit1->text(), c.reset ? "" : "taro");
    EXPECT_EQ(form->HasUnsavedChanges(), !c.reset);
  }
}

TEST_F(MainWindowUnsavedGuard, NothingIsAskedWithoutAChange) {
  AnswerQuestionsWith(QStringLiteral("キャンセル"));
  form->New1->trigger();
  // An edit taken back by hand is no change.
  TypeRingName(QStringLiteral("ab"));
  QTest::keyClick(form->Edit1, Qt::Key_Backspace);
  QTest::keyClick(form->Edit1, Qt::Key_Backspace);
  form->New1->trigger();
  form->Exit1->trigger();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowUnsavedGuard, ClosingAsksByMenuAndByTheWindow) {
  struct Case {
    const char* how;
    const char* answer;
    bool closed;
  };
  const Case cases[] = {{"menu", "キャンセル", false}, {"menu", "破棄", true},
                        {"window", "キャンセル", false}, {"window", "破棄", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + c.answer);
    StartForm(guitest::AllCatalogs());
    TypeRingName(QStringLiteral("taro"));
    questions.clear();
    AnswerQuestionsWith(QString::fromUtf8(c.answer));
    if (std::string(c.how) == "menu")
      form->Exit1->trigger();
    else
      form->close();
    EXPECT_EQ(questions, QStringList{kQuestion});
    EXPECT_EQ(form->isVisible(), !c.closed);
  }
}

// Lines typed into a memo still holding the focus are an unsaved change.
TEST_F(MainWindowUnsavedGuard, TypedMemoLinesCountBeforeTheyAreStored) {
  Activate();
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("メモ"));
  AnswerQuestionsWith(QStringLiteral("キャンセル"));
  QTest::keyClick(form->Memo1, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(questions, QStringList{kQuestion});
  EXPECT_TRUE(form->isVisible());
}

// The real box, answered with a click on its own button.
TEST_F(MainWindowUnsavedGuard, TheRealQuestionBoxIsAnsweredByItsButtons) {
  TypeRingName(QStringLiteral("taro"));
  ui::SetMessageAnswerer({});
  QStringList captions;
  AnswerModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), kQuestion);
    for (QAbstractButton* b : box->buttons()) captions << b->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("破棄")) QTest::mouseClick(b, Qt::LeftButton);
  });
  form->New1->trigger();
  ui::SetMessageAnswerer([this](const QString& text) { messages << text; });
  EXPECT_EQ(captions, (QStringList{QStringLiteral("保存"), QStringLiteral("破棄"), QStringLiteral("キャンセル")}));
  EXPECT_EQ(form->Edit1->text(), "");
}

// Needs the file commands: 保存 saves through the chooser, then New goes on.
TEST_F(MainWindowUnsavedGuard, SaveAnswerSavesThenGoesOn) {
  const QString path = QDir::current().filePath(QStringLiteral("taro.rsp"));
  ui::TFileChooser::SetAnswerer([path](const ui::TFileChooser&) { return ui::TFileChooser::Answer{path, 1}; });
  TypeRingName(QStringLiteral("taro"));
  AnswerQuestionsWith(QStringLiteral("保存"));
  form->New1->trigger();
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_FALSE(form->HasUnsavedChanges());
}

}  // namespace
