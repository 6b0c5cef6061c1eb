// The "a user action begins / ended" hook: one pair per user gesture, around
// the handler, and nothing for what code fires.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "platform/Controls.h"
#include "platform/Messages.h"
#include "platform/UserAction.h"

namespace {

using ui::UserActionKind;

// Maps each hook kind to the word used in the log lines; "?" covers any value outside the three
// named kinds.
const char* KindName(UserActionKind kind) {
  switch (kind) {
    case UserActionKind::Command: return "command";
    case UserActionKind::Typing: return "typing";
    case UserActionKind::Exit: return "exit";
  }
  return "?";
}

// A shown, active window whose controls log their handlers beside the
// hook's Began and Ended.
class UserActionTest : public ::testing::Test {
 protected:
  // Every Began and Ended of the hook becomes a log line "begin|end <objectName> <kind>", such as
  // "begin spin command" for a click on the widget named "spin"; a null source is logged as "-".
  void SetUp() override {
    layout_ = new QVBoxLayout(&window_);
    window_.resize(320, 480);
    auto& actions = ui::TUserActions::Instance();
    // The window is the connection's context, so Qt drops these connections to the shared instance
    // when this fixture's window is destroyed, and later tests do not write into a dead log.
    QObject::connect(&actions, &ui::TUserActions::Began, &window_, [this](QObject* source, UserActionKind kind) {
      log_ << QStringLiteral("begin %1 %2").arg(source ? source->objectName() : "-", KindName(kind));
    });
    QObject::connect(&actions, &ui::TUserActions::Ended, &window_, [this](QObject* source, UserActionKind kind) {
      log_ << QStringLiteral("end %1 %2").arg(source ? source->objectName() : "-", KindName(kind));
    });
  }
  // The name set here is the one that appears in the hook's log lines; adding to the layout makes
  // the widget a child of the window, which then owns it.
  template <class T>
  T* Add(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    layout_->addWidget(w);
    return w;
  }
  // Focus changes and key clicks need an active window, so every test waits here; the ASSERT only
  // returns from Show, not from the test.
  void Show() {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  // Logs `what` whenever `signal` of `sender` fires.
  template <class Sender, class Signal>
  void LogHandler(Sender* sender, Signal signal, const QString& what) {
    QObject::connect(sender, signal, &window_, [this, what] { log_ << what; });
  }
  // Returns the lines since the last call and empties the log, so each check sees only what its
  // own gesture produced.
  QStringList Take() {
    QStringList l = log_;
    log_.clear();
    return l;
  }

  QWidget window_;
  QVBoxLayout* layout_ = nullptr;
  QStringList log_;
};

// Each gesture must give exactly one begin, then the handler's line, then one end, with the source
// named by the widget the user touched.
TEST_F(UserActionTest, EachUserGestureIsOneActionAroundItsHandler) {
  auto* edit = Add(new ui::TEdit, "edit");
  edit->setFocusPolicy(Qt::NoFocus);  // no exit in between
  auto* spin = Add(new ui::TUpDown, "spin");
  spin->SetAssociate(edit);
  spin->SetRange(0, 100);
  auto* box = Add(new ui::TCheckBox("box"), "box");
  auto* group = Add(new ui::TRadioGroup("group", {"a", "b"}), "group");
  auto* combo = Add(new ui::TComboBox, "combo");
  combo->addItems({"a", "b", "c"});
  auto* list = Add(new ui::TListBox, "list");
  list->SetItems({"a", "b"});
  auto* button = Add(new QPushButton("button"), "button");
  Show();
  LogHandler(spin, &ui::TUpDown::Click, "spin handler");
  LogHandler(box, &ui::TCheckBox::Click, "box handler");
  LogHandler(group, &ui::TRadioGroup::Click, "group handler");
  LogHandler(combo, &ui::TComboBox::Change, "combo handler");
  LogHandler(list, &ui::TListBox::DblClick, "list handler");
  ui::ConnectCommand(button, &window_, [this] { log_ << "button handler"; });

  struct Case {
    const char* gesture;
    std::function<void()> act;
    QStringList expected;
  };
  // For the radio item, the source is the item button itself (named "Item1"), not the group.
  const Case cases[] = {
      {"spin arrow", [&] { QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(8, 3)); },
       {"begin spin command", "spin handler", "end spin command"}},
      {"check box", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); },
       {"begin box command", "box handler", "end box command"}},
      {"radio item",
       [&] { QTest::mouseClick(group->Item(1), Qt::LeftButton, {}, QPoint(5, group->Item(1)->height() / 2)); },
       {"begin Item1 command", "group handler", "end Item1 command"}},
      {"drop-down key", [&] { combo->setFocus(); QTest::keyClick(combo, Qt::Key_Down); },
       {"begin combo command", "combo handler", "end combo command"}},
      {"list double click",
       [&] {
         // A single click first, then the double click on the same line; the expected log still
         // holds only one begin/end pair with the handler between.
         const QPoint at = list->visualItemRect(list->item(1)).center();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
       },
       {"begin list command", "list handler", "end list command"}},
      {"push button", [&] { QTest::mouseClick(button, Qt::LeftButton); },
       {"begin button command", "button handler", "end button command"}},
  };
  // Take() before each gesture discards anything left over from the previous case.
  for (const Case& c : cases) {
    Take();
    c.act();
    EXPECT_EQ(Take(), c.expected) << c.gesture;
  }
  // After all gestures no action may still be open, so every begin was matched by an end.
  EXPECT_FALSE(ui::TUserActions::Instance().Running());
}

