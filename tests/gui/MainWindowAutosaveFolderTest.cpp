// Where autosave writes: a folder of the user's alone, made with its parents
// 0700 whatever the umask, its files 0600, never reached through a link and
// never another user's. When autosave cannot write, the status line says
// "自動保存できません" with the reason as its tooltip while the window goes
// on, and says nothing once writing works again; a recovery file it could
// not bring up to date is offered after a kill as the older work it is.
// Cases that need another user's folder or a small tmpfs run as root only.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sched.h>

#include "FormFixture.h"
#include "app/Recovery.h"

namespace {

mode_t Mode(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

QStringList FilesIn(const QString& folder, const QString& pattern = QStringLiteral("*")) {
  return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class MainWindowAutosaveFolder : public guitest::FormFixture {
 protected:
  void SetUp() override {
    previous_ = app::RecoveryFolder();
    ASSERT_TRUE(scratch.isValid());
    app::SetRecoveryFolder(scratch.filePath(QStringLiteral("start/recovery")));
    FormFixture::SetUp();
  }
  void TearDown() override {
    form.reset();
    for (const QString& m : mounts_) ::umount2(QFile::encodeName(m).constData(), MNT_DETACH);
    FormFixture::TearDown();
    app::SetRecoveryFolder(previous_);
  }

  static bool Root() { return ::geteuid() == 0; }
  QString Scratch(const char* name) const { return scratch.filePath(QLatin1String(name)); }
  // A new window writing its recovery files to `folder`.
  void StartWith(const QString& folder) {
    app::SetRecoveryFolder(folder);
    StartForm(guitest::AllCatalogs());
  }
  bool Failing() const { return !form->AutosaveStatus->isHidden(); }
  QString Reason() const { return form->AutosaveStatus->toolTip(); }
  void Change(const QString& text) {
    form->Edit1->setFocus();
    Type(form->Edit1, text);
  }
  // A tmpfs at `path`, seen by this thread and the programs it starts (a
  // mount namespace of its own); false where none can be mounted.
  bool Mount(const QString& path, const char* options, unsigned long flags = 0) {
    static const bool unshared =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!unshared || ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", flags, options) != 0) return false;
    mounts_ << path;
    return true;
  }

  QTemporaryDir scratch;

 private:
  QString previous_;
  QStringList mounts_;
};

TEST_F(MainWindowAutosaveFolder, TheFolderAndItsParentsAreTheUsersAloneWhateverTheUmask) {
  for (const mode_t mask : {mode_t(0000), mode_t(0022), mode_t(0777)}) {
    SCOPED_TRACE(mask);
    const QString top = scratch.filePath(QStringLiteral("umask%1").arg(int(mask), 4, 8, QLatin1Char('0')));
    const QString folder = top + QStringLiteral("/share/montegura/recovery");
    // The session moves to the folder set now at its next write.
    app::SetRecoveryFolder(folder);
    const mode_t old = ::umask(mask);
    Change(QStringLiteral("Taro"));
    form->AutosaveNow();
    ::umask(old);
    ASSERT_FALSE(Failing()) << Reason().toStdString();
    for (const QString& f : {top, top + QStringLiteral("/share"), top + QStringLiteral("/share/montegura"), folder})
      EXPECT_EQ(Mode(f), 0700u) << f.toStdString();
    const QStringList files = FilesIn(folder);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();  // the lock and the recovery file
    for (const QString& f : files) EXPECT_EQ(Mode(QDir(folder).filePath(f)), 0600u) << f.toStdString();
  }
}

// Each folder autosave cannot use: the line says so from the start, with the
// reason; the window takes changes as ever; nothing is written anywhere
// else; fixed, the line goes within the next try and the file is written.
TEST_F(MainWindowAutosaveFolder, AFolderItCannotUseIsSaidAndForgottenOnceFixed) {
  const QString folder = Scratch("data/recovery");
  const QString elsewhere = Scratch("elsewhere");
  QDir().mkpath(Scratch("data"));
  QDir().mkpath(elsewhere);
  ::chmod(QFile::encodeName(elsewhere).constData(), 0755);
  const auto makeFile = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  };
  struct Case {
    const char* name;
    QString folder;
    std::function<bool()> setUp;  // false: cannot be made here
    std::function<void()> fix;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a file", folder, [&] { makeFile(folder); return true; }, [&] { QFile::remove(folder); },
       "はフォルダーではありません"},
      {"a dangling link", folder, [&] { return QFile::link(Scratch("nowhere"), folder); },
       [&] { QFile::remove(folder); }, "はシンボリックリンクのため使いません"},
      {"a link to a folder", folder, [&] { return QFile::link(elsewhere, folder); }, [&] { QFile::remove(folder); },
       "はシンボリックリンクのため使いません"},
      {"a parent that is a file", Scratch("parent/montegura/recovery"), [&] { makeFile(Scratch("parent")); return true; },
       [&] { QFile::remove(Scratch("parent")); }, "はフォルダーではありません"},
      {"another user's folder", folder,
       [&] {
         return Root() && QDir().mkpath(folder) && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
       },
       [&] { ::chown(QFile::encodeName(folder).constData(), 0, 0); }, "はほかのユーザーのフォルダーのため使いません"},
      {"a read-only disk", Scratch("ro/montegura/recovery"),
       [&] { return Root() && QDir().mkpath(Scratch("ro")) && Mount(Scratch("ro"), "size=1m", MS_RDONLY); },
       [&] {
         EXPECT_EQ(::mount(nullptr, QFile::encodeName(Scratch("ro")).constData(), nullptr, MS_REMOUNT, "size=1m"), 0);
       },
       "Read-only file system"},
  };
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.setUp()) continue;
    ++ran;
    StartWith(c.folder);
    ASSERT_TRUE(Failing());
    EXPECT_EQ(form->AutosaveStatus->text(), QStringLiteral("自動保存できません"));
    EXPECT_TRUE(Reason().contains(QString::fromUtf8(c.reason))) << Reason().toStdString();
    // The window goes on; autosave keeps saying it cannot write.
    Change(QStringLiteral("Taro"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Taro"));
    EXPECT_TRUE(form->windowTitle().startsWith(u'*'));
    QTest::qWait(1800);
    EXPECT_TRUE(Failing());
    EXPECT_TRUE(FilesIn(elsewhere).isEmpty()) << FilesIn(elsewhere).join(u' ').toStdString();
    EXPECT_EQ(Mode(elsewhere), 0755u);

    c.fix();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Failing(); }, 5000)) << Reason().toStdString();
    EXPECT_EQ(FilesIn(c.folder, QStringLiteral("*.recovery")).size(), 1);
    EXPECT_EQ(Mode(c.folder), 0700u);
    form.reset();
    QDir(c.folder).removeRecursively();
  }
  if (ran < int(cases.size())) GTEST_SKIP() << "another user's folder and a read-only disk need root";
}

