// Autosave and recovery: the unsaved character is kept in a recovery file
// that a save removes; an editor that was killed is offered back at the
// next start (復元 or 破棄); two editors keep their own files; a damaged
// recovery file gives a message.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "FormFixture.h"
#include "platform/FileChooser.h"
#include "app/Recovery.h"
#include "io/CharacterFile.h"
#include "io/FileIdentity.h"

namespace {

const QString kQuestion = QStringLiteral("前回保存されなかった変更があります。復元しますか？");

class MainWindowRecovery : public guitest::FormFixture {
 protected:
  void SetUp() override {
    previousFolder_ = app::RecoveryFolder();
    ASSERT_TRUE(recovery.isValid());
    app::SetRecoveryFolder(recovery.path());
    FormFixture::SetUp();
  }
  void TearDown() override {
    FormFixture::TearDown();
    app::SetRecoveryFolder(previousFolder_);
  }

  QStringList RecoveryFiles() const {
    return QDir(recovery.path()).entryList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Name);
  }
  QByteArray RecoveryBytes(const QString& name) const {
    QFile f(QDir(recovery.path()).filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // What the recovery file of the character holds: with a file, its name
  // and the identity of the file as it is on the disk now.
  static QByteArray Expected(const TForm1& f, const QString& fileName = {}) {
    QByteArray identity;
    if (!fileName.isEmpty()) {
      const Result<TFileIdentity> id = CharacterFileIdentity(QFile::encodeName(fileName).toStdString());
      EXPECT_TRUE(id.ok()) << fileName.toStdString();
      if (id) identity = QByteArray::fromStdString(id->Text());
    }
    return QByteArray("MONTEGURA-RECOVERY 2\n") + QFile::encodeName(fileName).toHex() + "\n" + identity + "\n" +
           QByteArray::fromStdString(CharacterFileBytes(*f.Wrestler, *f.Image1));
  }

  // Another editor, run as a child process, that opens `file` (when given),
  // types `text` as the ring name, waits for its autosave and is killed.
  void CrashAnEditor(const QString& text, const QString& file = {}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MONTEGURA_PROBE_RECOVERY"), recovery.path());
    env.insert(QStringLiteral("MONTEGURA_PROBE_TEXT"), text);
    env.insert(QStringLiteral("MONTEGURA_PROBE_FILE"), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RecoveryProbe.DISABLED_TypeThenDie")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    ASSERT_EQ(RecoveryFiles().size(), 1);
  }

  // A saved character file with the full character in the form's folder.
  QString SavedFile() {
    const QString path = QDir::current().filePath(QStringLiteral("taro.rsp"));
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(MONTEGURA_FIXTURES "/io/full.rsp"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }

  QTemporaryDir recovery;

 private:
  QString previousFolder_;
};

// Kept while unsaved, within the autosave's own timer; removed by a save,
// by an edit taken back and by the end of the editor.
TEST_F(MainWindowRecovery, TheRecoveryFileFollowsTheUnsavedCharacter) {
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("Taro"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return RecoveryFiles().size() == 1; }, 10000));
  const QString name = RecoveryFiles()[0];
  EXPECT_EQ(RecoveryBytes(name), Expected(*form));

  // Lines typed into the notes are kept before the focus leaves the box.
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("line one\nline two"));
  form->AutosaveNow();
  EXPECT_NE(RecoveryBytes(name).indexOf("line one\nline two\n"), -1);

  // Back to what was saved (a new character): nothing to recover.
  form->Undo1->trigger();
  form->Undo1->trigger();
  EXPECT_FALSE(form->HasUnsavedChanges());
  form->AutosaveNow();
  EXPECT_TRUE(RecoveryFiles().isEmpty());

  form->Redo1->trigger();
  form->AutosaveNow();
  ASSERT_EQ(RecoveryFiles().size(), 1);
  const QString savedName = QDir::current().filePath(QStringLiteral("saved.rsp"));
  ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser&) { return ui::TFileChooser::Answer{savedName, 1}; });
  form->Save1->trigger();
  ui::TFileChooser::SetAnswerer({});
  EXPECT_TRUE(RecoveryFiles().isEmpty());

  Type(form->Edit1, QStringLiteral("!"));
  form->AutosaveNow();
  EXPECT_EQ(RecoveryBytes(RecoveryFiles().value(0)),
            Expected(*form, QDir::current().filePath(QStringLiteral("saved.rsp"))));
  form.reset();  // the editor ends normally
  EXPECT_TRUE(QDir(recovery.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// 復元: the killed editor's character comes back unsaved, with its file, so
// that a plain save writes to the original.
TEST_F(MainWindowRecovery, RestoreBringsBackTheCharacterAndItsFile) {
  const QString file = SavedFile();
  CrashAnEditor(QStringLiteral("Crashed"), file);
  AnswerQuestionsWith(QStringLiteral("復元"));
  EXPECT_TRUE(form->OfferRecovery());
  EXPECT_EQ(questions, QStringList{kQuestion});
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("Crashed"));
  EXPECT_EQ(form->Wrestler->RealName, guitest::Cp932("山田 太郎"));  // the rest of the opened file
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_TRUE(form->windowTitle().startsWith(u'*'));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" - taro.rsp")));
  EXPECT_EQ(form->CurrentFileName, file);
  // Our own recovery file replaces the killed editor's.
  ASSERT_EQ(RecoveryFiles().size(), 1);
  EXPECT_EQ(RecoveryBytes(RecoveryFiles()[0]), Expected(*form, file));

  // The file is as the killed editor opened it: no question before it is
  // replaced.
  questions.clear();
  form->Save1->trigger();
  EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("Crashed\n"));
  // Nothing is offered twice.
  questions.clear();
  EXPECT_FALSE(form->OfferRecovery());
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindowRecovery, DiscardDeletesTheRecoveryFile) {
  CrashAnEditor(QStringLiteral("Crashed"));
  AnswerQuestionsWith(QStringLiteral("破棄"));
  EXPECT_FALSE(form->OfferRecovery());
  EXPECT_EQ(questions, QStringList{kQuestion});
  EXPECT_EQ(form->Edit1->text(), QString());
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_TRUE(QDir(recovery.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("recovery")).isEmpty());
  questions.clear();
  EXPECT_FALSE(form->OfferRecovery());
  EXPECT_TRUE(questions.isEmpty());
}