// Setting values from code must produce no begin or end lines. It may still run handlers: here the
// box and grid handlers fire.
TEST_F(UserActionTest, ValuesSetByCodeAreNoAction) {
  auto* edit = Add(new ui::TEdit, "edit");
  auto* spin = Add(new ui::TUpDown, "spin");
  spin->SetAssociate(edit);
  auto* box = Add(new ui::TCheckBox("box"), "box");
  auto* group = Add(new ui::TRadioGroup("group", {"a", "b"}), "group");
  auto* combo = Add(new ui::TComboBox, "combo");
  combo->addItems({"a", "b"});
  auto* grid = Add(new ui::TStringGrid(2, 4, 0), "grid");
  Show();
  LogHandler(box, &ui::TCheckBox::Click, "box handler");
  LogHandler(grid, &ui::TStringGrid::Click, "grid handler");

  spin->SetPosition(40);
  edit->SetAscii("7");
  box->SetChecked(true);
  group->SetItemIndex(1);
  combo->SetItemIndex(1);
  grid->SetRow(2);
  // The handlers ran, as code setting a value fires them, but no action.
  EXPECT_EQ(Take(), (QStringList{"box handler", "grid handler"}));
}

// Code inside a handler setting values, and even stepping another spin,
// belongs to the running action.
TEST_F(UserActionTest, EventsFiredInsideAHandlerBelongToTheRunningAction) {
  // The spin's handler changes the box and steps the other spin. Both of their handlers must log
  // inside the single spin pair, with no nested begin or end.
  auto* spin = Add(new ui::TUpDown, "spin");
  auto* other = Add(new ui::TUpDown, "other");
  auto* box = Add(new ui::TCheckBox("box"), "box");
  Show();
  QObject::connect(spin, &ui::TUpDown::Click, &window_, [&] {
    box->SetChecked(!box->isChecked());
    other->Step(ui::UpDownButton::Up);
    EXPECT_TRUE(ui::TUserActions::Instance().Running());
  });
  LogHandler(box, &ui::TCheckBox::Click, "box handler");
  LogHandler(other, &ui::TUpDown::Click, "other handler");
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(8, 3));
  EXPECT_EQ(Take(), (QStringList{"begin spin command", "box handler", "other handler", "end spin command"}));
}

