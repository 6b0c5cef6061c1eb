// Message boxes and file choosers: the answerer seams and the real dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/FileChooser.h"
#include "platform/Messages.h"

namespace {

using ui::TFileChooser;

// The classic filter lists description and pattern pairs split by '|', with patterns joined by
// ';'. The tests count the types from 1, so type 1 is the character-file type and type 2 is the
// HTML type.
const QString kSaveFilter = QString::fromUtf8("ﾚｽﾗｰﾌｧｲﾙ(*.rsp)|*.rsp;*.RSP|HTML ドキュメント|*.html;*.htm");

// Runs `inspect` on the modal window that shows up next; fails when none
// does.
class ModalWatcher {
 public:
  // Polling starts in the constructor, so the watcher must exist before the blocking call that
  // opens the modal. Its timer then fires inside that call's event loop.
  explicit ModalWatcher(std::function<void(QWidget*)> inspect) : inspect_(std::move(inspect)) { Poll(); }
  // The check runs when the watcher goes out of scope, so the watcher must outlive the call that
  // showed the modal.
  ~ModalWatcher() { EXPECT_TRUE(seen_) << "no modal window appeared"; }

 private:
  // Each poll waits 20 ms, and a poll that finds no modal tries again up to 200 times, about four
  // seconds in all.
  void Poll() {
    QTimer::singleShot(20, qApp, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        seen_ = true;
        // inspect_ runs only for the first modal found, and it must close that modal itself, or
        // the call that opened it never returns.
        inspect_(modal);
      } else if (++tries_ < 200) {
        Poll();
      }
    });
  }
  std::function<void(QWidget*)> inspect_;
  bool seen_ = false;
  // tries_ counts the polls that found no modal window.
  int tries_ = 0;
};

// --- Messages ------------------------------------------------------------------

TEST(PlatformMessages, AnswererReceivesTheTextAndNoBoxShows) {
  QStringList seen;
  ui::SetMessageAnswerer([&](const QString& text) { seen.append(text); });
  ui::ShowMessage(QString::fromUtf8("CPが足りません"));
  ui::ShowMessageUtf8("ロープ★スパーク");
  // The answerer is cleared again so it does not carry over into later tests in the same process.
  ui::SetMessageAnswerer({});
  // The QString entry and the UTF-8 entry both hand the answerer the same decoded text.
  EXPECT_EQ(seen, (QStringList{QString::fromUtf8("CPが足りません"), QString::fromUtf8("ロープ★スパーク")}));
}

