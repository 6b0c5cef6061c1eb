// Starting the editor on catalogs a user brought: what refuses start-up
// with one message naming the file, and what starts with a word about the
// lines that were skipped.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "FormFixture.h"
#include "catalog/CatalogLoader.h"

using guitest::AllCatalogs;

namespace {

// Joins the fixtures folder given by the MONTEGURA_FIXTURES macro with `name`, so each catalog is
// copied from the fixture set and not from the shipped data.
QString FixtureCatalog(const char* name) { return QStringLiteral(MONTEGURA_FIXTURES "/gui/") + QLatin1String(name); }

// A file that cannot be opened reads as an empty byte array instead of failing the test here.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whatever stands at `path` is removed first, so the write starts from an empty file; a failed
// open only returns from this helper, and the caller goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile::remove(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Each test calls Start, possibly more than once; every call works in a new temporary folder made
// the current one.
class MainWindowCatalogStartup : public ::testing::Test {
 protected:
  void TearDown() override {
    // The window goes first, while the answerer still appends to this fixture's `messages`.
    form.reset();
    ui::SetMessageAnswerer({});
    // `oldDir_` stays empty when Start stopped before changing folder, and then nothing is
    // restored.
    if (!oldDir_.isEmpty()) QDir::setCurrent(oldDir_);
  }

  // The fixture catalogs in a fresh current folder, changed by `prepare`;
  // then the window is created, and shown when start-up went on.
  void Start(const std::function<void(const QDir&)>& prepare) {
    // Replacing `dir_` deletes the previous start's temporary folder.
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    const QDir dir(dir_->path());
    for (const std::string& name : AllCatalogs())
      ASSERT_TRUE(QFile::copy(FixtureCatalog(name.c_str()), dir.filePath(QString::fromStdString(name))));
    prepare(dir);
    // Only the first Start records the folder, so a second start in one test still restores the
    // folder from before the test.
    if (oldDir_.isEmpty()) oldDir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_->path()));
    ui::SetMessageAnswerer([this](const QString& text) { messages << text; });
    alarm(30);  // a start-up that blocks ends the run instead of hanging it
    form = std::make_unique<TForm1>();
    alarm(0);
    // After a refused start the window is never shown, and `messages` already holds what the
    // constructor reported.
    if (!form->StartupFailed()) {
      form->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
      QTest::qWait(20);  // the notice comes once the window is up
    }
  }

  // The absolute path in the current temporary folder, used to check that a message names exactly
  // that file.
  QString Path(const char* name) const { return QDir(dir_->path()).filePath(QLatin1String(name)); }

  std::unique_ptr<TForm1> form;
  QStringList messages;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;
};

// `make` runs after the copied fixture file was removed, so it can put a pipe, link or folder in
// its place.
struct RefusalCase {
  const char* what;
  const char* file;
  std::function<void(const QString& path)> make;  // replaces `file`
  const char* reason;
};

TEST_F(MainWindowCatalogStartup, UnusableCatalogEndsStartUpWithOneMessageNamingIt) {
  const RefusalCase cases[] = {
      {"named pipe", "waza.tdb", [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
       "通常のファイルではありません (名前付きパイプ)"},
      {"link to itself", "tokucho.tdb", [](const QString& p) { ASSERT_EQ(symlink("tokucho.tdb", QFile::encodeName(p).constData()), 0); },
       "シンボリックリンクが循環しています"},
      {"dangling link", "tokucho.tdb", [](const QString& p) { ASSERT_EQ(symlink("gone.tdb", QFile::encodeName(p).constData()), 0); },
       "リンク先のファイルがありません"},
      {"folder", "ginou.tdb", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "フォルダです"},
      {"empty", "waza.tdb", [](const QString& p) { WriteAll(p, {}); }, "に読み込める行がありません"},
  };
  // Each case starts a fresh folder with its own message list, and the window is destroyed at the
  // end so the next case constructs a new one.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    Start([&c](const QDir& dir) {
      const QString path = dir.filePath(QLatin1String(c.file));
      // mkfifo, symlink and mkdir fail on an existing name, so the copy has to go first.
      QFile::remove(path);
      c.make(path);
    });
    EXPECT_TRUE(form->StartupFailed());
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    const QString& m = messages[0];
    EXPECT_TRUE(m.contains(QStringLiteral("カタログファイル ") + QLatin1String(c.file))) << m.toStdString();
    // The file in the current folder, never one found elsewhere instead.
    EXPECT_TRUE(m.contains(Path(c.file))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.reason))) << m.toStdString();
    // Even when the refused file is another catalog, no technique rows are loaded.
    EXPECT_EQ(form->TechniqueCatalog.RowCount(), 0);
    form.reset();
  }
}

