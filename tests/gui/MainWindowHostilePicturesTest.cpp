// Pictures that crash or derail their decoders, loaded through the real
// window as a user would (the picture command and a drop on the portrait):
// the window lives on with its unsaved edits, the portrait stays, and one
// message names the file.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "FormFixture.h"
#include "platform/FileChooser.h"

using guitest::FormFixture;

namespace {

QString Regression(const char* name) { return QStringLiteral(MONTEGURA_REGRESSIONS "/") + QLatin1String(name); }

// The reported reproducers and the inputs the fuzzers found crashing a
// decoder (the picture tests run every kept input through the helper).
QStringList HostilePictures() {
  QStringList files;
  for (const QFileInfo& kind :
       QDir(QStringLiteral(MONTEGURA_REGRESSIONS)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    for (const QFileInfo& f : QDir(kind.filePath()).entryInfoList(QDir::Files, QDir::Name))
      if (!f.fileName().startsWith(QLatin1String("oom-")) && !f.fileName().startsWith(QLatin1String("timeout-")))
        files << f.filePath();
  return files;
}

class MainWindowHostilePictures : public FormFixture {
 protected:
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  void OpenPicture(const QString& path) {
    ui::TFileChooser::SetAnswerer([path](const ui::TFileChooser&) { return ui::TFileChooser::Answer{path, 1}; });
    WaitForPicture([&] { form->I1->trigger(); });
  }
  void DropOnPortrait(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = form->Image1->mapTo(form.get(), form->Image1->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop is handled from the event loop, and the picture loads beside it.
    WaitForPicture([&] { QApplication::sendEvent(form.get(), &drop); });
    ASSERT_TRUE(drop.isAccepted());
  }
  // An unsaved edit and a picture of our own, which must all survive.
  void EditAndLoadAPortrait() {
    Activate();
    ClickInto(form->Edit1);
    Type(form->Edit1, QStringLiteral("太郎"));
    ClickInto(form->Edit2);
    OpenPicture(QStringLiteral(MONTEGURA_FIXTURES "/portrait/picture.png"));
    ASSERT_TRUE(TakeMessages().isEmpty());
    portrait = form->Image1->Picture();
    title = form->windowTitle();
    ASSERT_TRUE(title.startsWith(u'*'));
  }
  void ExpectOneMessageAndNothingLost(const QString& file) {
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("画像を読み込めませんでした: ") + QFileInfo(file).fileName()))
        << shown[0].toStdString();
    EXPECT_EQ(form->Image1->Picture(), portrait);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("太郎"));
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_TRUE(form->isVisible());
  }

  QImage portrait;
  QString title;
};

TEST_F(MainWindowHostilePictures, TheCommandAndTheDropEachGiveAMessage) {
  EditAndLoadAPortrait();
  int refused = 0;
  for (const QString& file : HostilePictures()) {
    for (const bool drop : {false, true}) {
      SCOPED_TRACE(file.toStdString() + (drop ? " dropped" : " chosen"));
      drop ? DropOnPortrait(file) : OpenPicture(file);
      const QStringList shown = messages;
      if (shown.isEmpty()) {
        // A sound picture among the findings loads; ours comes back after.
        OpenPicture(QStringLiteral(MONTEGURA_FIXTURES "/portrait/picture.png"));
        continue;
      }
      ++refused;
      ExpectOneMessageAndNothingLost(file);
    }
  }
  EXPECT_GE(refused, 2) << "the WMF that crashes its library is refused both ways";
}

// Two EMFs one after the other used to shut fontconfig down under the
// window; drawing text afterwards aborted the editor.
TEST_F(MainWindowHostilePictures, TwoEnhancedMetafilesThenTextStillDraws) {
  EditAndLoadAPortrait();
  OpenPicture(Regression("picture_emf/emf-first.emf"));
  const QStringList first = TakeMessages();
  OpenPicture(Regression("picture_emf/emf-second.emf"));
  const QStringList second = TakeMessages();
  EXPECT_TRUE(first.isEmpty()) << first.join(u'|').toStdString();
  EXPECT_TRUE(second.isEmpty()) << second.join(u'|').toStdString();
  EXPECT_NE(form->Image1->Picture(), portrait) << "the second picture is the portrait";

  ClickInto(form->Edit1);
  QTest::keyClick(form->Edit1, Qt::Key_End);
  Type(form->Edit1, QStringLiteral("花子"));
  ClickInto(form->Edit2);
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("太郎花子"));
  const QImage shot = form->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  form->N1->trigger();  // the consistency check: message boxes of text
  EXPECT_FALSE(TakeMessages().isEmpty());
}

}  // namespace
