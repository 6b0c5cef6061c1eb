// A picture loads while the window goes on: the status line names it with a
// 中止 button, typing and painting go on, the picture that arrives is one
// step of undo, 中止 stops the load, a second picture replaces one still
// loading, and opening a character stops it. The helper here is the real
// one behind a pause, so that there is time to act.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "FormFixture.h"
#include "app/PictureHelper.h"
#include "platform/FileChooser.h"

namespace {

QString Fixture(const char* name) { return QStringLiteral(MONTEGURA_FIXTURES "/portrait/") + QLatin1String(name); }

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class MainWindowPictureLoading : public guitest::FormFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    const QString real = app::PictureHelperProgram();
    slow = tmp.filePath(QStringLiteral("slow-helper"));
    QFile script(slow);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 1.5\nexec '" + QFile::encodeName(real) + "' \"$1\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    app::SetPictureHelperProgram(slow);
    FormFixture::SetUp();
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    app::SetPictureHelperProgram({});
    FormFixture::TearDown();
  }
  // The picture command, answered with `path`; returns at once.
  void ChoosePicture(const QString& path) {
    ui::TFileChooser::SetAnswerer([path](const ui::TFileChooser&) { return ui::TFileChooser::Answer{path, 1}; });
    form->I1->trigger();
  }
  bool StatusShown() const { return !form->PictureLoadStatus->isHidden() && !form->CancelPictureLoad->isHidden(); }
  // The portrait as the picture alone gives it, decoded by the real helper.
  static QImage Decoded(const char* name) {
    return app::LoadPictureWith(app::PictureHelperProgram(), Fixture(name), app::DefaultHelperLimits()).raster;
  }

  QTemporaryDir tmp;
  QString slow;
};

TEST_F(MainWindowPictureLoading, TheWindowGoesOnWhileAPictureLoads) {
  Activate();
  const QImage blank = form->Image1->Picture();
  ClickInto(form->Edit1);
  QSignalSpy ended(form.get(), &TForm1::PictureLoadEnded);
  ChoosePicture(Fixture("picture.png"));
  EXPECT_TRUE(form->Image1->PictureLoadRunning());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(form->PictureLoadStatus->text(), QStringLiteral("画像を読み込んでいます: picture.png"));

  PaintCounter paints(form->Edit1);
  Type(form->Edit1, QStringLiteral("花子"));
  QTest::qWait(200);
  EXPECT_TRUE(form->Image1->PictureLoadRunning());
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("花子"));
  EXPECT_GT(paints.paints, 0) << "the window did not paint while the picture loaded";
  EXPECT_EQ(form->Image1->Picture(), blank);

  ASSERT_TRUE(ended.wait(60000));
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_FALSE(StatusShown());
  EXPECT_EQ(form->Image1->Picture(), Decoded("picture.png"));
  EXPECT_TRUE(form->windowTitle().startsWith(u'*'));
  // The picture is a step of its own, after the typing.
  form->Undo1->trigger();
  EXPECT_EQ(form->Image1->Picture(), blank);
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("花子"));
  form->Undo1->trigger();
  EXPECT_EQ(form->Edit1->text(), QString());
}

TEST_F(MainWindowPictureLoading, CancelStopsTheLoadAndChangesNothing) {
  Activate();
  const QImage blank = form->Image1->Picture();
  QSignalSpy ended(form.get(), &TForm1::PictureLoadEnded);
  ChoosePicture(Fixture("picture.png"));
  ASSERT_TRUE(StatusShown());
  QTest::mouseClick(form->CancelPictureLoad, Qt::LeftButton);
  ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
  EXPECT_FALSE(form->Image1->PictureLoadRunning());
  EXPECT_FALSE(StatusShown());
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(form->Image1->Picture(), blank);
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_FALSE(form->Undo1->isEnabled());
}

// The later choice wins: the first load ends without a word, the second
// picture is the portrait, and the two are one step of undo.
TEST_F(MainWindowPictureLoading, ASecondPictureReplacesOneStillLoading) {
  const QImage blank = form->Image1->Picture();
  QSignalSpy ended(form.get(), &TForm1::PictureLoadEnded);
  ChoosePicture(Fixture("picture.png"));
  ChoosePicture(Fixture("icon.ico"));
  EXPECT_EQ(ended.count(), 1);  // the first, stopped
  EXPECT_EQ(form->PictureLoadStatus->text(), QStringLiteral("画像を読み込んでいます: icon.ico"));
  ASSERT_TRUE(ended.wait(60000));
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(form->Image1->Picture(), Decoded("icon.ico"));
  form->Undo1->trigger();
  EXPECT_EQ(form->Image1->Picture(), blank);
  EXPECT_FALSE(form->Undo1->isEnabled());
}

// A picture chosen for the character before another is opened does not
// land on the one opened.
TEST_F(MainWindowPictureLoading, OpeningACharacterStopsALoad) {
  QSignalSpy ended(form.get(), &TForm1::PictureLoadEnded);
  ChoosePicture(Fixture("picture.png"));
  ASSERT_TRUE(form->OpenCharacterFile(QStringLiteral(MONTEGURA_FIXTURES "/io/full.rsp")));
  EXPECT_EQ(ended.count(), 1);
  const QImage opened = form->Image1->Picture();
  QTest::qWait(2500);
  EXPECT_EQ(form->Image1->Picture(), opened);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// A pipe, a folder or a device chosen as a picture is named as what it is
// (the real helper, without the pause).
TEST_F(MainWindowPictureLoading, APipeFolderOrDeviceIsNamedAsWhatItIs) {
  app::SetPictureHelperProgram({});
  const QString fifo = tmp.filePath(QStringLiteral("pipe.png")), folder = tmp.filePath(QStringLiteral("folder.bmp")),
                zero = tmp.filePath(QStringLiteral("zero.gif")), node = tmp.filePath(QStringLiteral("null.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder.bmp")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  }
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {fifo, QStringLiteral("通常のファイルではありません (名前付きパイプ)")},
      {folder, QStringLiteral("フォルダです")},
      {zero, QStringLiteral("通常のファイルではありません (デバイス)")},
      {node, QStringLiteral("通常のファイルではありません (デバイス)")},
  };
  for (const auto& c : cases) {
    if (c.path == node && !root) continue;
    SCOPED_TRACE(c.path.toStdString());
    WaitForPicture([&] { ChoosePicture(c.path); });
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("画像を読み込めませんでした: ") + QFileInfo(c.path).fileName() +
                                          u'\n' + c.reason});
  }
  if (!root) GTEST_SKIP() << "a device node needs root; the other names were tested";
}

}  // namespace
