// A recovery file is not trusted: the name in it keeps the restored
// character's file only when that file is a character file the editor can
// open; a file another program changed since is not replaced by 上書き保存
// without a question; a portrait cut short says so. The recovery files
// here are forged by hand, as a hostile one would be.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/Recovery.h"
#include "io/CharacterFile.h"
#include "io/FileIdentity.h"
#include "platform/FileChooser.h"

namespace {

const QString kQuestion = QStringLiteral("前回保存されなかった変更があります。復元しますか？");
const QString kChanged = QStringLiteral("元のファイルは他のプログラムで変更されています。上書きしますか？");
const QString kUnknown = QStringLiteral("元のファイルが他のプログラムで変更されていないか確かめられません。上書きしますか？");

std::string Fixture(const char* name) {
  QFile f(QStringLiteral(MONTEGURA_FIXTURES "/io/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll().toStdString();
}

// full.rsp with another ring name: the character the killed editor had.
std::string ForgedCharacter() {
  std::string bytes = Fixture("full.rsp");
  bytes.replace(0, bytes.find('\n'), "Forged");
  return bytes;
}

class MainWindowRecoveryTrust : public guitest::FormFixture {
 protected:
  void SetUp() override {
    previousFolder_ = app::RecoveryFolder();
    ASSERT_TRUE(recovery.isValid());
    ASSERT_TRUE(files.isValid());
    app::SetRecoveryFolder(recovery.path());
    FormFixture::SetUp();
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
    app::SetRecoveryFolder(previousFolder_);
  }

  // Each case starts a new window in a folder of its own; the files stay.
  QString Path(const char* name) const { return files.filePath(QLatin1String(name)); }
  static void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
  }
  static std::string Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
  }
  static std::optional<TFileIdentity> IdentityNow(const QString& path) {
    const Result<TFileIdentity> id = CharacterFileIdentity(QFile::encodeName(path).toStdString());
    return id ? std::optional(*id) : std::nullopt;
  }

  // A recovery file of a session that ended, as a hostile program would
  // write it: `version` 1 has no identity line.
  void Forge(int version, const QString& fileName, const std::optional<TFileIdentity>& identity,
             const std::string& character) {
    QByteArray bytes = QByteArray("MONTEGURA-RECOVERY ") + QByteArray::number(version) + "\n" +
                       QFile::encodeName(fileName).toHex() + "\n";
    if (version >= 2) bytes += (identity ? QByteArray::fromStdString(identity->Text()) : QByteArray()) + "\n";
    bytes += QByteArray::fromStdString(character);
    QFile f(QDir(recovery.path()).filePath(QStringLiteral("99-1-1.recovery")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  bool Restore() {
    AnswerQuestionsWith(QStringLiteral("復元"));
    questions.clear();
    const bool restored = form->OfferRecovery();
    EXPECT_EQ(questions.value(0), kQuestion);
    questions.clear();
    return restored;
  }

  QTemporaryDir recovery, files;

 private:
  QString previousFolder_;
};

// The name of anything that is not a character file the editor opens: the
// character comes back without a name, a message says why, and 上書き保存
// asks for a name (here cancelled) instead of replacing that file.
TEST_F(MainWindowRecoveryTrust, ANameThatIsNoCharacterFileIsNotKept) {
  WriteFile(Path("notes.txt"), "my own notes\n");
  WriteFile(Path("broken.rsp"), "Taro\nonly a few lines\n");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.rsp")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("folder.rsp")));
  ASSERT_TRUE(QFile::link(Path("gone.rsp"), Path("dangling.rsp")));
  const struct {
    const char* name;
    int version;
    QString file;
    const char* reason;
  } cases[] = {
      {"a text file", 2, Path("notes.txt"), "ファイルの形式が正しくありません"},
      {"a text file, first format", 1, Path("notes.txt"), "ファイルの形式が正しくありません"},
      {"a file that is gone", 2, Path("missing.rsp"), "ファイルがありません"},
      {"a damaged character file", 2, Path("broken.rsp"), "ファイルの形式が正しくありません"},
      {"a named pipe", 2, Path("pipe.rsp"), "名前付きパイプ"},
      {"a folder", 2, Path("folder.rsp"), "フォルダ"},
      {"a dangling link", 1, Path("dangling.rsp"), "リンク先のファイルがありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartForm(guitest::AllCatalogs());
    Forge(c.version, c.file, std::nullopt, ForgedCharacter());
    ASSERT_TRUE(Restore());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Forged"));
    EXPECT_TRUE(form->HasUnsavedChanges());
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral(" - ")));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("元のファイル ") + c.file + QStringLiteral(" は開けないため")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.reason))) << shown[0].toStdString();

    int chooserAsked = 0;
    ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser&) {
      ++chooserAsked;
      return ui::TFileChooser::Answer{QString(), 0};
    });
    form->Save1->trigger();
    ui::TFileChooser::SetAnswerer({});
    EXPECT_EQ(chooserAsked, 1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(Bytes(Path("notes.txt")), "my own notes\n");
    EXPECT_EQ(Bytes(Path("broken.rsp")), "Taro\nonly a few lines\n");
    EXPECT_FALSE(QFile::exists(Path("missing.rsp")));
    EXPECT_FALSE(QFile::exists(Path("gone.rsp")));
  }
}

