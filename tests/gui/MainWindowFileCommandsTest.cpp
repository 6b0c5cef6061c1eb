// The File menu: open, save, save under a name, the HTML type, the
// progress window and the failure messages, with the choosers answered as
// a user would.
#include <sys/resource.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FormFixture.h"
#include "cli/Cli.h"
#include "dialogs/TPasswordDlg.h"

using guitest::Cp932;
using guitest::FormFixture;

namespace {

std::string Bytes(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return Bytes(QStringLiteral(MONTEGURA_FIXTURES "/io/") + QLatin1String(name)); }

void WriteFile(const QString& path, const std::string& bytes) {
  std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

bool IsCharacterFile(const std::string& bytes) { return bytes.find("----From/ToHere----\n") != std::string::npos; }
bool IsSheet(const std::string& bytes) { return bytes.rfind("<html>\n", 0) == 0; }

class MainWindowFileCommands : public FormFixture {
 public:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }

  QString Path(const QString& name) const { return folder.filePath(name); }

  // Every chooser is answered with the next of `answers`; a chooser that
  // shows when none is left fails the test.
  void AnswerChoosers(std::vector<ui::TFileChooser::Answer> answers) {
    answers_ = std::move(answers);
    asked = 0;
    ui::TFileChooser::SetAnswerer([this](const ui::TFileChooser&) {
      ++asked;
      if (answers_.empty()) {
        ADD_FAILURE() << "a file chooser showed unexpectedly";
        return ui::TFileChooser::Answer{};
      }
      auto a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    });
  }

  // Opens `path` through the menu.
  void OpenFile(const QString& path) {
    AnswerChoosers({{path, 1}});
    form->Open1->trigger();
  }

  void TypeRingName(const QString& text) {
    Activate();
    ClickInto(form->Edit1);
    Type(form->Edit1, text);
  }

  QTemporaryDir folder;
  int asked = 0;
  using FormFixture::form;

 private:
  std::vector<ui::TFileChooser::Answer> answers_;
};

// Opening shows every panel from the file, and saving it again gives back
// the same bytes.
TEST_F(MainWindowFileCommands, OpenShowsTheFileAndSaveGivesBackItsBytes) {
  const QString path = Path("full.rsp");
  WriteFile(path, Fixture("full.rsp"));
  form->ComboBox2->SetItemIndex(3);
  OpenFile(path);
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
  EXPECT_EQ(form->Edit3->text(), QStringLiteral("～炎の男～"));
  EXPECT_EQ(form->Edit7->text(), "14");
  EXPECT_EQ(form->Edit11->text(), "45");
  EXPECT_EQ(form->Edit16->text(), "7.00");
  EXPECT_EQ(form->Edit17->text(), "7");
  EXPECT_EQ(form->Edit19->text(), "8");
  EXPECT_EQ(form->Edit20->text(), "10");
  EXPECT_EQ(form->Edit23->text(), "4");
  EXPECT_EQ(form->Edit26->text(), "2");
  EXPECT_EQ(form->Edit30->text(), QStringLiteral("酒好き"));
  EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("第一行\n\n  字下げ \"引用\""));
  EXPECT_EQ(form->Image1->Pixel(10, 20), (TPortraitRaster::Rgb{10, 20, 90}));
  EXPECT_EQ(form->CurrentFileName, path);

  WriteFile(path, "overwritten");
  form->Save1->trigger();  // the chooser remembers the name: no question
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Bytes(path), Fixture("full.rsp"));
}

// The progress window follows the 217 portrait rows, with its caption, and
// is gone afterwards.
TEST_F(MainWindowFileCommands, ProgressWindowFollowsThePortraitRows) {
  TPasswordDlg* dlg = form->PasswordDlg();
  QStringList captions;
  int highest = -1;
  auto connection = QObject::connect(dlg->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
    if (!captions.contains(dlg->windowTitle())) captions << dlg->windowTitle();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->ProgressBar1->maximum(), 217);
    highest = std::max(highest, v);
  });
  AnswerChoosers({{Path("taro"), 1}});
  form->SaveAs1->trigger();
  EXPECT_EQ(highest, 216);
  highest = -1;
  OpenFile(Path("taro.rsp"));
  EXPECT_EQ(highest, 216);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("セーブしています"), QStringLiteral("読みこんでいます")}));
  EXPECT_FALSE(dlg->isVisible());
  QObject::disconnect(connection);
}

