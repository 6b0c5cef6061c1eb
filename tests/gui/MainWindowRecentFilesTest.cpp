// Opening files: an open is one undo step, and the file menu's recent
// files list the character files last opened or saved, across runs.
#include <fstream>
#include <iterator>

#include "FormFixture.h"
#include "app/RecentFiles.h"

using guitest::FormFixture;

namespace {

std::string Bytes(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CopyFixture(const char* name, const QString& to) {
  std::ofstream(QFile::encodeName(to).toStdString(), std::ios::binary)
      << Bytes(QStringLiteral(MONTEGURA_FIXTURES "/io/") + QLatin1String(name));
}

class MainWindowRecentFiles : public FormFixture {
 protected:
  void SetUp() override {
    for (const QString& f : app::RecentFiles()) app::RemoveRecentFile(f);
    ASSERT_TRUE(folder.isValid());
    FormFixture::SetUp();
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }

  QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

  // The next chooser is answered with `path` (in the character-file type
  // unless `type` says otherwise); a second one fails the test.
  void AnswerChooser(const QString& path, int type = 1) {
    auto answered = std::make_shared<bool>(false);
    ui::TFileChooser::SetAnswerer([answered, path, type](const ui::TFileChooser&) {
      EXPECT_FALSE(*answered) << "a second file chooser showed";
      *answered = true;
      return ui::TFileChooser::Answer{path, type};
    });
  }

  void SaveAs(const QString& path, int type = 1) {
    AnswerChooser(path, type);
    form->SaveAs1->trigger();
  }

  void TypeRingName(const QString& text) {
    Activate();
    ClickInto(form->Edit1);
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    Type(form->Edit1, text);
    ClickInto(form->Edit2);
  }

  // The entries as the submenu shows them when the user opens it.
  QList<QAction*> Entries() {
    emit form->RecentMenu1->aboutToShow();
    return form->RecentMenu1->actions();
  }
  QStringList EntryTexts() {
    QStringList texts;
    for (QAction* a : Entries()) texts << a->text();
    return texts;
  }

  QTemporaryDir folder;
};

// Undo takes an open back whole: the character, the portrait and the file
// a plain save writes to; redo opens it again.
TEST_F(MainWindowRecentFiles, UndoOfOpenBringsBackTheCharacterAndItsFile) {
  const QString path = Path("full.rsp");
  CopyFixture("full.rsp", path);
  TypeRingName(QStringLiteral("taro"));
  AnswerQuestionsWith(QStringLiteral("破棄"));
  AnswerChooser(path);
  form->Open1->trigger();
  ASSERT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
  ASSERT_FALSE(form->HasUnsavedChanges());

  form->Undo1->trigger();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("taro"));
  EXPECT_EQ(form->Edit7->text(), "10");
  EXPECT_EQ(form->Image1->Pixel(10, 20), (TPortraitRaster::Rgb{255, 255, 255}));
  EXPECT_TRUE(form->CurrentFileName.isEmpty());
  EXPECT_TRUE(form->SaveDialog1->FileName().isEmpty());
  // What is shown differs from the file last opened.
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_TRUE(form->windowTitle().startsWith(u'*'));

  form->Redo1->trigger();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
  EXPECT_EQ(form->Image1->Pixel(10, 20), (TPortraitRaster::Rgb{10, 20, 90}));
  EXPECT_EQ(form->CurrentFileName, path);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// Save As puts the file first; an HTML sheet is no character file and is
// not listed. Choosing an entry opens it as Open does, question first.
TEST_F(MainWindowRecentFiles, SavedFilesAreListedNewestFirstAndOpenFromTheMenu) {
  EXPECT_FALSE(form->RecentMenu1->menuAction()->isEnabled());
  TypeRingName(QStringLiteral("first"));
  SaveAs(Path("first.rsp"));
  TypeRingName(QStringLiteral("second"));
  SaveAs(Path("second.rsp"));
  SaveAs(Path("sheet"), 2);
  ASSERT_TRUE(QFile::exists(Path("sheet.html")));
  EXPECT_TRUE(form->RecentMenu1->menuAction()->isEnabled());
  EXPECT_EQ(EntryTexts(), (QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(Path("second.rsp")),
                                       QStringLiteral("&2 ") + QDir::toNativeSeparators(Path("first.rsp"))}));

  TypeRingName(QStringLiteral("third"));
  AnswerQuestionsWith(QStringLiteral("キャンセル"));
  Entries()[1]->trigger();
  EXPECT_EQ(questions, QStringList{QStringLiteral("変更を保存しますか？")});
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("third"));

  AnswerQuestionsWith(QStringLiteral("破棄"));
  Entries()[1]->trigger();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("first"));
  EXPECT_EQ(form->CurrentFileName, Path("first.rsp"));
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(app::RecentFiles(), (QStringList{Path("first.rsp"), Path("second.rsp")}));
  // Opening from the list is a step like Open.
  form->Undo1->trigger();
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("third"));
}

// Eight at most, each once; the list outlives the window.
TEST_F(MainWindowRecentFiles, KeepsTheEightNewestOnceEachAcrossRuns) {
  for (int i = 0; i < 10; ++i) SaveAs(folder.filePath(QStringLiteral("f%1.rsp").arg(i)));
  SaveAs(Path("f5.rsp"));
  QStringList expected{Path("f5.rsp")};
  for (int i : {9, 8, 7, 6, 4, 3, 2}) expected << folder.filePath(QStringLiteral("f%1.rsp").arg(i));
  EXPECT_EQ(app::RecentFiles(), expected);

  StartForm(guitest::AllCatalogs());
  const QList<QAction*> entries = Entries();
  ASSERT_EQ(entries.size(), 8);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(Path("f5.rsp")));
  EXPECT_EQ(entries[7]->text(), QStringLiteral("&8 ") + QDir::toNativeSeparators(Path("f2.rsp")));
}

// A file deleted since is taken off the list with a message; nothing is
// asked and the character stays as it is.
TEST_F(MainWindowRecentFiles, AFileThatIsGoneIsRemovedWithAMessage) {
  SaveAs(Path("kept.rsp"));
  SaveAs(Path("gone.rsp"));
  ASSERT_TRUE(QFile::remove(Path("gone.rsp")));
  TypeRingName(QStringLiteral("taro"));
  Entries()[0]->trigger();
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ファイルが見つかりません"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(Path("gone.rsp")));
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("taro"));
  EXPECT_EQ(form->CurrentFileName, Path("gone.rsp"));
  EXPECT_EQ(EntryTexts(), QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(Path("kept.rsp"))});
}

}  // namespace
