// The sheet on paper from the File menu: "PDFに書き出す..." through the save
// chooser and "印刷(&P)..." (Ctrl+P) through the print dialog, both
// answered as a user would, the results read back as PDF.
#include <QPrinter>
#include <QRegularExpression>
#include <fstream>
#include <iterator>

#include "../print/PdfTools.h"
#include "FormFixture.h"
#include "platform/PrintDialog.h"

using guitest::FormFixture;

namespace {

std::string Bytes(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const QString& path, const std::string& bytes) {
  std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

class MainWindowPrint : public FormFixture {
 public:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    ui::SetPrintDialogAnswerer({});
    FormFixture::TearDown();
  }

  QString Path(const QString& name) const { return folder.filePath(name); }

  // The next chooser is answered with `name` (empty: cancelled); the name
  // it proposed is kept in `proposed`.
  void AnswerChooser(const QString& name) {
    ui::TFileChooser::SetAnswerer([this, name](const ui::TFileChooser& chooser) {
      ++asked;
      proposed = chooser.FileName();
      return ui::TFileChooser::Answer{name, 1};
    });
  }

  void OpenFullCharacter() {
    WriteFile(Path("full.rsp"), Bytes(QStringLiteral(MONTEGURA_FIXTURES "/io/full.rsp")));
    AnswerChooser(Path("full.rsp"));
    form->Open1->trigger();
    ASSERT_EQ(form->Edit1->text(), QStringLiteral("ザ・グレート①"));
    asked = 0;
  }

  bool HoldsSheetOf(const QString& pdf, const QString& ringName) {
    const QString text = pdftest::Text(pdf);
    const QRegularExpression total(QStringLiteral("総計ＣＰ：\\s*") + QRegularExpression::escape(form->Edit54->text()));
    EXPECT_TRUE(total.match(text).hasMatch()) << text.toStdString();
    return text.contains(QStringLiteral("GURPS ロープ★スパークデータ ") + ringName);
  }

  QTemporaryDir folder;
  int asked = 0;
  QString proposed;
};

TEST_F(MainWindowPrint, FileMenuOffersPrintAndPdfAfterSave) {
  const QList<QAction*> items = form->File1->actions();
  const qsizetype save = items.indexOf(form->Save1);
  ASSERT_GE(save, 0);
  ASSERT_GT(items.size(), save + 2);
  EXPECT_EQ(items[save + 1], form->Print1);
  EXPECT_EQ(items[save + 2], form->ExportPdf1);
  EXPECT_EQ(form->Print1->text(), QStringLiteral("印刷(&P)..."));
  EXPECT_EQ(form->Print1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(form->ExportPdf1->text(), QStringLiteral("PDFに書き出す(&D)..."));
}

// The PDF of the opened character, proposed beside its file; the character
// itself stays as it was and counts as saved.
TEST_F(MainWindowPrint, PdfOfTheOpenedCharacter) {
  OpenFullCharacter();
  const std::string character = Bytes(Path("full.rsp"));
  AnswerChooser(Path("sheet"));
  form->ExportPdf1->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(proposed, Path("full.pdf"));
  EXPECT_EQ(pdftest::PageCount(Path("sheet.pdf")), 2);
  EXPECT_TRUE(HoldsSheetOf(Path("sheet.pdf"), QStringLiteral("ザ・グレート①")));
  EXPECT_EQ(Bytes(Path("full.rsp")), character);
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(form->CurrentFileName, Path("full.rsp"));

  // The next time the chooser proposes the name chosen last.
  AnswerChooser(QString());
  form->ExportPdf1->trigger();
  EXPECT_EQ(proposed, Path("sheet.pdf"));
}

TEST_F(MainWindowPrint, PdfChooserAnswers) {
  WriteFile(Path("x.rsp"), "keep");
  const struct {
    const char* answer;    // empty: cancelled
    const char* written;   // the file that must hold the PDF, or none
    const char* message;   // the start of the message shown, or none
  } cases[] = {
      {"", nullptr, nullptr},
      {"x.rsp", "x.rsp.pdf", nullptr},
      {"Sheet.PDF", "Sheet.PDF", nullptr},
      {"none/y.pdf", nullptr, "ファイルの保存に失敗しました\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    AnswerChooser(*c.answer ? Path(QString::fromUtf8(c.answer)) : QString());
    form->ExportPdf1->trigger();
    const QStringList shown = TakeMessages();
    if (c.message) {
      ASSERT_EQ(shown.size(), 1);
      EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.message) + Path(QString::fromUtf8(c.answer))))
          << shown[0].toStdString();
    } else {
      EXPECT_TRUE(shown.isEmpty());
    }
    QStringList added = QDir(folder.path()).entryList(QDir::Files);
    for (const QString& name : before) added.removeAll(name);
    EXPECT_EQ(added, c.written ? QStringList{QString::fromUtf8(c.written)} : QStringList{});
    if (c.written) {
      EXPECT_EQ(pdftest::PageCount(Path(QString::fromUtf8(c.written))), 1);
    }
  }
  EXPECT_EQ(Bytes(Path("x.rsp")), "keep");
}

// Ctrl+P in the background box prints what the boxes show, on A4, through
// the print dialog; a cancelled dialog prints nothing.
TEST_F(MainWindowPrint, CtrlPPrintsWhatTheWindowShows) {
  Activate();
  ClickInto(form->Edit1);
  Type(form->Edit1, QStringLiteral("紙の人"));
  ClickInto(form->Memo1);
  Type(form->Memo1, QStringLiteral("背景の話"));

  int dialogs = 0;
  QPageSize paper;
  const QString printed = Path("printed.pdf");
  ui::SetPrintDialogAnswerer([&](QPrinter& printer) {
    ++dialogs;
    paper = printer.pageLayout().pageSize();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return true;
  });
  QTest::keyClick(form->Memo1, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(paper.id(), QPageSize::A4);
  EXPECT_EQ(pdftest::PageCount(printed), 1);
  EXPECT_TRUE(pdftest::Run(QStringLiteral("pdfinfo"), {printed}).contains(QStringLiteral("(A4)")));
  EXPECT_TRUE(HoldsSheetOf(printed, QStringLiteral("紙の人")));
  EXPECT_TRUE(pdftest::Text(printed).contains(QStringLiteral("背景の話")));
  EXPECT_TRUE(form->Memo1->hasFocus());

  QFile::remove(printed);
  ui::SetPrintDialogAnswerer([&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return false;
  });
  form->Print1->trigger();
  EXPECT_EQ(dialogs, 2);
  EXPECT_FALSE(QFile::exists(printed));
}

}  // namespace
