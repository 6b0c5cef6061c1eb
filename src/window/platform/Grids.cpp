// TStringGrid and TListBox: item views holding code page 932 texts.
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/Controls.h"
#include "platform/Text.h"
#include "platform/ToolTips.h"
#include "platform/UserAction.h"

namespace ui {
namespace {

constexpr int kBytesRole = Qt::UserRole;
constexpr int kDimmedRole = Qt::UserRole + 1;
constexpr int kFocusFrameWidth = 2;

std::string BytesOf(const QTableWidgetItem* item) {
  if (!item) return {};
  const QByteArray bytes = item->data(kBytesRole).toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray ToByteArray(const std::string& bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The keyboard's place: a frame inside the viewport of a focused view.
void PaintFocusFrame(QAbstractItemView* view) {
  if (!view->hasFocus()) return;
  QPainter painter(view->viewport());
  QPen pen(view->palette().color(QPalette::Active, QPalette::Highlight));
  pen.setWidth(kFocusFrameWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRect r = view->viewport()->rect();
  painter.drawRect(r.adjusted(kFocusFrameWidth / 2, kFocusFrameWidth / 2, -(kFocusFrameWidth + 1) / 2,
                              -(kFocusFrameWidth + 1) / 2));
}

}  // namespace

// --- TStringGrid -----------------------------------------------------------
//
// The fixed heading row is the horizontal header (grey, never selected,
// always on top); table row r is grid row r + fixedRows_.

TStringGrid::TStringGrid(int columns, int rows, int fixedRows, QWidget* parent)
    : QTableWidget(parent), fixedRows_(std::clamp(fixedRows, 0, std::min(1, std::max(rows, 0)))) {
  setColumnCount(std::max(columns, 0));
  setRowCount(std::max(rows, 0) - fixedRows_);
  verticalHeader()->hide();
  QHeaderView* heading = horizontalHeader();
  heading->setVisible(fixedRows_ > 0);
  heading->setSectionsClickable(false);
  heading->setSectionsMovable(false);
  heading->setHighlightSections(false);
  heading->setStretchLastSection(false);
  heading->setSectionResizeMode(QHeaderView::Fixed);
  heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The heading row is as high as a data row (16 px); the styles' default
  // section padding would clip the top of its text.
  heading->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 2px; border: 0px;"
                                        " border-right: 1px solid palette(mid);"
                                        " border-bottom: 1px solid palette(mid);"
                                        " background: palette(button); }"));
  if (fixedRows_ > 0)
    for (int c = 0; c < columnCount(); ++c) setHorizontalHeaderItem(c, new QTableWidgetItem());

  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setShowGrid(true);
  setTabKeyNavigation(false);  // Tab leaves the grid
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);

  // The first data row is current from the start, as the classic grid's.
  if (rowCount() > 0 && columnCount() > 0) setCurrentCell(0, 0);

  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (row >= 0 && row != previousRow) emit Click();
  });
  // A click on the row that was already current; a click that moved the
  // current row has fired through currentCellChanged during the press.
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row == rowAtPress_) emit Click();
  });
}

void TStringGrid::SetColWidths(const std::vector<int>& widths) {
  for (int c = 0; c < columnCount() && c < static_cast<int>(widths.size()); ++c) setColumnWidth(c, widths[c]);
}

void TStringGrid::SetRowHeight(int pixels) {
  QHeaderView* rowsHeader = verticalHeader();
  rowsHeader->setMinimumSectionSize(std::min(pixels, rowsHeader->minimumSectionSize()));
  rowsHeader->setDefaultSectionSize(pixels);
  rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
  if (fixedRows_ > 0) horizontalHeader()->setFixedHeight(pixels);
}

const QTableWidgetItem* TStringGrid::CellItem(int column, int row) const {
  if (column < 0 || column >= columnCount() || row < 0 || row >= RowCount()) return nullptr;
  return row < fixedRows_ ? horizontalHeaderItem(column) : item(row - fixedRows_, column);
}

QTableWidgetItem* TStringGrid::CellItem(int column, int row, bool create) {
  auto* found = const_cast<QTableWidgetItem*>(std::as_const(*this).CellItem(column, row));
  if (found || !create || column < 0 || column >= columnCount() || row < 0 || row >= RowCount()) return found;
  auto* made = new QTableWidgetItem();
  if (row < fixedRows_) {
    setHorizontalHeaderItem(column, made);
  } else {
    made->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row - fixedRows_, column, made);
  }
  return made;
}

std::string TStringGrid::Cell(int column, int row) const { return BytesOf(CellItem(column, row)); }

void TStringGrid::SetCell(int column, int row, const std::string& bytes) {
  QTableWidgetItem* cell = CellItem(column, row, true);
  if (!cell) return;
  cell->setData(kBytesRole, ToByteArray(bytes));
  cell->setText(FromSjis(bytes));
}

void TStringGrid::SetRowColour(int row, const QColor& colour) {
  if (row < fixedRows_ || row >= RowCount()) return;
  for (int c = 0; c < columnCount(); ++c)
    if (QTableWidgetItem* cell = CellItem(c, row, true))
      cell->setData(Qt::ForegroundRole, colour.isValid() ? QVariant(colour) : QVariant());
}

void TStringGrid::ClearCells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* cell = item(r, c)) {
        cell->setData(kBytesRole, QByteArray());
        cell->setText(QString());
      }
}

