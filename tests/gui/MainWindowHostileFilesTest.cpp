// Files that are no character files, given to Open and to the command
// line: a message naming the file and the reason, at once, and the
// character as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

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

}  // namespace
