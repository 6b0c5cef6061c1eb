// Files dropped on the window from the desktop: a character file opens
// (asking first about unsaved changes), a picture loads on the portrait.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <iterator>

#include "FormFixture.h"

using guitest::FormFixture;

namespace {

void CopyFixture(const char* name, const QString& to) {
  std::ifstream in(MONTEGURA_FIXTURES "/io/" + std::string(name), std::ios::binary);
  std::ofstream(QFile::encodeName(to).toStdString(), std::ios::binary) << in.rdbuf();
}

class MainWindowDrops : public FormFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    FormFixture::SetUp();
  }

  QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

  // Drags `files` over `target` at `pos` and lets go, as the desktop
  // delivers it; then lets the window handle it. False when the window
  // refused the drag.
  static bool Drop(QWidget* target, QPoint pos, const QList<QUrl>& files) {
    QMimeData data;
    data.setUrls(files);
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QTest::qWait(20);
    return drop.isAccepted();
  }
  static bool Drop(QWidget* target, QPoint pos, const QString& file) {
    return Drop(target, pos, QList<QUrl>{QUrl::fromLocalFile(file)});
  }
  // A spot of the window away from any text box.
  QWidget* Background() { return form->GroupBox6; }
  static QPoint Corner() { return {4, 30}; }
  QPoint PortraitMiddle() { return form->Image1->rect().center(); }

  void TypeRingName(const QString& text) {
    Activate();
    ClickInto(form->Edit1);
    Type(form->Edit1, text);
    ClickInto(form->Edit2);
  }

  QTemporaryDir folder;
};

// With unsaved changes the drop asks first; each answer does what it says.
TEST_F(MainWindowDrops, ACharacterFileOpensAfterTheQuestion) {
  CopyFixture("full.rsp", Path("full.rsp"));
  struct Case {
    const char* name;
    bool edited;
    const char* answer;
    bool opens;
  };
  const Case cases[] = {
      {"no changes: no question", false, nullptr, true},
      {"cancel", true, "キャンセル", false},
      {"discard", true, "破棄", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartForm(guitest::AllCatalogs());
    questions.clear();
    if (c.edited) TypeRingName(QStringLiteral("taro"));
    if (c.answer) AnswerQuestionsWith(QString::fromUtf8(c.answer));
    EXPECT_TRUE(Drop(Background(), Corner(), Path("full.rsp")));
    EXPECT_EQ(questions.size(), c.edited ? 1 : 0);
    EXPECT_EQ(form->Edit1->text(), c.opens ? QStringLiteral("ザ・グレート①") : QStringLiteral("taro"));
    EXPECT_EQ(form->CurrentFileName, c.opens ? Path("full.rsp") : QString());
    EXPECT_EQ(form->HasUnsavedChanges(), !c.opens);
    ui::SetQuestionAnswerer({});
  }
  // The drop was one step.
  form->Undo1->trigger();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("taro"));
}

// A picture loads on the portrait, and is a step of its own; elsewhere on
// the window it is not taken, nor is a file of another kind or a handful.
TEST_F(MainWindowDrops, APictureLoadsOnThePortraitOnly) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 255));
  ASSERT_TRUE(picture.save(Path("face.png")));
  QFile text(Path("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();
  const TPortraitRaster::Rgb white{255, 255, 255}, blue{0, 128, 255};

  EXPECT_FALSE(Drop(Background(), Corner(), Path("face.png")));
  EXPECT_FALSE(Drop(form->Image1, PortraitMiddle(), Path("notes.txt")));
  EXPECT_FALSE(Drop(form->Image1, PortraitMiddle(), {QUrl::fromLocalFile(Path("face.png")),
                                                     QUrl::fromLocalFile(Path("face.png"))}));
  EXPECT_FALSE(Drop(form->Image1, PortraitMiddle(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.png"))}));
  EXPECT_EQ(form->Image1->Pixel(5, 5), white);
  EXPECT_FALSE(form->HasUnsavedChanges());

  WaitForPicture([&] { EXPECT_TRUE(Drop(form->Image1, PortraitMiddle(), Path("face.png"))); });
  EXPECT_EQ(form->Image1->Pixel(5, 5), blue);
  EXPECT_EQ(form->Image1->Pixel(30, 5), white);
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_TRUE(form->windowTitle().startsWith(u'*'));
  form->Undo1->trigger();
  EXPECT_EQ(form->Image1->Pixel(5, 5), white);
}

// A picture that cannot be read says so and leaves the portrait alone.
TEST_F(MainWindowDrops, ABrokenPictureLeavesThePortrait) {
  QFile broken(Path("broken.bmp"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a bitmap");
  broken.close();
  WaitForPicture([&] { EXPECT_TRUE(Drop(form->Image1, PortraitMiddle(), Path("broken.bmp"))); });
  EXPECT_EQ(TakeMessages().size(), 1);
  EXPECT_EQ(form->Image1->Pixel(5, 5), (TPortraitRaster::Rgb{255, 255, 255}));
  EXPECT_FALSE(form->HasUnsavedChanges());
}

}  // namespace
