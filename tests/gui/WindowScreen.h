// Everything the main window shows, as one comparable value.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QString>

#include "app/TForm1.h"
#include "platform/Text.h"

namespace guitest {

// Every edit, memo, grid cell, drop-down, check box, the radio group, the
// damage label and the portrait's pixels.
inline QMap<QString, QString> WindowScreen(TForm1& form) {
  QMap<QString, QString> s;
  for (auto* e : form.findChildren<QLineEdit*>()) s[e->objectName()] = e->text();
  for (auto* m : form.findChildren<QPlainTextEdit*>()) s[m->objectName()] = m->toPlainText();
  for (auto* c : form.findChildren<QComboBox*>()) s[c->objectName()] = QString::number(c->currentIndex());
  for (auto* b : form.findChildren<ui::TCheckBox*>()) s[b->objectName()] = b->isChecked() ? "1" : "0";
  for (auto* g : form.findChildren<ui::TStringGrid*>())
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c)
        s[g->objectName() + QString(":%1,%2").arg(c).arg(r)] = ui::FromSjis(g->Cell(c, r));
  s["RadioGroup1"] = QString::number(form.RadioGroup1->ItemIndex());
  s["Label17"] = form.Label17->text();
  const QImage& picture = form.Image1->Picture();
  s["Image1"] = QString::number(qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
  return s;
}

}  // namespace guitest
