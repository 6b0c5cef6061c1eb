// The version window: layout, texts, the program icon, and closing it as
// a user does.
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "FormFixture.h"
#include "dialogs/TAboutBox.h"
#include "platform/ProgramIcon.h"
#include "platform/WindowStyle.h"

using guitest::FormFixture;

namespace {

using MainWindowAbout = FormFixture;

TEST_F(MainWindowAbout, ShowsTheVersionAndClosesWithOkOrEnter) {
  bool checked = false;
  AnswerModal([&](QWidget* w) {
    auto* box = qobject_cast<TAboutBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(box->size(), QSize(298, 126));
    EXPECT_EQ(box->font().pixelSize(), ui::WindowFont().pixelSize());
    EXPECT_EQ(box->Panel1->geometry(), QRect(8, 8, 281, 65));
    EXPECT_EQ(box->ProgramIcon->geometry(), QRect(8, 8, 41, 41));
    EXPECT_EQ(box->ProductName->text(), QStringLiteral("もんてぐら"));
    EXPECT_EQ(box->ProductName->pos(), QPoint(56, 16));
    EXPECT_EQ(box->Version->text(), QStringLiteral("Ver 1.1"));
    EXPECT_EQ(box->Version->pos(), QPoint(120, 16));
    EXPECT_FALSE(box->Comments->text().isEmpty());
    EXPECT_EQ(box->Comments->pos(), QPoint(56, 40));
    EXPECT_EQ(box->OKButton->geometry(), QRect(111, 84, 75, 25));
    // Both images go to ARGB32 first, so only pixels are compared and a different storage format
    // alone does not fail the check.
    EXPECT_EQ(box->ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              ui::ProgramIcon().convertToFormat(QImage::Format_ARGB32));
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
    EXPECT_EQ(box->result(), QDialog::Accepted);
    checked = true;
  });
  form->About1->trigger();
  // A failed ASSERT inside the answer only returns from the lambda, so this flag is what shows the
  // answer ran to its end.
  EXPECT_TRUE(checked);

  // Reused, and Enter presses the default button.
  TAboutBox* first = form->AboutBox();
  // The second answer checks pointer identity, so a newly built box would fail here even if it
  // looked the same.
  AnswerModal([first](QWidget* w) {
    EXPECT_EQ(w, first);
    QTest::keyClick(w, Qt::Key_Return);
  });
  form->About1->trigger();
  // The result is read after trigger returns, once the modal loop has ended.
  EXPECT_EQ(form->AboutBox()->result(), QDialog::Accepted);
}

// 32 x 32 and drawn from at most 16 colours.
TEST(ProgramIcon, IsA32By32SixteenColourImage) {
  const QImage icon = ui::ProgramIcon();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) != 0) colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
  // A lower bound of four makes a blank or flat image fail.
  EXPECT_GE(colours.size(), 4);
}

}  // namespace
