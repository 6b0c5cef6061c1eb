// The New command: every panel back to a new character.
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FormFixture.h"
#include "WindowScreen.h"
#include "platform/Text.h"

using guitest::Cp932;
using guitest::FormFixture;

namespace {

using MainWindowNew = FormFixture;

// What the window shows: every edit, memo, grid cell, drop-down, check box,
// the radio group and the portrait.
QMap<QString, QString> Screen(TForm1& form) { return guitest::WindowScreen(form); }

// Edits go in as a user makes them, through typing and focus, and as direct sets on widgets, the
// portrait and the file names; New must undo every one of them.
TEST_F(MainWindowNew, ResetsEveryPanelAfterEdits) {
  // Taken before any edit, so the last check compares the whole window with a new character's, not
  // only the fields listed here.
  const auto atStart = Screen(*form);
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("ザ・グレート①"));
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("生い立ち"));
  ClickInto(form->Edit2);  // leaving the memo stores it
  form->Edit30->setText(QStringLiteral("短気"));
  form->Image1->SetPixel(50, 50, {255, 0, 0});
  form->ComboBox2->SetItemIndex(3);
  form->SaveDialog1->SetFileName(QStringLiteral("taro.rsp"));
  form->OpenDialog1->SetFileName(QStringLiteral("taro.rsp"));
  form->CurrentFileName = QStringLiteral("taro.rsp");
  // These confirm the typing reached the record, so the empty values after New show a reset rather
  // than edits that never landed.
  ASSERT_EQ(form->Wrestler->RingName, Cp932("ザ・グレート①"));
  ASSERT_EQ(form->Wrestler->Background.Count(), 1);

  // New asks about the unsaved edits; answering 破棄 lets it go on.
  AnswerQuestionsWith(QStringLiteral("破棄"));
  form->New1->trigger();

  const TWrestler& w = *form->Wrestler;
  EXPECT_EQ(w.RingName, "");
  EXPECT_EQ(w.Background.Count(), 0);
  EXPECT_EQ(w.Quirks[0], "");
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->Memo1->toPlainText(), "");
  EXPECT_EQ(form->Edit30->text(), "");
  EXPECT_EQ(form->Edit54->text(), "-10.0");
  EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
  // The red pixel at (50,50) must be white again, with black at columns 0 and 192.
  EXPECT_EQ(w.Portrait->Pixel(50, 50), (TPortraitRaster::Rgb{255, 255, 255}));
  EXPECT_EQ(w.Portrait->Pixel(0, 50), (TPortraitRaster::Rgb{0, 0, 0}));
  EXPECT_EQ(w.Portrait->Pixel(192, 50), (TPortraitRaster::Rgb{0, 0, 0}));
  EXPECT_TRUE(form->SaveDialog1->FileName().isEmpty());
  EXPECT_TRUE(form->OpenDialog1->FileName().isEmpty());
  EXPECT_TRUE(form->CurrentFileName.isEmpty());
  EXPECT_EQ(Screen(*form), atStart);
}

TEST_F(MainWindowNew, TwiceGivesTheSameScreenAsOnce) {
  form->New1->trigger();
  const auto once = Screen(*form);
  form->New1->trigger();
  EXPECT_EQ(Screen(*form), once);
  // The kind's radio group is disabled because a new character has no martial-arts style.
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
  EXPECT_FALSE(form->RadioGroup1->isEnabled());
}

TEST_F(MainWindowNew, AboutShowsTheVersionWindowAndExitCloses) {
  QString title;
  QSize size;
  // Set before About is triggered: the handler runs while the modal box is open, records its title
  // and size, and clicks OK to close it.
  AnswerModal([&](QWidget* box) {
    title = box->windowTitle();
    size = box->size();
    auto* ok = box->findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  form->About1->trigger();
  EXPECT_EQ(title, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(size, QSize(298, 126));

  form->Exit1->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
