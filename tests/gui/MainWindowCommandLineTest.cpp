// `montegura FILE.rsp`: the file named on the command line opens in the
// new window at start-up.
#include <fstream>

#include "FormFixture.h"
#include "app/CommandLine.h"

using guitest::FormFixture;

namespace {

TEST(CommandLineFile, IsTheFirstArgumentThatIsNoOption) {
  struct Case {
    QStringList arguments;
    QString file;
  };
  const Case cases[] = {
      {{"montegura"}, ""},
      {{"montegura", "taro.rsp"}, "taro.rsp"},
      {{"montegura", "-unknown", "taro.rsp", "jiro.rsp"}, "taro.rsp"},
      {{"montegura", "--", "-odd.rsp"}, "-odd.rsp"},
      {{"montegura", "", "--"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(app::FileArgument(c.arguments), c.file) << c.arguments.join(' ').toStdString();
}

class MainWindowCommandLine : public FormFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    FormFixture::SetUp();
  }
  QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
  QTemporaryDir folder;
};

// Opened as by Open, and the window starts with it unchanged: no undo step,
// no "*", the file's name in the title.
TEST_F(MainWindowCommandLine, OpensTheNamedFile) {
  const QString path = Path("full.rsp");
  {
    std::ifstream in(MONTEGURA_FIXTURES "/io/full.rsp", std::ios::binary);
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << in.rdbuf();
  }
  const QString newTitle = form->windowTitle();
  EXPECT_TRUE(app::OpenFileArgument(*form, {QStringLiteral("montegura"), path}));
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
  EXPECT_EQ(form->Image1->Pixel(10, 20), (TPortraitRaster::Rgb{10, 20, 90}));
  EXPECT_EQ(form->CurrentFileName, path);
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_FALSE(form->Undo1->isEnabled());
  EXPECT_EQ(form->windowTitle(), newTitle + QStringLiteral(" - full.rsp"));
}

// A file that is missing or refused gives Open's message; the character
// stays new and unchanged.
TEST_F(MainWindowCommandLine, AnUnreadableFileLeavesANewCharacter) {
  QFile refused(Path("refused.rsp"));
  ASSERT_TRUE(refused.open(QIODevice::WriteOnly));
  refused.write("not a character\n");
  refused.close();
  const struct {
    QString path;
    QString message;  // a prefix of the one message shown
  } cases[] = {
      {Path("missing.rsp"), QStringLiteral("ファイルのオープンに失敗しました")},
      {Path("refused.rsp"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    StartForm(guitest::AllCatalogs());
    EXPECT_FALSE(app::OpenFileArgument(*form, {QStringLiteral("montegura"), c.path}));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->Edit7->text(), "10");
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_FALSE(form->Undo1->isEnabled());
  }
}

}  // namespace