// Typing gives one typing pair per key, so "ab" yields two pairs.
TEST_F(UserActionTest, TypingLeavingAndGridClicks) {
  auto* edit = Add(new ui::TEdit, "edit");
  auto* bound = Add(new ui::TEdit, "bound");
  bound->setReadOnly(true);
  auto* spin = Add(new ui::TUpDown, "spin");
  spin->SetAssociate(bound);
  auto* memo = Add(new ui::TMemo, "memo");
  auto* grid = Add(new ui::TStringGrid(2, 4, 0), "grid");
  grid->SetRowHeight(16);
  Show();
  edit->setFocus();
  Take();

  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(Take(), (QStringList{"begin edit typing", "end edit typing", "begin edit typing", "end edit typing"}));

  // A click elsewhere: the edit's exit first, then the grid's own click.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
  // Leaving the edit for the grid logs the edit's exit first, and this one grid click then logs
  // two command pairs.
  EXPECT_EQ(Take(), (QStringList{"begin edit exit", "end edit exit", "begin grid command", "end grid command",
                                 "begin grid command", "end grid command"}));
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(Take(), (QStringList{"begin grid command", "end grid command"}));

  // The arrow keys in a spin's edit are spin steps, not typing.
  bound->setFocus();
  Take();
  // The source here is the spin, not the read-only edit it is bound to.
  QTest::keyClick(bound, Qt::Key_Up);
  EXPECT_EQ(Take(), (QStringList{"begin spin command", "end spin command"}));

  memo->setFocus();
  Take();
  QTest::keyClick(memo, Qt::Key_X);
  EXPECT_EQ(Take(), (QStringList{"begin memo typing", "end memo typing"}));
  // A modal box taking the focus for a while is no exit.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  QMessageBox(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok, &window_).exec();
  EXPECT_EQ(Take(), QStringList{});
}

// A triggered window action is a command whose source is the QAction's object name.
TEST_F(UserActionTest, MenuCommandsAndTheirKeysAreActions) {
  auto* edit = Add(new ui::TEdit, "edit");
  auto* memo = Add(new ui::TMemo, "memo");
  auto* undo = new QAction("undo", &window_);
  undo->setObjectName("undo");
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  auto* redo = new QAction("redo", &window_);
  redo->setObjectName("redo");
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  window_.addAction(undo);
  window_.addAction(redo);
  ui::ConnectCommand(undo, &window_, [this] { log_ << "undo handler"; });
  ui::ConnectCommand(redo, &window_, [this] { log_ << "redo handler"; });
  Show();

  undo->trigger();
  EXPECT_EQ(Take(), (QStringList{"begin undo command", "undo handler", "end undo command"}));

  // In a text box the window's undo keys reach the window's commands; the
  // box's own undo does not run.
  for (QWidget* box : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo)}) {
    box->setFocus();
    // Typing first gives the text box something of its own to undo; Take() then drops those typing
    // pairs.
    QTest::keyClicks(box, "abc");
    Take();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList log = Take();
    // Ctrl+Z reaches undo, and both Ctrl+Y and Ctrl+Shift+Z reach redo, which has two shortcuts.
    EXPECT_EQ(log.filter("handler"), (QStringList{"undo handler", "redo handler", "redo handler"}))
        << box->objectName().toStdString();
    // The lines containing "undo" are exactly "begin undo command", "undo handler" and "end undo
    // command".
    EXPECT_EQ(log.filter("undo").size(), 3);  // its own begin and end around the handler
  }
  // The typed text survives, which shows that neither box ran its own undo on the keys.
  EXPECT_EQ(edit->text(), "abc");
  EXPECT_EQ(memo->toPlainText(), "abc");
}