// The file changed on disk since the killed editor read it: 上書き保存 asks
// first, and キャンセル leaves it; a file that holds the same bytes (only
// its time changed) is replaced without a question; without a recorded
// identity (the first format) the question says it cannot tell.
TEST_F(MainWindowRecoveryTrust, AChangedOriginalIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string original = Fixture("full.rsp"), changed = Fixture("new.rsp");
  const struct {
    const char* name;
    int version;
    bool changeIt, touchIt;
    QString question;  // empty: none
  } cases[] = {
      {"changed by another program", 2, true, false, kChanged},
      {"only its time changed", 2, false, true, QString()},
      {"as it was", 2, false, false, QString()},
      {"first format", 1, false, false, kUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartForm(guitest::AllCatalogs());
    const QString file = Path("taro.rsp");
    WriteFile(file, original);
    Forge(c.version, file, IdentityNow(file), ForgedCharacter());
    QTest::qWait(20);  // a later modification time
    if (c.changeIt) WriteFile(file, changed);
    if (c.touchIt) WriteFile(file, original);
    const std::string onDisk = Bytes(file);
    ASSERT_TRUE(Restore());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(form->CurrentFileName, file);

    if (!c.question.isEmpty()) {
      AnswerQuestionsWith(QStringLiteral("キャンセル"));
      form->Save1->trigger();
      EXPECT_EQ(questions, QStringList{c.question});
      EXPECT_EQ(Bytes(file), onDisk);
      EXPECT_TRUE(form->HasUnsavedChanges());
      questions.clear();
      AnswerQuestionsWith(QStringLiteral("上書き保存"));
    }
    form->Save1->trigger();
    EXPECT_EQ(questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
    EXPECT_EQ(Bytes(file).substr(0, 7), "Forged\n");
    EXPECT_FALSE(form->HasUnsavedChanges());
    // Saved, the file is the editor's own again: no more questions.
    questions.clear();
    form->Edit1->setFocus();
    Type(form->Edit1, QStringLiteral("!"));
    form->Save1->trigger();
    EXPECT_TRUE(questions.isEmpty());
  }
}

// A recovery file cut inside the portrait restores the character, says the
// portrait is cut short, and shows white where it is missing.
TEST_F(MainWindowRecoveryTrust, APortraitCutShortIsReported) {
  const std::string character = ForgedCharacter();
  Forge(2, QString(), std::nullopt, character.substr(0, character.size() - kPortraitBytes + 1000));
  ASSERT_TRUE(Restore());
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("Forged"));
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("肖像画が途中で切れています (125,643 バイトのうち 1,000 バイト)")))
      << shown[0].toStdString();
  EXPECT_EQ(form->Image1->Pixel(100, 200), (TPortraitRaster::Rgb{255, 255, 255}));
}

}  // namespace