TEST(PlatformMessages, BoxIsModalWithTheProgramTitleAndOnlyOk) {
  // The watcher is set up first because ShowMessage below blocks until its Ok click.
  ModalWatcher watcher([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("もんてぐら"));
    EXPECT_EQ(box->text(), QString::fromUtf8("<b>そのまま</b>"));
    // The markup must reach the box as plain text, so the tags show literally instead of turning
    // the text bold.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  ui::ShowMessage(QString::fromUtf8("<b>そのまま</b>"));
}

// --- File chooser ----------------------------------------------------------------

TEST(PlatformFileChooser, QtFiltersKeepTheDescriptionAndListThePatterns) {
  // Each description keeps its text and gets its patterns appended in parentheses, with ';' turned
  // into spaces, even when it already names them. An empty string gives no filters, and a
  // description without patterns gets "(*)".
  struct Case {
    const char* classic;
    QStringList qt;
  } cases[] = {
      {"ﾚｽﾗｰﾌｧｲﾙ(*.rsp)|*.rsp;*.RSP|HTML ドキュメント|*.html;*.htm",
       {QString::fromUtf8("ﾚｽﾗｰﾌｧｲﾙ(*.rsp) (*.rsp *.RSP)"), QString::fromUtf8("HTML ドキュメント (*.html *.htm)")}},
      {"すべてのﾌｧｲﾙ (*.bmp;*.ico)|*.bmp;*.ico|ｱｲｺﾝ (*.ico)|*.ico",
       {QString::fromUtf8("すべてのﾌｧｲﾙ (*.bmp;*.ico) (*.bmp *.ico)"), QString::fromUtf8("ｱｲｺﾝ (*.ico) (*.ico)")}},
      {"", {}},
      {"Any", {QStringLiteral("Any (*)")}},
  };
  for (const auto& c : cases) EXPECT_EQ(TFileChooser::QtFilters(QString::fromUtf8(c.classic)), c.qt) << c.classic;
}

class FileChooserAnswers : public ::testing::Test {
 protected:
  // Every test in this fixture installs an answerer, so TearDown clears it to keep one test's
  // answer from feeding the next.
  void TearDown() override { TFileChooser::SetAnswerer({}); }
};

TEST_F(FileChooserAnswers, CancelChangesNothing) {
  TFileChooser chooser(TFileChooser::Mode::Save, kSaveFilter);
  chooser.SetFileName(QStringLiteral("/tmp/old.rsp"));
  int typeChanges = 0;
  chooser.SetOnTypeChange([&](TFileChooser&) { ++typeChanges; });
  // The answer has an empty name with type 2. That counts as a cancel, so neither the name nor the
  // type is taken and the type-change callback never runs.
  TFileChooser::SetAnswerer([](const TFileChooser&) { return TFileChooser::Answer{QString(), 2}; });
  EXPECT_FALSE(chooser.Execute());
  EXPECT_EQ(chooser.FileName(), "/tmp/old.rsp");
  EXPECT_EQ(chooser.FilterIndex(), 1);
  EXPECT_EQ(typeChanges, 0);
}

TEST_F(FileChooserAnswers, ChosenNameGetsTheDefaultExtensionOfTheChosenType) {
  TFileChooser chooser(TFileChooser::Mode::Save, kSaveFilter);
  chooser.SetDefaultExt(QStringLiteral("rsp"));
  // The callback picks the extension for the answered type before the name is completed. For
  // example, {"/d/sheet", 2} first switches the extension to html, so the stored name is
  // "/d/sheet.html".
  chooser.SetOnTypeChange([](TFileChooser& c) {
    c.SetDefaultExt(c.FilterIndex() == 2 ? QStringLiteral("html") : QStringLiteral("rsp"));
  });
  // The same chooser is reused, so the order matters. A bare name gets the default extension, and
  // an existing extension stays. A dot in a folder name does not count, and after the type-2 case,
  // type 1 switches the extension back to rsp.
  struct Case {
    const char* name;
    int type;
    const char* stored;
  } cases[] = {
      {"/d/taro", 1, "/d/taro"  ".rsp"}, {"/d/taro.txt", 1, "/d/taro.txt"},
      {"/d/a.b/taro", 1, "/d/a.b/taro.rsp"}, {"/d/sheet", 2, "/d/sheet.html"},
      {"/d/sheet", 1, "/d/sheet.rsp"},
  };
  for (const auto& c : cases) {
    TFileChooser::SetAnswerer([&c, &chooser](const TFileChooser& asked) {
      // The answerer is handed the very chooser being executed, not a copy.
      EXPECT_EQ(&asked, &chooser);
      return TFileChooser::Answer{QString::fromUtf8(c.name), c.type};
    });
    ASSERT_TRUE(chooser.Execute());
    EXPECT_EQ(chooser.FileName(), QString::fromUtf8(c.stored)) << c.name;
    EXPECT_EQ(chooser.FilterIndex(), c.type);
  }
}

TEST(PlatformFileChooser, RealDialogStartsAtTheNameAndStoresTheChoice) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TFileChooser chooser(TFileChooser::Mode::Save, kSaveFilter);
  // Setup: the chooser starts on the HTML type with old.html inside the temporary folder, so the
  // dialog should open in that folder showing only the bare name.
  chooser.SetDefaultExt(QStringLiteral("html"));
  chooser.SetOverwritePrompt(true);
  chooser.SetFilterIndex(2);
  chooser.SetFileName(dir.filePath(QStringLiteral("old.html")));
  chooser.SetOnTypeChange([](TFileChooser& c) {
    c.SetDefaultExt(c.FilterIndex() == 2 ? QStringLiteral("html") : QStringLiteral("rsp"));
  });
  const QStringList filters = TFileChooser::QtFilters(kSaveFilter);

  ModalWatcher watcher([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Only the non-native dialog has the named child widgets found below.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // SetOverwritePrompt(true) leaves Qt's overwrite confirmation switched on.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->nameFilters(), filters);
    EXPECT_EQ(QDir(dialog->directory()), QDir(dir.path()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(types, nullptr);
    // Only the file part appears in the name edit; the folder goes to directory().
    EXPECT_EQ(name->text(), QStringLiteral("old.html"));
    // The user sees the descriptions as written.
    EXPECT_EQ(types->currentText(), QString::fromUtf8("HTML ドキュメント"));
    EXPECT_EQ(types->itemText(0), QString::fromUtf8("ﾚｽﾗｰﾌｧｲﾙ(*.rsp)"));
    // Pick the character-file type, type a bare name, accept.
    types->setFocus();
    // Key_Up moves the combo from index 1 (HTML) to index 0, which is filter index 1, so the
    // callback switches the extension to rsp.
    QTest::keyClick(types, Qt::Key_Up);
    ASSERT_EQ(types->currentIndex(), 0);
    name->setText(QStringLiteral("taro"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // The bare "taro" is accepted and gets ".rsp" from the extension chosen for type 1.
    buttons->button(QDialogButtonBox::Save)->click();
  });
  ASSERT_TRUE(chooser.Execute());
  // Combo index 0 maps back to filter index 1.
  EXPECT_EQ(chooser.FilterIndex(), 1);
  EXPECT_EQ(chooser.DefaultExt(), "rsp");
  EXPECT_EQ(chooser.FileName(), dir.filePath(QStringLiteral("taro.rsp")));
}

TEST(PlatformFileChooser, CancelledRealDialogKeepsTypeAndExtension) {
  TFileChooser chooser(TFileChooser::Mode::Open, QString::fromUtf8("ﾚｽﾗｰﾃﾞｰﾀ(*.rsp)|*.rsp;*.RSP|HTML|*.html"));
  chooser.SetDefaultExt(QStringLiteral("rsp"));
  chooser.SetOnTypeChange([](TFileChooser& c) { c.SetDefaultExt(QStringLiteral("html")); });
  ModalWatcher watcher([](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // No file name was set, so the dialog opens in the process's current folder.
    EXPECT_EQ(QDir(dialog->directory()), QDir::current());
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setFocus();
    // Key_Down moves to HTML, and the dialog is then rejected.
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->currentIndex(), 1);
    dialog->reject();
  });
  EXPECT_FALSE(chooser.Execute());
  // After the cancel, the chooser still holds type 1 and extension rsp, though the dialog showed
  // HTML when it closed.
  EXPECT_EQ(chooser.FilterIndex(), 1);
  EXPECT_EQ(chooser.DefaultExt(), "rsp");
  EXPECT_TRUE(chooser.FileName().isEmpty());
}

// The chooser is built once and shown again for every command: what the
// last use typed is gone, and a remembered name shows.
TEST(PlatformFileChooser, ReusedRealDialogShowsOnlyWhatThisUseRemembers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An Open chooser takes only files that exist.
  for (const char* file : {"old.rsp", "taro.rsp", "jiro.rsp"}) {
    // Opening each file for writing creates it empty, which is enough for the Open dialog to
    // accept its name.
    QFile existing(dir.filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  TFileChooser chooser(TFileChooser::Mode::Open, QString::fromUtf8("ﾚｽﾗｰﾃﾞｰﾀ(*.rsp)|*.rsp;*.RSP"));
  QFileDialog* first = nullptr;
  const QString before = QDir::currentPath();
  // Making the temporary folder current lets an empty name open there. The old folder is restored
  // once both uses are done.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  auto typeAndOpen = [&](const QString& expectedName, const QString& typed, QFileDialog** seen) {
    // The watcher lives on the heap so that each use can sit in its own block. Its destructor
    // check then runs right after that Execute returns.
    return std::make_unique<ModalWatcher>([=](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      *seen = dialog;
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), expectedName);
      // Typed as a person types, so the dialog's list follows the name.
      name->clear();
      QTest::keyClicks(name, typed);
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::Open)->click();
    });
  };
  {
    // First use: no name has been set, so the edit starts empty.
    auto watcher = typeAndOpen(QString(), QStringLiteral("taro.rsp"), &first);
    ASSERT_TRUE(chooser.Execute());
  }
  EXPECT_EQ(chooser.FileName(), dir.filePath(QStringLiteral("taro.rsp")));

  // A new character forgets the name: the chooser opens empty, in the
  // current folder, not on what was typed last time.
  chooser.SetFileName(QString());
  QFileDialog* second = nullptr;
  {
    // An empty expected name proves the "taro.rsp" typed last time is gone from the reused dialog.
    auto watcher = typeAndOpen(QString(), QStringLiteral("jiro.rsp"), &second);
    ASSERT_TRUE(chooser.Execute());
  }
  QDir::setCurrent(before);
  // Pointer equality shows the chooser kept one dialog object and showed it again.
  EXPECT_EQ(second, first);  // the same dialog, shown again
  EXPECT_EQ(chooser.FileName(), dir.filePath(QStringLiteral("jiro.rsp")));
}

}  // namespace
