// Undo and redo, driven as a user: typing, a cascade over several panels,
// New, the memo, and the history's own rules.
#include <QTest>

#include "FormFixture.h"
#include "WindowScreen.h"
#include "app/UndoHistory.h"
#include "model/RuleTables.h"

using guitest::Cp932;
using guitest::FormFixture;
using guitest::WindowScreen;

namespace {

using MainWindowUndo = FormFixture;

void Undo(TForm1& form) { form.Undo1->trigger(); }
void Redo(TForm1& form) { form.Redo1->trigger(); }

TEST_F(MainWindowUndo, TypingInOneBoxIsOneStepClosedWhenTheFocusLeaves) {
  Activate();
  EXPECT_FALSE(form->Undo1->isEnabled());
  EXPECT_FALSE(form->Redo1->isEnabled());
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("タイガー"));
  EXPECT_TRUE(form->Undo1->isEnabled());
  ClickInto(form->Edit30);
  Type(form->Edit30, QStringLiteral("短気"));
  ClickInto(form->Edit2);

  Undo(*form);
  EXPECT_EQ(form->Edit30->text(), "");
  EXPECT_EQ(form->Wrestler->Quirks[0], "");
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("タイガー"));
  Undo(*form);
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->Wrestler->RingName, "");
  EXPECT_FALSE(form->Undo1->isEnabled());

  Redo(*form);
  Redo(*form);
  EXPECT_EQ(form->Wrestler->RingName, Cp932("タイガー"));
  EXPECT_EQ(form->Edit30->text(), QStringLiteral("短気"));
  EXPECT_FALSE(form->Redo1->isEnabled());
}

// Undo while still typing takes back the open typing first; in a memo the
// typed lines, not yet stored, count too.
TEST_F(MainWindowUndo, UndoWhileTypingTakesBackTheTypingEvenInAMemo) {
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("A"));
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("生い立ち"));
  ASSERT_EQ(form->Wrestler->Background.Count(), 0);  // stored on exit only

  QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->toPlainText(), "");
  EXPECT_EQ(form->Edit1->text(), "A");
  QTest::keyClick(form->Memo1, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("生い立ち"));
  ASSERT_EQ(form->Wrestler->Background.Count(), 1);
  EXPECT_EQ(form->Wrestler->Background[0], Cp932("生い立ち"));
}

// A user step that changes several panels at once (as a DX step does:
// skills, a removed technique, totals, and here the portrait too) comes
// back whole, on every panel.
TEST_F(MainWindowUndo, ACascadeComesBackWholeOnEveryPanel) {
  TWrestler& w = *form->Wrestler;
  // プロレス打撃技 at 12 with a strike that needs 12: a DX step down takes
  // the skill to 11 and removes the strike.
  w.Attr[rules::DX] = 11;
  w.WrestlingSkillLevel[rules::kStrikes] = 12;
  w.WrestlingSkillCP[rules::kStrikes] = 4.0f;
  w.Techniques[0].Append({Cp932("チョップ"), "1.0", "0.0", "1", "0", Cp932("胸"), "*", "12"});
  w.GeneralSkills.Append({Cp932("登山"), "11", "1.0"});
  form->RefreshAfterOpen();  // derived values and every panel, as after opening it
  form->MarkSaved();
  // The portrait changes in the same step, to show it comes back too.
  QObject::connect(form->UpDown4, &ui::TUpDown::Click, form.get(),
                   [this] { form->Image1->SetPixel(40, 40, {0, 0, 255}); });
  const TWrestler before = w;
  const auto screenBefore = WindowScreen(*form);
  QTest::mouseClick(form->UpDown4, Qt::LeftButton, {}, QPoint(8, form->UpDown4->height() - 3));
  ASSERT_EQ(w.Techniques[0].Count(), 0);
  const TWrestler after = w;
  const auto screenAfter = WindowScreen(*form);
  ASSERT_NE(screenAfter, screenBefore);

  Undo(*form);
  EXPECT_TRUE(w == before);
  EXPECT_EQ(WindowScreen(*form), screenBefore);
  EXPECT_EQ(form->StringGrid3->Cell(0, 1), Cp932("チョップ"));
  EXPECT_EQ(form->Edit8->text(), "11");
  EXPECT_EQ(w.Portrait->Pixel(40, 40), (TPortraitRaster::Rgb{255, 255, 255}));
  EXPECT_FALSE(form->HasUnsavedChanges());

  Redo(*form);
  EXPECT_TRUE(w == after);
  EXPECT_EQ(WindowScreen(*form), screenAfter);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

// New is a step; undoing it brings back the character and the file it
// belongs to, so a plain save goes to that file again.
TEST_F(MainWindowUndo, UndoOfNewBringsBackTheCharacterAndItsFile) {
  Activate();
  form->CurrentFileName = QStringLiteral("/tmp/taro.rsp");
  form->SaveDialog1->SetFileName(QStringLiteral("/tmp/taro.rsp"));
  form->OpenDialog1->SetFileName(QStringLiteral("/tmp/taro.rsp"));
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("taro"));
  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();
  ASSERT_EQ(form->Edit1->text(), "");
  ASSERT_TRUE(form->CurrentFileName.isEmpty());

  Undo(*form);
  EXPECT_EQ(form->Edit1->text(), "taro");
  EXPECT_EQ(form->CurrentFileName, QStringLiteral("/tmp/taro.rsp"));
  EXPECT_EQ(form->SaveDialog1->FileName(), QStringLiteral("/tmp/taro.rsp"));
  EXPECT_EQ(form->OpenDialog1->FileName(), QStringLiteral("/tmp/taro.rsp"));
  Redo(*form);
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_TRUE(form->CurrentFileName.isEmpty());
  EXPECT_TRUE(form->SaveDialog1->FileName().isEmpty());

  // Undoing an ordinary edit leaves the file alone.
  Undo(*form);
  form->CurrentFileName = QStringLiteral("/tmp/other.rsp");
  Undo(*form);
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->CurrentFileName, QStringLiteral("/tmp/other.rsp"));
}