// Save As adds "." and the default extension when the name lacks it
// anywhere, matching case.
TEST_F(MainWindowFileCommands, SaveAsExtensionRule) {
  struct Case {
    const char* typed;
    int type;
    const char* written;
  };
  const Case cases[] = {
      {"taro", 1, "taro.rsp"},          {"taro.txt", 1, "taro.txt.rsp"}, {"TARO.RSP", 1, "TARO.RSP.rsp"},
      {"a.rsp.bak", 1, "a.rsp.bak"},    {"sheet", 2, "sheet.html"},      {"sheet.htm", 2, "sheet.htm.html"},
      {"back", 1, "back.rsp"},  // the type and extension follow the user back to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AnswerChoosers({{Path(QLatin1String(c.typed)), c.type}});
    form->SaveAs1->trigger();
    const QString written = Path(QLatin1String(c.written));
    EXPECT_EQ(form->CurrentFileName, written);
    EXPECT_EQ(form->SaveDialog1->FileName(), written);
    const std::string bytes = Bytes(written);
    EXPECT_TRUE(c.type == 1 ? IsCharacterFile(bytes) : IsSheet(bytes));
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 7);
}

// The window's sheet of an opened file is the command-line tool's sheet of
// the same file.
void ExpectWindowSheetIsTheToolsSheet(MainWindowFileCommands& t, const char* fixture) {
  const QString path = t.Path(QString::fromLatin1(fixture));
  WriteFile(path, Fixture(fixture));
  t.OpenFile(path);
  t.AnswerChoosers({{t.Path(QStringLiteral("sheet")), 2}});
  t.form->SaveAs1->trigger();
  std::ostringstream out, err;
  const int status = RunCli({"sheet", QFile::encodeName(path).toStdString(), "--catalogs", "."}, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(Bytes(t.Path(QStringLiteral("sheet.html"))), out.str());
}

TEST_F(MainWindowFileCommands, SheetOfANewCharacterIsTheToolsSheet) {
  ExpectWindowSheetIsTheToolsSheet(*this, "new.rsp");
  EXPECT_EQ(Bytes(Path("sheet.html")), Fixture("new.html"));
}

// Needs the panels to show the totals of the shared operations.
TEST_F(MainWindowFileCommands, SheetOfAFullCharacterIsTheToolsSheet) {
  ExpectWindowSheetIsTheToolsSheet(*this, "full.rsp");
}

// The real chooser: the user types a name and the sheet type is picked
// with the keyboard.
TEST_F(MainWindowFileCommands, SaveAsThroughTheRealChooser) {
  auto typeName = [this](const QString& name, bool pickSheetType) {
    AnswerModal([=](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      if (pickSheetType) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
      }
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      QTest::keyClick(edit, Qt::Key_Return);  // as the user confirms the name
    });
  };
  typeName(Path("hana"), false);
  form->SaveAs1->trigger();
  EXPECT_TRUE(IsCharacterFile(Bytes(Path("hana.rsp"))));
  typeName(Path("hana-sheet"), true);
  form->SaveAs1->trigger();
  EXPECT_TRUE(IsSheet(Bytes(Path("hana-sheet.html"))));
  EXPECT_EQ(form->SaveDialog1->FilterIndex(), 2);
  EXPECT_EQ(form->SaveDialog1->DefaultExt(), "html");
}

TEST_F(MainWindowFileCommands, PlainSaveAsksOnlyTheFirstTime) {
  AnswerChoosers({{Path("first.rsp"), 1}});
  form->Save1->trigger();
  TypeRingName(QStringLiteral("次郎"));
  form->Save1->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(Bytes(Path("first.rsp")).find(Cp932("次郎") + "\n"), std::string::npos);
  // New forgets the file.
  form->New1->trigger();
  AnswerChoosers({{QString(), 1}});
  form->Save1->trigger();
  EXPECT_EQ(asked, 1);  // asked again, and cancelled: nothing changes
  EXPECT_TRUE(form->CurrentFileName.isEmpty());
}

// After an export a plain save writes the sheet again; after Open or New
// it writes a character file, never a sheet over a character file.
TEST_F(MainWindowFileCommands, TheFileTypeOfPlainSaves) {
  AnswerQuestionsWith(QStringLiteral("破棄"));  // New and Open ask first about unsaved edits
  const QString character = Path("full.rsp");
  WriteFile(character, Fixture("full.rsp"));
  AnswerChoosers({{Path("sheet"), 2}});
  form->SaveAs1->trigger();
  TypeRingName(QStringLiteral("花子"));
  form->Save1->trigger();
  const std::string sheet = Bytes(Path("sheet.html"));
  EXPECT_TRUE(IsSheet(sheet));
  EXPECT_NE(sheet.find(Cp932("花子")), std::string::npos);

  OpenFile(character);
  form->Save1->trigger();
  EXPECT_EQ(Bytes(character), Fixture("full.rsp"));

  AnswerChoosers({{Path("sheet2"), 2}});
  form->SaveAs1->trigger();
  form->New1->trigger();
  AnswerChoosers({{Path("new-one"), 1}});
  form->Save1->trigger();
  EXPECT_TRUE(IsCharacterFile(Bytes(Path("new-one.rsp"))));
}

