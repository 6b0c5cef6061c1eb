// The menu commands around the sheet: the consistency check, the portrait
// picture, the manual and the version window.
#include <QFileInfo>

#include "app/TForm1.h"
#include "check/CheckConsistency.h"
#include "dialogs/TAboutBox.h"
#include "model/NumberText.h"
#include "platform/Documents.h"
#include "platform/Messages.h"

// Each finding in its own message box, or the closing message.
void TForm1::N1Click() {
  const std::optional<double> grandTotal = numtext::ParseFloat(Edit54->Ascii());
  if (!grandTotal) {
    ui::ShowMessageUtf8(numtext::NotANumberMessage(Edit54->Ascii()), this);
    return;
  }
  const std::vector<std::string> findings = CheckConsistency(*Wrestler, TechniqueCatalog, *grandTotal);
  for (const std::string& finding : findings) ui::ShowMessageUtf8(finding, this);
  if (findings.empty()) ui::ShowMessageUtf8(check::kNoViolations, this);
}

// The picture loads while the window goes on (panels/PictureLoading.cpp);
// one that cannot be read leaves the portrait as it was.
void TForm1::I1Click() {
  if (!OpenPictureDialog1->Execute()) return;
  Image1->StartPictureLoad(OpenPictureDialog1->FileName());
}

// The manual opens in the desktop's program for HTML. It is looked for as
// the catalogs are; without it there is nothing to open, and the user is
// told so rather than left wondering.
void TForm1::Contents1Click() {
  FindHelpViewer();
  if (HelpDocumentPath.isEmpty()) {
    ui::ShowMessage(QStringLiteral("ヘルプ文書 manual.html が見つかりません"), this);
    return;
  }
  if (!ui::OpenDocument(QFileInfo(HelpDocumentPath).absoluteFilePath()))
    ui::ShowMessage(QStringLiteral("ヘルプ文書を開くプログラムが見つかりません"), this);
}

void TForm1::About1Click() { AboutBox()->exec(); }
