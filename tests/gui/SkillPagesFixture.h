// Acting on the skill and technique pages as a user: bring a page to the
// front, press spin arrows, click grid rows, double-click list lines and
// pick a technique category from the drop-down.
#pragma once

#include <QAbstractItemView>
#include <QTabWidget>

#include "FormFixture.h"
#include "platform/Text.h"

namespace guitest {

class SkillPagesFixture : public FormFixture {
 protected:
  // Every tab widget between `page` and the window shows the way to it.
  void ShowPage(QWidget* page) {
    for (QWidget* w = page; w && w != form.get(); w = w->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        tabs->setCurrentWidget(w);
    ASSERT_TRUE(page->isVisible());
  }

  static void Press(ui::TUpDown* spin, ui::UpDownButton b, int times = 1) {
    const QPoint at(spin->width() / 2, b == ui::UpDownButton::Up ? 3 : spin->height() - 3);
    for (int i = 0; i < times; ++i) {
      QTest::mousePress(spin, Qt::LeftButton, {}, at);
      QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
    }
  }
  static void Up(ui::TUpDown* spin, int times = 1) { Press(spin, ui::UpDownButton::Up, times); }
  static void Down(ui::TUpDown* spin, int times = 1) { Press(spin, ui::UpDownButton::Down, times); }

  // A click on the name cell of grid row `row` (the heading row counted).
  static void ClickRow(ui::TStringGrid* grid, int row) {
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }

  // The line of `list` reading `utf8`, double-clicked.
  static void DoubleClickLine(ui::TListBox* list, const char* utf8) {
    const QString text = QString::fromUtf8(utf8);
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text() != text) continue;
      list->scrollToItem(list->item(i));
      const QPoint at = list->visualItemRect(list->item(i)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << "no line " << utf8;
  }

  // Chooses drop-down item `position` with the keyboard, as a user does.
  static void ChooseItem(ui::TComboBox* combo, int position) {
    combo->setFocus(Qt::OtherFocusReason);
    while (combo->currentIndex() < position) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > position) QTest::keyClick(combo, Qt::Key_Up);
  }

  // Grid cell text (UTF-8 for readable failures).
  static std::string CellText(ui::TStringGrid* grid, int column, int row) {
    return ui::FromSjis(grid->Cell(column, row)).toStdString();
  }

  // A learned technique put into the record, as a file would hold it.
  void Learned(int category, const char* name, const char* required, const char* prerequisites = "") {
    form->Wrestler->Techniques[category].Append(
        {Cp932(name), "0.5", "0", "1", "0", Cp932("胸"), Cp932(prerequisites), required});
  }
};

}  // namespace guitest