int TStringGrid::Row() const {
  const int row = currentRow();
  return row < 0 ? -1 : row + fixedRows_;
}

// A row outside the data rows is ignored (the classic grid raised an
// error here).
void TStringGrid::SetRow(int row) {
  if (row == Row() || row < fixedRows_ || row >= RowCount()) return;
  setCurrentCell(row - fixedRows_, std::max(currentColumn(), 0));
}

void TStringGrid::paintEvent(QPaintEvent* e) {
  QTableWidget::paintEvent(e);
  PaintFocusFrame(this);
}

void TStringGrid::focusInEvent(QFocusEvent* e) {
  QTableWidget::focusInEvent(e);
  viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* e) {
  QTableWidget::focusOutEvent(e);
  viewport()->update();
  if (!IsExitFocusReason(e->reason())) return;
  TUserAction action(this, UserActionKind::Exit);
  emit Exit();
}

// A press moves the current row (Click through currentCellChanged), a
// release on the current row clicks it (cellClicked), keys move the row.
void TStringGrid::mousePressEvent(QMouseEvent* e) {
  TUserAction action(this, UserActionKind::Command);
  rowAtPress_ = currentRow();
  QTableWidget::mousePressEvent(e);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e) {
  TUserAction action(this, UserActionKind::Command);
  QTableWidget::mouseReleaseEvent(e);
}

void TStringGrid::SetAdjusters(TUpDown* first, TUpDown* second) {
  adjusters_[0] = first;
  adjusters_[1] = second;
}

// `+` and `-` (main keys or keypad, whatever Shift it takes to type them)
// step an adjuster before the grid's own key handling sees them, so they
// never start the grid's search by typing; the step is the spin's own.
void TStringGrid::keyPressEvent(QKeyEvent* e) {
  const bool plus = e->key() == Qt::Key_Plus, minus = e->key() == Qt::Key_Minus;
  const Qt::KeyboardModifiers others = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if ((plus || minus) && (others == Qt::NoModifier || others == Qt::ControlModifier)) {
    if (TUpDown* spin = adjusters_[others == Qt::ControlModifier ? 1 : 0]) {
      spin->Step(plus ? UpDownButton::Up : UpDownButton::Down);
      e->accept();
      return;
    }
  }
  TUserAction action(this, UserActionKind::Command);
  QTableWidget::keyPressEvent(e);
}

bool TStringGrid::viewportEvent(QEvent* e) {
  if (ShowItemTip(this, e, [this](const QModelIndex& index) { return ItemTip(this, index, QString()); })) return true;
  return QTableWidget::viewportEvent(e);
}

// --- TListBox ----------------------------------------------------------------

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setTextElideMode(Qt::ElideNone);  // a line wider than the list is clipped, as in a grid
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    TUserAction action(this, UserActionKind::Command);
    emit DblClick();
  });
}

void TListBox::SetItems(const TStringList& items) {
  clear();
  for (const auto& bytes : items) {
    auto* line = new QListWidgetItem(FromSjis(bytes));
    line->setData(kBytesRole, ToByteArray(bytes));
    addItem(line);
  }
}

std::string TListBox::ItemText(int index) const {
  const QListWidgetItem* line = item(index);
  if (!line) return {};
  const QByteArray bytes = line->data(kBytesRole).toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int TListBox::ItemIndex() const {
  const QListWidgetItem* current = currentItem();
  return current && current->isSelected() ? currentRow() : -1;
}

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
}

void TListBox::SetLineDimmed(int index, bool dimmed) {
  QListWidgetItem* line = item(index);
  if (!line) return;
  line->setData(kDimmedRole, dimmed);
  if (dimmed)
    line->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
  else
    line->setData(Qt::ForegroundRole, QVariant());
}

void TListBox::SetLineColour(int index, const QColor& colour) {
  QListWidgetItem* line = item(index);
  if (!line) return;
  line->setData(Qt::ForegroundRole, colour.isValid() ? QVariant(colour) : QVariant());
}

bool TListBox::LineDimmed(int index) const {
  const QListWidgetItem* line = item(index);
  return line && line->data(kDimmedRole).toBool();
}

void TListBox::SetLineTips(std::function<QString(int index)> describe) { describe_ = std::move(describe); }

QString TListBox::LineTip(int index) const {
  const QModelIndex line = model()->index(index, 0);
  if (!line.isValid()) return {};
  return ItemTip(this, line, describe_ ? describe_(index) : QString());
}

// Enter on the selected line is the keyboard's double click; Shift+F1
// tells about the current line.
void TListBox::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ItemIndex() >= 0) {
    e->accept();
    TUserAction action(this, UserActionKind::Command);
    emit DblClick();
    return;
  }
  if (e->matches(QKeySequence::WhatsThis) && currentRow() >= 0) {
    ShowWhatsThisAt(viewport(), visualItemRect(currentItem()), LineTip(currentRow()));
    e->accept();
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TListBox::paintEvent(QPaintEvent* e) {
  QListWidget::paintEvent(e);
  PaintFocusFrame(this);
}

void TListBox::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  viewport()->update();
}

void TListBox::focusOutEvent(QFocusEvent* e) {
  QListWidget::focusOutEvent(e);
  viewport()->update();
}

bool TListBox::viewportEvent(QEvent* e) {
  if (ShowItemTip(this, e, [this](const QModelIndex& index) { return LineTip(index.row()); })) return true;
  return QListWidget::viewportEvent(e);
}

}  // namespace ui
