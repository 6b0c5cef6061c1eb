/*
 * A modeless tool window whose list is rebuilt from a vector of findings on each ShowFindings
 * call. Each row shows a numbered summary text and a tooltip. The row also stores the message,
 * detail and advice texts in its item data roles, for other code to read. A vertical layout lets
 * the list grow with the window, with Close at the lower right.
 */
#include "dialogs/TFindingsWindow.h"

#include <QVBoxLayout>

#include "platform/Controls.h"
#include "platform/WindowStyle.h"

TFindingsWindow::TFindingsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindingsWindow"));
  setWindowTitle(QStringLiteral("整合性の問題"));
  setFont(ui::WindowFont());
  setModal(false);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(460, 220);

  // A list of the platform's, so that its focus shows as in the main window.
  FindingsList = new ui::TListBox(this);
  FindingsList->setObjectName(QStringLiteral("FindingsList"));
  FindingsList->setWordWrap(true);
  FindingsList->setAlternatingRowColors(true);
  FindingsList->setSelectionMode(QAbstractItemView::SingleSelection);

  CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(FindingsList);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
}

void TFindingsWindow::ShowFindings(const std::vector<check::Finding>& findings) {
  FindingsList->clear();
  // With no findings the list still gets one line, the check's no-violations text, so it is never
  // left empty.
  if (findings.empty()) {
    FindingsList->addItem(QString::fromUtf8(check::kNoViolations));
    return;
  }
  // The pre-increment below numbers the first finding 1, the second 2, and so on.
  int n = 0;
  for (const check::Finding& f : findings) {
    const QString message = QString::fromUtf8(f.message);
    const QString detail = QString::fromUtf8(f.detail);
    const QString advice = QString::fromUtf8(f.advice);
    // Creating the item with the list as its parent appends it to the list in the order of the
    // findings.
    auto* item = new QListWidgetItem(QString::fromUtf8(check::FindingListText(++n, f)), FindingsList);
    item->setData(kMessageRole, message);
    item->setData(kDetailRole, detail);
    item->setData(kAdviceRole, advice);
    item->setToolTip(QString::fromUtf8(check::FindingTip(f)));
  }
}
