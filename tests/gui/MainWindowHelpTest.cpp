// The help command opens manual.html in the desktop's program for HTML.
#include <QFile>
#include <QFileInfo>

#include "FormFixture.h"
#include "platform/Documents.h"

using guitest::FormFixture;

namespace {

class MainWindowHelp : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // Records every path the help command hands over, and answers with openerAccepts.
    ui::SetDocumentOpener([this](const QString& path) {
      opened << path;
      return openerAccepts;
    });
  }
  void TearDown() override {
    // An empty opener is set back before the form goes, so no later test reaches this fixture's
    // recorder.
    ui::SetDocumentOpener({});
    FormFixture::TearDown();
  }
  static void WriteManual(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
  }

  QStringList opened;
  bool openerAccepts = true;
};

TEST_F(MainWindowHelp, OpensTheManualOfTheCurrentFolder) {
  WriteManual(QStringLiteral("manual.html"));  // after start-up: looked for when asked
  form->Contents1->trigger();
  ASSERT_EQ(opened.size(), 1);
  // The path handed over is the manual's absolute path in the current folder.
  EXPECT_EQ(opened[0], QFileInfo(QStringLiteral("manual.html")).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(opened[0]).isAbsolute());
  EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(MainWindowHelp, SaysSoWhenTheManualOrItsProgramIsMissing) {
  // With no manual written yet, the opener is never called.
  form->Contents1->trigger();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("ヘルプ文書 manual.html が見つかりません")});

  WriteManual(QStringLiteral("manual.html"));
  // The manual exists but the opener refuses it: the opener is still called once, and the message
  // names the missing program.
  openerAccepts = false;
  form->Contents1->trigger();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("ヘルプ文書を開くプログラムが見つかりません")});
}

}  // namespace