// What the user typed into a memo that still has the focus is saved.
TEST_F(MainWindowFileCommands, SaveTakesTheMemoBeingEdited) {
  Activate();
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("背景の行"));
  ASSERT_TRUE(form->Memo1->hasFocus());
  AnswerChoosers({{Path("memo.rsp"), 1}});
  form->SaveAs1->trigger();
  EXPECT_NE(Bytes(Path("memo.rsp")).find("----From/ToHere----\n" + Cp932("背景の行") + "\n----From/ToHere----\n"),
            std::string::npos);
}

TEST_F(MainWindowFileCommands, OpenFailuresLeaveTheCharacter) {
  AnswerQuestionsWith(QStringLiteral("破棄"));  // Open asks first about the unsaved name
  TypeRingName(QStringLiteral("元"));
  AnswerChoosers({{Path("sheet"), 2}});
  form->SaveAs1->trigger();
  std::string crlf;
  for (char c : Fixture("new.rsp").substr(0, 60)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteFile(Path("crlf.rsp"), crlf);

  OpenFile(Path("crlf.rsp"));
  QStringList m = TakeMessages();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("ファイルの形式が正しくありません"))) << m[0].toStdString();
  EXPECT_TRUE(m[0].contains(QStringLiteral("8行目"))) << m[0].toStdString();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("元"));
  EXPECT_EQ(form->Wrestler->RingName, Cp932("元"));
  // The refused file is never saved over; the file state is as before.
  EXPECT_EQ(form->CurrentFileName, Path("sheet.html"));
  EXPECT_EQ(form->SaveDialog1->FilterIndex(), 2);
  EXPECT_EQ(Bytes(Path("crlf.rsp")), crlf);

  const QString missing = Path("missing.rsp");
  OpenFile(missing);
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("ファイルのオープンに失敗しました")});
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("元"));
  EXPECT_EQ(form->CurrentFileName, missing);
  form->Save1->trigger();  // the unchanged character goes to the new name
  EXPECT_NE(Bytes(missing).find(Cp932("元") + "\n"), std::string::npos);
}

TEST_F(MainWindowFileCommands, OpenRepairsValuesWithOneMessage) {
  std::string file = Fixture("new.rsp");
  file.replace(file.find("10 10 10 10"), 11, "25 10 10 2");
  file.replace(file.find("0000000 1 1 0 0"), 15, "0000000 7 1 0 0");
  WriteFile(Path("odd.rsp"), file);
  OpenFile(Path("odd.rsp"));
  const QStringList m = TakeMessages();
  ASSERT_EQ(m.size(), 1);
  for (const char* part : {"ST 25", "HT 2", "格闘技の種類 7"})
    EXPECT_TRUE(m[0].contains(QString::fromUtf8(part))) << part << " in " << m[0].toStdString();
  EXPECT_EQ(form->Edit7->text(), "20");
  EXPECT_EQ(form->Edit10->text(), "4");
  EXPECT_EQ(form->Edit11->text(), "175");
}

TEST_F(MainWindowFileCommands, SaveFailuresKeepTheOldFile) {
  AnswerChoosers({{Path("no-folder/taro.rsp"), 1}});
  form->SaveAs1->trigger();
  QStringList m = TakeMessages();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("ファイルの保存に失敗しました"))) << m[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("no-folder")));

  // A full disk: the process may write only 64 KiB, half a character file.
  const QString path = Path("old.rsp");
  WriteFile(path, Fixture("full.rsp"));
  OpenFile(path);
  TypeRingName(QStringLiteral("新"));
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small{64 * 1024, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  form->Save1->trigger();
  setrlimit(RLIMIT_FSIZE, &old);
  m = TakeMessages();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("ファイルの保存に失敗しました"))) << m[0].toStdString();
  EXPECT_EQ(Bytes(path), Fixture("full.rsp"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  form->Save1->trigger();  // room again: the save goes through
  EXPECT_NE(Bytes(path).find(Cp932("新")), std::string::npos);
}

}  // namespace
