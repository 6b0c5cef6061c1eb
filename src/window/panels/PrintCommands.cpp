// The File menu's paper commands: print the sheet through the desktop's
// print dialog, and write it as an A4 PDF. Both lay out the HTML sheet's
// own content, so paper and export show the same sheet.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <filesystem>

#include "app/TForm1.h"
#include "io/HtmlSheet.h"
#include "io/SafeSave.h"
#include "platform/Messages.h"
#include "platform/PrintDialog.h"
#include "platform/Text.h"
#include "print/SheetPrinter.h"

namespace {

// The sheet as the HTML export would write it now: the grand total brought
// up to date, the memos' lines as shown.
std::string CurrentSheet(TForm1& form) {
  form.UpdateGrandTotal();
  const TStringList background = form.Memo1->Lines(), notes = form.Memo3->Lines();
  return HtmlSheetBytes({*form.Wrestler, form.TechniqueCatalog, background, notes, form.Edit54->Ascii()});
}

}  // namespace

void TForm1::Print1Click() {
  const std::string sheet = CurrentSheet(*this);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(print::SheetPageLayout());
  printer.setDocName(ui::FromSjis(Wrestler->RingName).trimmed().isEmpty() ? QStringLiteral("もんてぐら")
                                                                         : ui::FromSjis(Wrestler->RingName));
  if (!ui::ExecPrintDialog(printer, this)) return;
  const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
  const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
  if (!print::PrintSheet(printer, sheet, Image1->Picture(), from, to))
    ui::ShowMessage(QStringLiteral("印刷に失敗しました"), this);
}

void TForm1::ExportPdf1Click() {
  if (PdfDialog1->FileName().isEmpty() && !CurrentFileName.isEmpty()) {
    const QFileInfo character(CurrentFileName);
    PdfDialog1->SetFileName(character.dir().filePath(character.completeBaseName() + QStringLiteral(".pdf")));
  }
  if (!PdfDialog1->Execute()) return;
  // Never a PDF under a character file's name: the name always ends in .pdf.
  QString name = PdfDialog1->FileName();
  if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) name += QStringLiteral(".pdf");
  PdfDialog1->SetFileName(name);

  const QByteArray pdf = print::SheetPdf(CurrentSheet(*this), Image1->Picture());
  const Result<TSaveReport> saved =
      pdf.isEmpty() ? Result<TSaveReport>(FileError("the PDF could not be made"))
                    : SaveFileSafely(std::filesystem::path(QFile::encodeName(name).toStdString()), pdf.toStdString());
  if (!saved)
    ui::ShowMessage(QStringLiteral("ファイルの保存に失敗しました\n") + name + QStringLiteral("\n") +
                        QString::fromStdString(saved.error().text),
                    this);
  else if (!saved->warning.empty())
    ui::ShowMessage(name + QStringLiteral("\n") + QString::fromStdString(saved->warning), this);
}
