// The editor's writers as a user runs them — 名前を付けて保存, 上書き保存,
// the HTML sheet, the PDF and the Udonarium zip — write only over a regular
// file: a named pipe, a device node or a folder at the chosen name gets a
// message naming it, and stays what it was. Device nodes are made in the
// test's folder, as root only.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "FormFixture.h"
#include "platform/FileChooser.h"

namespace {

class MainWindowSaveTargets : public guitest::FormFixture {
 protected:
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  QString Path(const QString& name) const { return QDir::current().filePath(name); }
  void Answer(const QString& name, int filter) {
    ui::TFileChooser::SetAnswerer([name, filter](const ui::TFileChooser&) { return ui::TFileChooser::Answer{name, filter}; });
  }
  static std::pair<mode_t, ino_t> Identity(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {0, 0};
    return {st.st_mode & S_IFMT, st.st_ino};
  }
};

TEST_F(MainWindowSaveTargets, EveryWriterRefusesANameThatIsNoFile) {
  form->Edit1->setText(QStringLiteral("太郎"));
  struct Kind {
    const char* name;
    std::function<bool(const QString&)> make;  // false: cannot be made here
    QString reason;
  };
  const std::vector<Kind> kinds = {
      {"named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
       QStringLiteral("通常のファイルではないため保存しません (名前付きパイプ)")},
      {"character device",
       [](const QString& p) {
         return ::geteuid() == 0 && ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
       },
       QStringLiteral("通常のファイルではないため保存しません (デバイス)")},
      {"folder", [](const QString& p) { return QDir().mkdir(p); }, QStringLiteral("フォルダーには保存できません")},
  };
  struct Writer {
    const char* name;
    const char* extension;
    std::function<void(TForm1&, const QString&)> run;
  };
  const std::vector<Writer> writers = {
      {"名前を付けて保存", ".rsp",
       [this](TForm1& f, const QString& p) {
         Answer(p, 1);
         f.SaveAs1->trigger();
       }},
      {"上書き保存", ".rsp",
       [this](TForm1& f, const QString& p) {
         Answer(p, 1);
         f.SaveAs1->trigger();  // the name is the plain save's from now on
         ASSERT_EQ(TakeMessages().size(), 1);
         f.Save1->trigger();
       }},
      {"the HTML sheet", ".html",
       [this](TForm1& f, const QString& p) {
         Answer(p, 2);
         f.SaveAs1->trigger();
       }},
      {"PDF", ".pdf",
       [this](TForm1& f, const QString& p) {
         Answer(p, 1);
         f.ExportPdf1->trigger();
       }},
      {"the Udonarium zip", ".zip",
       [this](TForm1& f, const QString& p) {
         Answer(p, 1);
         f.ExportUdonarium1->trigger();
       }},
  };
  int made = 0;
  for (const Kind& k : kinds) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(k.name) + " by " + w.name);
      const QString path = Path(QStringLiteral("%1-%2%3").arg(++made).arg(QString::fromUtf8(k.name).replace(u' ', u'-'),
                                                                         QLatin1String(w.extension)));
      if (!k.make(path)) continue;
      const auto before = Identity(path);
      w.run(*form, path);
      EXPECT_EQ(TakeMessages(),
                QStringList{QStringLiteral("ファイルの保存に失敗しました\n") + path + u'\n' + k.reason +
                            (k.reason.startsWith(QStringLiteral("フォルダー")) ? QStringLiteral(": Is a directory")
                                                                             : QString())});
      EXPECT_EQ(Identity(path), before);
      EXPECT_TRUE(form->HasUnsavedChanges());
    }
  }
  // Nothing else was made beside them.
  for (const QString& name : QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root; the other names were tested";
}

}  // namespace