// Two editors at once: each writes its own file, and neither is offered
// the other's while that one runs.
TEST_F(MainWindowRecovery, TwoEditorsKeepTheirOwnFiles) {
  auto other = std::make_unique<TForm1>();
  other->show();
  form->Edit1->setFocus();
  Type(form->Edit1, QStringLiteral("One"));
  Type(other->Edit1, QStringLiteral("Two"));
  form->AutosaveNow();
  other->AutosaveNow();
  const QStringList files = RecoveryFiles();
  ASSERT_EQ(files.size(), 2);
  QList<QByteArray> contents{RecoveryBytes(files[0]), RecoveryBytes(files[1])};
  EXPECT_TRUE(contents.contains(Expected(*form)));
  EXPECT_TRUE(contents.contains(Expected(*other)));

  AnswerQuestionsWith(QStringLiteral("復元"));
  EXPECT_FALSE(form->OfferRecovery());
  EXPECT_FALSE(other->OfferRecovery());
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("One"));

  other.reset();
  ASSERT_EQ(RecoveryFiles().size(), 1);
  EXPECT_EQ(RecoveryBytes(RecoveryFiles()[0]), Expected(*form));
}

// A damaged recovery file is answered like a damaged character file: a
// message, the character as it was; the file is moved into "damaged" beside
// it, kept for salvage, the message says where, and it is not offered again.
TEST_F(MainWindowRecovery, ADamagedRecoveryFileGivesAMessage) {
  const std::string separators = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "----From/ToHere----\n";
    return s;
  }();
  const struct {
    const char* name;
    QByteArray bytes;
    QString reason;
  } cases[] = {
      {"not a recovery file", "garbage", QStringLiteral("復元用のファイルが壊れています。")},
      {"a name that is no hex", "MONTEGURA-RECOVERY 1\nzz\n", QStringLiteral("復元用のファイルが壊れています。")},
      {"no character", QByteArray("MONTEGURA-RECOVERY 1\n\n") + QByteArray::fromStdString(separators),
       QStringLiteral("キャラクターファイルではありません: 5行目")},
      {"a character cut short", "MONTEGURA-RECOVERY 1\n\nTaro\n", QStringLiteral("ファイルの形式が正しくありません")},
      {"an identity that is none", "MONTEGURA-RECOVERY 2\n41\n12 x 00\nTaro\n",
       QStringLiteral("復元用のファイルが壊れています。")},
      {"no identity line", "MONTEGURA-RECOVERY 2\n41\n", QStringLiteral("復元用のファイルが壊れています。")},
      {"the second format cut short", "MONTEGURA-RECOVERY 2\n\n\nTaro\n",
       QStringLiteral("ファイルの形式が正しくありません")},
  };
  const QString damaged = QDir(recovery.path()).filePath(QStringLiteral("damaged"));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QDir(recovery.path()).filePath(QStringLiteral("1-2-3.recovery"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    AnswerQuestionsWith(QStringLiteral("復元"));
    questions.clear();
    EXPECT_FALSE(form->OfferRecovery());
    EXPECT_EQ(questions, QStringList{kQuestion});
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("前回保存されなかった変更を復元できませんでした\n") + path))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_FALSE(QFile::exists(path));
    // Kept aside, byte for byte, under a name of its own.
    const QString kept =
        QDir(damaged).filePath(QStringLiteral("1-2-3.recovery") + (n++ == 0 ? QString() : QStringLiteral(".%1").arg(n)));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("\n壊れたファイルは次の場所に移しました: ") + kept))
        << shown[0].toStdString();
    QFile moved(kept);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << kept.toStdString();
    EXPECT_EQ(moved.readAll(), c.bytes);
    EXPECT_EQ(QFileInfo(damaged).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Not offered again.
    questions.clear();
    EXPECT_FALSE(form->OfferRecovery());
    EXPECT_TRUE(questions.isEmpty());
  }
}

