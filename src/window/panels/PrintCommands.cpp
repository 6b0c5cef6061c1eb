// The File menu's paper commands: print the sheet through the desktop's
// print dialog, and write it as an A4 PDF. Both lay out the HTML sheet's
// own content, so paper and export show the same sheet.
#include <QPrinter>
#include <QStatusBar>

#include "app/TForm1.h"
#include "io/HtmlSheet.h"
#include "panels/ExportFile.h"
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
  const QString name = panels::ChooseExportName(*PdfDialog1, CurrentFileName, QStringLiteral(".pdf"));
  if (name.isEmpty()) return;
  const QByteArray pdf = print::SheetPdf(CurrentSheet(*this), Image1->Picture());
  if (panels::WriteExportFile(
          name, pdf.isEmpty() ? Result<std::string>(FileError("PDF を作れませんでした")) : pdf.toStdString(), this))
    StatusBar1->showMessage(QStringLiteral("PDFに書き出しました: ") + name, panels::kExportNoticeMs);
}