// The action lives in a popup window whose parent chain reaches root, so it counts as within root.
// Root counts as within itself; an unrelated widget and null do not.
TEST(UserActionWithin, FollowsTheObjectTreeAcrossWindows) {
  QWidget root;
  auto* menuOwner = new QWidget(&root);
  auto* popup = new QWidget(menuOwner, Qt::Popup);
  auto* action = new QAction(popup);
  QWidget stranger;
  EXPECT_TRUE(ui::IsWithin(action, &root));
  EXPECT_TRUE(ui::IsWithin(&root, &root));
  EXPECT_FALSE(ui::IsWithin(&stranger, &root));
  EXPECT_FALSE(ui::IsWithin(nullptr, &root));
}

// --- The three-button question ----------------------------------------------------

const QStringList kButtons = {QString::fromUtf8("保存"), QString::fromUtf8("破棄"), QString::fromUtf8("キャンセル")};

// Clearing both answerers makes AskQuestion show a real QMessageBox. The zero-delay timer fires
// inside its modal loop, records the text and captions, then presses a button or Escape.
TEST(PlatformQuestion, RealBoxShowsOurCaptionsAndReturnsTheButtonPressed) {
  ui::SetMessageAnswerer({});
  ui::SetQuestionAnswerer({});
  struct Case {
    const char* press;  // a caption, or "Escape"
    int expected;
  };
  // The expected value is the index of the pressed caption in kButtons; Escape gives 2, the last
  // one.
  for (const Case& c : {Case{"保存", 0}, Case{"破棄", 1}, Case{"キャンセル", 2}, Case{"Escape", 2}}) {
    QStringList captions;
    QString text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      if (QString::fromUtf8(c.press) == "Escape") {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf8(c.press)) QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(ui::AskQuestion(QString::fromUtf8("変更を保存しますか？"), kButtons), c.expected) << c.press;
    EXPECT_EQ(text, QString::fromUtf8("変更を保存しますか？"));
    EXPECT_EQ(captions, kButtons);
  }
}

// A question whose every answer acts (復元 / 破棄 of a recovery file) is not
// answered by Escape or by closing the box: only a button answers it.
TEST(PlatformQuestion, WithoutAnEscapeAnswerOnlyAButtonAnswers) {
  // The question has only two buttons and a final false argument. The timer tries Escape and
  // close, reads whether the box is still visible, then clicks 復元, so AskQuestion returns 0.
  ui::SetMessageAnswerer({});
  ui::SetQuestionAnswerer({});
  const QStringList buttons{QString::fromUtf8("復元"), QString::fromUtf8("破棄")};
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    box->close();
    // Lets the Escape and the close be handled before the box's visibility is read.
    QApplication::processEvents();
    stillOpen = box->isVisible();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == buttons[0]) QTest::mouseClick(b, Qt::LeftButton);
  });
  EXPECT_EQ(ui::AskQuestion(QString::fromUtf8("復元しますか？"), buttons, nullptr, false), 0);
  EXPECT_TRUE(stillOpen) << "Escape or closing answered the question";
}

TEST(PlatformQuestion, AnswererSeamAndTheHeadlessFallback) {
  QString asked;
  // With a question answerer set, AskQuestion shows nothing: the answerer receives the text and
  // captions, and its return value is passed straight through.
  ui::SetQuestionAnswerer([&](const QString& text, const QStringList& buttons) {
    asked = text + "|" + buttons.join(',');
    return 1;
  });
  EXPECT_EQ(ui::AskQuestion("q", kButtons), 1);
  EXPECT_EQ(asked, "q|" + kButtons.join(','));
  ui::SetQuestionAnswerer({});

  // No question answerer in a run that answers messages: the question is
  // reported as a message and cancelled, so that nothing waits.
  QStringList messages;
  ui::SetMessageAnswerer([&](const QString& text) { messages << text; });
  // No question answerer but a message answerer: the text goes to the message answerer once, and
  // the result is 2, the last of the three captions.
  EXPECT_EQ(ui::AskQuestion("q", kButtons), 2);
  ui::SetMessageAnswerer({});
  EXPECT_EQ(messages, QStringList{"q"});
}

}  // namespace
