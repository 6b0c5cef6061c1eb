// Files that are no character files, given to Open and to the command
// line: a message naming the file and the reason, at once, and the
// character as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "FormFixture.h"
#include "app/CommandLine.h"
#include "platform/FileChooser.h"

namespace {

class MainWindowHostileFiles : public guitest::FormFixture {
 protected:
  QString Path(const char* name) const { return QDir::current().filePath(QLatin1String(name)); }
  QString Sparse(const char* name, qint64 size) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(size));
    return f.fileName();
  }
};

TEST_F(MainWindowHostileFiles, EachIsRefusedWithAMessageNamingIt) {
  const QString fifo = Path("pipe.rsp");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.rsp")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), Path("urandom.rsp")));
  ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("folder.rsp")));
  ASSERT_TRUE(QFile::link(Path("gone.rsp"), Path("dangling.rsp")));
  ASSERT_TRUE(QFile::link(Path("loop-b.rsp"), Path("loop-a.rsp")));
  ASSERT_TRUE(QFile::link(Path("loop-a.rsp"), Path("loop-b.rsp")));
  QFile separators(Path("separators.rsp"));
  ASSERT_TRUE(separators.open(QIODevice::WriteOnly));
  for (int i = 0; i < 5000; ++i) separators.write("----From/ToHere----\n");
  separators.close();
  const QString tooLarge = QStringLiteral("16 MiB (16,777,216 バイト) を超えているため読み込みません");
  const QString failed = QStringLiteral("ファイルのオープンに失敗しました\n");
  const struct {
    QString path, message;
  } cases[] = {
      {fifo, failed + fifo + QStringLiteral("\n通常のファイルではありません (名前付きパイプ)")},
      {Path("zero.rsp"), failed + Path("zero.rsp") + QStringLiteral("\n通常のファイルではありません (デバイス)")},
      {Path("urandom.rsp"), failed + Path("urandom.rsp") + QStringLiteral("\n通常のファイルではありません (デバイス)")},
      {Path("folder.rsp"), failed + Path("folder.rsp") + QStringLiteral("\nフォルダです")},
      {Path("dangling.rsp"), failed + Path("dangling.rsp") + QStringLiteral("\nリンク先のファイルがありません")},
      {Path("loop-a.rsp"), failed + Path("loop-a.rsp") + QStringLiteral("\nシンボリックリンクが循環しています")},
      {Sparse("huge.rsp", 2'000'000'000), failed + Path("huge.rsp") + u'\n' + tooLarge},
      {Sparse("line.rsp", 500'000'000), failed + Path("line.rsp") + u'\n' + tooLarge},
      {separators.fileName(),
       QStringLiteral("キャラクターファイルではありません: 5行目は身長と体重の行のはずですが、区切り行です。")},
  };
  form->Edit1->setText(QStringLiteral("元"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_FALSE(app::OpenFileArgument(*form, {QStringLiteral("montegura"), c.path}));
    EXPECT_EQ(TakeMessages(), QStringList{c.message});
    // Open through the menu says the same.
    ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser&) { return ui::TFileChooser::Answer{c.path, 1}; });
    AnswerQuestionsWith(QStringLiteral("破棄"));
    form->Open1->trigger();
    ui::TFileChooser::SetAnswerer({});
    EXPECT_EQ(TakeMessages(), QStringList{c.message});
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("元"));
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
  }
}

// Peak memory of this process in kB ("VmHWM"), or its size now ("VmRSS").
long StatusKb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLong();
  return -1;
}

// A file of a million empty lines is refused as no character file; the
// editor's peak memory while reading it stays within 16 MB of its size at
// rest (it used to keep every line first: 32 MB more).
TEST_F(MainWindowHostileFiles, AMillionEmptyLinesStayWithinSixteenMegabytes) {
  QFile lines(Path("lines.rsp"));
  ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
  lines.write(QByteArray(1'000'000, '\n'));
  lines.close();
  // The peak is counted from here: writing 5 resets it to the size now.
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) GTEST_SKIP() << "the peak cannot be reset here";
  clear.close();
  const long rest = StatusKb("VmRSS:");
  ASSERT_GT(rest, 0);
  EXPECT_FALSE(form->OpenCharacterFile(lines.fileName()));
  const long peak = StatusKb("VmHWM:");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral(
                                "ファイルの形式が正しくありません: 8行目から始まる背景が区切り行で終わらないまま、"
                                "ファイルが終わっています（1000001行目）。")});
  std::printf("resting %ld kB, peak %ld kB, %+ld kB\n", rest, peak, peak - rest);
  RecordProperty("PeakAboveRestKb", std::to_string(peak - rest));
  EXPECT_LE(peak - rest, 16 * 1024);
}

// A character file cut inside the portrait opens, says so, and shows white
// where the portrait is missing; saved again, it is whole.
TEST_F(MainWindowHostileFiles, APortraitCutShortOpensAndSaysSo) {
  QFile full(QStringLiteral(MONTEGURA_FIXTURES "/io/full.rsp"));
  ASSERT_TRUE(full.open(QIODevice::ReadOnly));
  const QByteArray bytes = full.readAll();
  QFile cut(Path("cut.rsp"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(bytes.left(bytes.size() - 100'000));
  cut.close();
  ASSERT_TRUE(form->OpenCharacterFile(cut.fileName()));
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("肖像画が途中で切れています (125,643 バイトのうち 25,643 バイト)")))
      << shown[0].toStdString();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
  EXPECT_EQ(form->Image1->Pixel(192, 216), (TPortraitRaster::Rgb{255, 255, 255}));
  EXPECT_FALSE(form->HasUnsavedChanges());
  form->Save1->trigger();
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(QFileInfo(cut.fileName()).size(), bytes.size());
}

}  // namespace