// Not a test of its own: the editor that CrashAnEditor starts and kills.
class RecoveryProbe : public guitest::FormFixture {};

TEST_F(RecoveryProbe, DISABLED_TypeThenDie) {
  const QString file = qEnvironmentVariable("MONTEGURA_PROBE_FILE");
  if (!file.isEmpty()) ASSERT_TRUE(form->OpenCharacterFile(file));
  form->Edit1->setFocus();
  form->Edit1->selectAll();
  QTest::keyClick(form->Edit1, Qt::Key_Delete);
  Type(form->Edit1, qEnvironmentVariable("MONTEGURA_PROBE_TEXT"));
  const QDir folder(qEnvironmentVariable("MONTEGURA_PROBE_RECOVERY"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !folder.entryList({QStringLiteral("*.recovery")}, QDir::Files).isEmpty(); }, 10000));
  std::raise(SIGKILL);
}

// For scripts/recovery-kill-test.py: types into the background notes at
// random pauses until killed, printing each keystroke's count and time.
TEST_F(RecoveryProbe, DISABLED_TypeUntilKilled) {
  Activate();
  ClickInto(form->Memo1);
  std::srand(static_cast<unsigned>(::getpid()));
  for (int n = 1;; ++n) {
    Type(form->Memo1, n % 30 == 0 ? QStringLiteral("a\n") : QStringLiteral("a"));
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("EDIT %d %lld\n", n, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QTest::qWait(10 + std::rand() % 70);
  }
}

// For scripts/recovery-kill-test.py: restores and prints how many
// keystrokes the restored notes hold.
TEST_F(RecoveryProbe, DISABLED_RestoreAndCount) {
  AnswerQuestionsWith(QStringLiteral("復元"));
  const bool restored = form->OfferRecovery();
  int count = 0;
  for (const std::string& line : form->Wrestler->Background) count += static_cast<int>(std::count(line.begin(), line.end(), 'a'));
  std::printf("RESTORED %d %d\n", restored ? 1 : 0, count);
  std::fflush(stdout);
  TakeMessages();
}

}  // namespace
