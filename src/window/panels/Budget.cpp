// The budget on the status line: the grand total the game master allows,
// kept in the settings (the character file's format has no place for it),
// and what is left. Going over it is a finding of the live check alone.
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include "app/TForm1.h"

namespace {

const QString kBudgetKey = QStringLiteral("Budget");

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("montegura"),
                   QStringLiteral("montegura"));
}

}  // namespace

void TForm1::ConnectBudget() {
  BudgetEdit->setText(Settings().value(kBudgetKey).toString());
  connect(BudgetEdit, &QLineEdit::textChanged, this, [this] { BudgetEditChange(); });
}

std::optional<double> TForm1::Budget() const {
  return check::ParseBudget(BudgetEdit->text().toStdString()).budget;
}

void TForm1::BudgetEditChange() {
  QSettings settings = Settings();
  settings.setValue(kBudgetKey, BudgetEdit->text().trimmed());
  settings.sync();
  UpdateLiveCheck();
}

// Runs with the live check, which works it out from the same grand total.
void TForm1::ShowRemainder(const check::Remainder& r) {
  RemainingCP->setText(QString::fromUtf8(r.text));
  RemainingCP->setStyleSheet(r.over ? QStringLiteral("QLabel { color: #b00000; font-weight: bold; }") : QString());
}