TEST_F(MainWindowUndo, ANewActionAfterUndoDropsTheRedoSteps) {
  Activate();
  for (const char* text : {"a", "b"}) {
    ClickInto(form->Edit1);
    Type(form->Edit1, QString::fromLatin1(text));
    ClickInto(form->Edit2);
  }
  Undo(*form);
  EXPECT_TRUE(form->Redo1->isEnabled());
  ClickInto(form->Edit3);
  Type(form->Edit3, QStringLiteral("c"));
  EXPECT_FALSE(form->Redo1->isEnabled());
  Redo(*form);
  EXPECT_EQ(form->Edit1->text(), "a");
  Undo(*form);
  Undo(*form);
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->Edit3->text(), "");

  // A click that changes nothing is no step and keeps redo.
  form->StringGrid1->SetRow(0);
  QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, {},
                    form->StringGrid1->visualRect(form->StringGrid1->model()->index(2, 0)).center());
  EXPECT_TRUE(form->Redo1->isEnabled());
}

TEST_F(MainWindowUndo, KeepsAtLeastAHundredSteps) {
  Activate();
  constexpr int kSteps = 120;
  for (int i = 0; i < kSteps; ++i) {
    ui::TEdit* box = i % 2 ? form->Edit2 : form->Edit1;
    ClickInto(box);
    Type(box, QStringLiteral("x"));
  }
  ClickInto(form->Edit3);
  for (int i = 0; i < kSteps; ++i) Undo(*form);
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->Edit2->text(), "");
  EXPECT_FALSE(form->Undo1->isEnabled());
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// --- the history itself -------------------------------------------------------

TCharacterState StateWithHeight(int height) {
  TCharacterState s;
  s.record.Reset();
  s.record.Height = height;
  return s;
}

TEST(UndoHistory, SwapsStatesAndDropsTheOldestBeyondTheLimit) {
  TUndoHistory history(3);
  EXPECT_FALSE(history.Undo(StateWithHeight(0)));
  for (int h = 1; h <= 5; ++h) history.Push(StateWithHeight(h));
  EXPECT_EQ(history.UndoCount(), 3u);

  auto back = history.Undo(StateWithHeight(6));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->record.Height, 5);
  auto forward = history.Redo(StateWithHeight(5));
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->record.Height, 6);
  for (int expected : {5, 4, 3}) EXPECT_EQ(history.Undo(StateWithHeight(0))->record.Height, expected);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.RedoCount(), 3u);

  history.Push(StateWithHeight(9));
  EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, AFileChangeTravelsWithItsStepBothWays) {
  TUndoHistory history;
  TCharacterState opened = StateWithHeight(1);
  opened.fileChanged = true;
  history.Push(opened);
  auto back = history.Undo(StateWithHeight(2));
  EXPECT_TRUE(back->fileChanged);
  auto forward = history.Redo(StateWithHeight(1));
  EXPECT_TRUE(forward->fileChanged);
}

}  // namespace