// The disk fills after the first write: the line says why, and the killed
// editor's recovery file, which could not take the last changes, is offered
// as the work of the time it was written.
TEST_F(MainWindowAutosaveFolder, ADiskThatFillsIsSaidAndTheOlderWorkOfferedAsSuch) {
  if (!Root()) GTEST_SKIP() << "needs root for a small tmpfs";
  const QString disk = Scratch("disk");
  QDir().mkpath(disk);
  if (!Mount(disk, "size=320k,mode=0700")) GTEST_SKIP() << "no tmpfs could be mounted here";
  const QString folder = disk + QStringLiteral("/recovery");

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MONTEGURA_PROBE_RECOVERY"), folder);
  env.insert(QStringLiteral("MONTEGURA_PROBE_FILLER"), disk + QStringLiteral("/filler"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                        QStringLiteral("--gtest_filter=AutosaveProbe.DISABLED_FillTheDiskThenDie")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("STATUS 自動保存できません"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("No space left on device"))) << out.toStdString();
  const QStringList left = FilesIn(folder, QStringLiteral("*.recovery"));
  ASSERT_EQ(left.size(), 1);
  const QString file = QDir(folder).filePath(left[0]);
  EXPECT_EQ(Mode(file), 0400u);
  const QString written = QFileInfo(file).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));

  QFile::remove(disk + QStringLiteral("/filler"));
  StartWith(folder);
  AnswerQuestionsWith(QStringLiteral("復元"));
  ASSERT_TRUE(form->OfferRecovery());
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0], QStringLiteral("前回保存されなかった変更があります。ただし最後の変更は書き込めなかったため、") +
                              written + QStringLiteral(" の時点の内容です。復元しますか？"));
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("First"));
  EXPECT_FALSE(Failing()) << Reason().toStdString();
}

// Not a test of its own: the editor that the disk test starts and kills.
class AutosaveProbe : public guitest::FormFixture {};

TEST_F(AutosaveProbe, DISABLED_FillTheDiskThenDie) {
  const QDir folder(app::RecoveryFolder());
  form->Edit1->setFocus();
  Type(form->Edit1, QStringLiteral("First"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !folder.entryList({QStringLiteral("*.recovery")}, QDir::Files).isEmpty(); }, 10000));
  {
    QFile filler(qEnvironmentVariable("MONTEGURA_PROBE_FILLER"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
  }
  Type(form->Edit1, QStringLiteral("Second"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->AutosaveStatus->isHidden(); }, 5000));
  std::printf("STATUS %s %s\n", form->AutosaveStatus->text().toUtf8().constData(),
              form->AutosaveStatus->toolTip().toUtf8().constData());
  std::fflush(stdout);
  TakeMessages();
  std::raise(SIGKILL);
}

}  // namespace