TEST_F(MainWindowCatalogStartup, SkippedLinesAreSaidOnceAndStartUpGoesOn) {
  // Splitting on '\n' leaves an empty piece after a final newline; dropping the empty pieces keeps
  // only real rows.
  QList<QByteArray> rows = ReadAll(FixtureCatalog("waza.tdb")).split('\n');
  rows.removeAll(QByteArray());
  ASSERT_GE(rows.size(), 3);
  // Lines 3 and 7 lack fields; the fixture's rows fill the others.
  const QList<QByteArray> lines = {rows[0], rows[1], "short line", rows[2], rows[0], rows[1], "x", rows[2], ""};
  Start([&lines](const QDir& dir) { WriteAll(dir.filePath("waza.tdb"), lines.join('\n')); });
  ASSERT_FALSE(form->StartupFailed());
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
  EXPECT_TRUE(messages[0].contains(Path("waza.tdb") + QStringLiteral(" の 3, 7 行目は項目が足りないため読み込みませんでした。")))
      << messages[0].toStdString();
  EXPECT_EQ(form->TechniqueCatalog.RowCount(), 6);
}

// A catalog saved as UTF-8 shows the same lists as the Shift-JIS one.
TEST_F(MainWindowCatalogStartup, Utf8CatalogsStartLikeTheirShiftJisTwins) {
  // The unchanged Shift-JIS catalogs give the lists to compare against.
  Start([](const QDir&) {});
  ASSERT_FALSE(form->StartupFailed());
  std::vector<std::string> traits, skills;
  for (int i = 0; i < form->ListBox1->count(); ++i) traits.push_back(form->ListBox1->ItemText(i));
  for (int i = 0; i < form->ListBox2->count(); ++i) skills.push_back(form->ListBox2->ItemText(i));
  ASSERT_GT(traits.size(), 0u);
  // The first window goes before the second start builds another.
  form.reset();

  Start([](const QDir& dir) {
    for (const char* name : {"tokucho.tdb", "ginou.tdb"}) {
      // Only ginou.tdb gets a byte-order mark, so UTF-8 is read both with and without one.
      auto utf8 = sjis::ToUtf8(ReadAll(dir.filePath(QLatin1String(name))).toStdString());
      ASSERT_TRUE(utf8.has_value()) << name;
      const QByteArray bom = std::string(name) == "ginou.tdb" ? QByteArray("\xEF\xBB\xBF") : QByteArray();
      WriteAll(dir.filePath(QLatin1String(name)), bom + QByteArray::fromStdString(*utf8));
    }
  });
  ASSERT_FALSE(form->StartupFailed());
  // Neither the converted files nor the mark produce a skipped-line notice.
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  std::vector<std::string> traits8, skills8;
  for (int i = 0; i < form->ListBox1->count(); ++i) traits8.push_back(form->ListBox1->ItemText(i));
  for (int i = 0; i < form->ListBox2->count(); ++i) skills8.push_back(form->ListBox2->ItemText(i));
  EXPECT_EQ(traits8, traits);
  EXPECT_EQ(skills8, skills);
}

}  // namespace
