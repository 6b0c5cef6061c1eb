// The File menu's exports for online tables and chat, as a user runs them:
// "ココフォリア駒をコピー" and "テキストでコピー" put UTF-8 text on the
// clipboard and say so; "ユドナリウム駒を書き出す..." writes a zip through
// the save chooser.
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <fstream>
#include <iterator>

#include "FormFixture.h"
#include "io/PortraitPng.h"
#include "io/TablePiece.h"
#include "io/TextStatblock.h"

using guitest::FormFixture;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, because
// the stream fails and the iterator range is empty.
std::string Bytes(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A real unzip's view of the archive: its test, its names, one entry's bytes.
QByteArray RunUnzip(const QStringList& args, int* status = nullptr) {
  // Runs the system unzip with `args` and returns only its standard output, waiting up to 30
  // seconds.
  QProcess p;
  p.start(QStringLiteral("unzip"), args);
  p.waitForFinished(30000);
  // A crashed unzip reports -1, so a status of 0 means unzip exited normally with code 0.
  if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return p.readAllStandardOutput();
}

// Each test starts from the full fixture, copied into the temporary folder and opened through the
// File menu's Open. The ring-name check confirms the load before any export runs.
class MainWindowExport : public FormFixture {
 public:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    std::ofstream(QFile::encodeName(Path("full.rsp")).toStdString(), std::ios::binary)
        << Bytes(QStringLiteral(MONTEGURA_FIXTURES "/io/full.rsp"));
    AnswerChooser(Path("full.rsp"));
    form->Open1->trigger();
    ASSERT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
    // The Open above went through the answerer and counted one question, so the count is reset and
    // each test sees only its own choosers.
    asked = 0;
  }
  void TearDown() override {
    // Clears the answerer before the fixture goes away, because the lambda captures `this`.
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  QString Path(const QString& name) const { return folder.filePath(name); }
  void AnswerChooser(const QString& name) {
    // Records the name and filter the chooser offered, then answers with `name` and type 1; an
    // empty name stands for a cancelled chooser.
    ui::TFileChooser::SetAnswerer([this, name](const ui::TFileChooser& chooser) {
      ++asked;
      proposed = chooser.FileName();
      filter = chooser.Filter();
      return ui::TFileChooser::Answer{name, 1};
    });
  }
  QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

  QTemporaryDir folder;
  int asked = 0;
  QString proposed, filter;
};

TEST_F(MainWindowExport, FileMenuOffersTheExportsAfterThePdf) {
  const QList<QAction*> items = form->File1->actions();
  const qsizetype pdf = items.indexOf(form->ExportPdf1);
  ASSERT_GE(pdf, 0);
  // The menu must have at least pdf + 4 items before the three indexings below; with the PDF
  // export at 5, it needs 9 items.
  ASSERT_GT(items.size(), pdf + 3);
  EXPECT_EQ(items[pdf + 1], form->CopyCcfolia1);
  EXPECT_EQ(items[pdf + 2], form->ExportUdonarium1);
  EXPECT_EQ(items[pdf + 3], form->CopyText1);
  EXPECT_EQ(form->CopyCcfolia1->text(), QStringLiteral("ココフォリア駒をコピー(&C)"));
  EXPECT_EQ(form->ExportUdonarium1->text(), QStringLiteral("ユドナリウム駒を書き出す(&U)..."));
  EXPECT_EQ(form->CopyText1->text(), QStringLiteral("テキストでコピー(&X)"));
  // The File menu's own commands keep their order around them.
  QList<qsizetype> order;
  // A command missing from the menu gives -1, which breaks the ascending order unless it comes
  // first.
  for (QAction* a : {form->New1, form->Open1, form->SaveAs1, form->Save1, form->I1, form->N1, form->Exit1})
    order << items.indexOf(a);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_GT(items.indexOf(form->I1), items.indexOf(form->CopyText1));
}

// The piece carries what the window shows, and the character stays saved.
TEST_F(MainWindowExport, CcfoliaPieceOnTheClipboard) {
  // Clearing the clipboard first keeps leftover text from an earlier run from passing the checks.
  QGuiApplication::clipboard()->clear();
  form->CopyCcfolia1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral(
                                "ココフォリア駒をクリップボードにコピーしました。\nココフォリアの盤面に貼り付けてください。")});
  const QJsonDocument doc = QJsonDocument::fromJson(Clipboard().toUtf8());
  ASSERT_TRUE(doc.isObject()) << Clipboard().toStdString();
  EXPECT_EQ(doc[QStringLiteral("kind")].toString(), QStringLiteral("character"));
  const QJsonObject data = doc[QStringLiteral("data")].toObject();
  EXPECT_EQ(data[QStringLiteral("name")].toString(), form->Edit1->text());
  EXPECT_DOUBLE_EQ(data[QStringLiteral("initiative")].toDouble(), form->Edit16->text().toDouble());
  const QJsonArray params = data[QStringLiteral("params")].toArray();
  // Pairs a params index with the box that shows its value. Index 4 is not compared, and index 11
  // is checked against Label17 below.
  const std::pair<int, QLineEdit*> shown[] = {{0, form->Edit7}, {1, form->Edit8}, {2, form->Edit9}, {3, form->Edit10},
                                              {5, form->Edit17}, {6, form->Edit19}, {7, form->Edit20},
                                              {8, form->Edit22}, {9, form->Edit23}, {10, form->Edit24}};
  for (const auto& [index, edit] : shown)
    EXPECT_EQ(params[index].toObject()[QStringLiteral("value")].toString(), edit->text()) << index;
  EXPECT_EQ(params[11].toObject()[QStringLiteral("value")].toString(), form->Label17->text());
  const QString commands = data[QStringLiteral("commands")].toString();
  EXPECT_TRUE(commands.startsWith(QStringLiteral("3D6<=") + form->Edit7->text() + QStringLiteral(" 【体力(ST)】\n")));
  EXPECT_TRUE(commands.contains(QStringLiteral("\n3D6<=") + form->Edit19->text() + QStringLiteral(" 【よけ】\n")));
  // The palette must equal the library's own text byte for byte, not only in the two lines checked
  // above.
  EXPECT_EQ(commands.toStdString(), piece::ChatPaletteText(*form->Wrestler, form->TechniqueCatalog));
  // Copying to the clipboard must not mark the character as changed.
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// The text sheet takes the background as the memo shows it, even before a save.
TEST_F(MainWindowExport, TextSheetOnTheClipboard) {
  form->CopyText1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("キャラクターシートをテキストでクリップボードにコピーしました。")});
  const QString text = Clipboard();
  EXPECT_TRUE(text.startsWith(QStringLiteral("リングネーム: ザ・グレート①\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("基本致傷力: ") + form->Label17->text()));
  EXPECT_TRUE(text.contains(QStringLiteral("総計 ") + form->Edit54->text()));
  // The background and notes come from the memos as shown, so text typed but not yet saved is part
  // of the sheet.
  const TStringList background = form->Memo1->Lines(), notes = form->Memo3->Lines();
  EXPECT_EQ(text.toStdString(), TextStatblock(*form->Wrestler, form->TechniqueCatalog, background, notes));
}

TEST_F(MainWindowExport, UdonariumZipThroughTheChooser) {
  // The answer has no extension, so the checks below rely on the export adding ".zip" to give
  // piece.zip.
  AnswerChooser(Path("piece"));
  form->ExportUdonarium1->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(proposed, Path("full.zip"));
  EXPECT_EQ(filter, QStringLiteral("ZIP (*.zip)|*.zip"));
  EXPECT_TRUE(TakeMessages().isEmpty());
  const QString zip = Path("piece.zip");
  int status = -1;
  // `-tqq` quietly tests the archive's integrity; only the exit status is used.
  RunUnzip({QStringLiteral("-tqq"), zip}, &status);
  EXPECT_EQ(status, 0);
  // `-Z1` lists one entry name per line; skipping empty parts drops the trailing newline's empty
  // item.
  const QStringList names = QString::fromUtf8(RunUnzip({QStringLiteral("-Z1"), zip})).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
  const QByteArray png = RunUnzip({QStringLiteral("-p"), zip, names[0]});
  // The picture entry is named by the SHA-256 hex of its own bytes plus ".png".
  EXPECT_EQ(names[0], QString::fromStdString(Sha256Hex(png.toStdString())) + QStringLiteral(".png"));
  EXPECT_EQ(png.toStdString(), *PortraitPngBytes(*form->Image1));
  const QString xml = QString::fromUtf8(RunUnzip({QStringLiteral("-p"), zip, QStringLiteral("character.xml")}));
  EXPECT_TRUE(xml.contains(QStringLiteral("<data name=\"name\">ザ・グレート①</data>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<chat-palette dicebot=\"GURPS\">3D6&lt;=") + form->Edit7->text()));
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(form->CurrentFileName, Path("full.rsp"));

  // The next time the chooser proposes the name chosen last.
  AnswerChooser(QString());
  form->ExportUdonarium1->trigger();
  EXPECT_EQ(proposed, zip);
}

TEST_F(MainWindowExport, UdonariumChooserCancelledOrRefused) {
  // This listing is the baseline; neither the cancelled export nor the failed one may add a file.
  const QStringList before = QDir(folder.path()).entryList(QDir::Files);
  AnswerChooser(QString());
  form->ExportUdonarium1->trigger();
  EXPECT_TRUE(TakeMessages().isEmpty());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);

  // The folder "none" does not exist, so the write fails and must report one message that starts
  // with the failure text followed by the path.
  AnswerChooser(Path("none/piece.zip"));
  form->ExportUdonarium1->trigger();
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ファイルの保存に失敗しました\n") + Path("none/piece.zip")));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
}

}  // namespace
