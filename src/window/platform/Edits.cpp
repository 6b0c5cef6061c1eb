// TEdit and TMemo: the single-line and multi-line edits.
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/Controls.h"
#include "platform/Text.h"
#include "platform/UserAction.h"

namespace ui {
namespace {

// The window's undo and redo keys.
bool IsWindowHistoryKey(const QKeyEvent* e) {
  const QKeySequence pressed(e->keyCombination());
  return pressed == QKeySequence(Qt::CTRL | Qt::Key_Z) || pressed == QKeySequence(Qt::CTRL | Qt::Key_Y) ||
         pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// Leaves the window's undo keys to the window: a text box that accepted
// the override would run its own undo instead.
bool LeaveHistoryKeyToWindow(QEvent* e) {
  if (e->type() != QEvent::ShortcutOverride || !IsWindowHistoryKey(static_cast<QKeyEvent*>(e))) return false;
  e->ignore();
  return true;
}

}  // namespace

bool IsExitFocusReason(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

// --- TEdit ------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new TSjisValidator(this));
  connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
}

void TEdit::SetSjis(const std::string& bytes) {
  bytes_ = bytes;
  shown_ = FromSjis(bytes);
  setText(shown_);
}

std::string TEdit::Sjis() const {
  const QString current = text();
  if (current == shown_) return bytes_;
  return ToSjisLossy(current);
}

void TEdit::SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); }

bool TEdit::event(QEvent* e) {
  if (LeaveHistoryKeyToWindow(e)) return true;
  return QLineEdit::event(e);
}

void TEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!IsExitFocusReason(e->reason())) return;
  TUserAction action(this, UserActionKind::Exit);
  emit Exit();
}

void TEdit::keyPressEvent(QKeyEvent* e) {
  // A bound spin takes the arrow keys as user steps, read-only or not.
  if (upDown_ && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) &&
      (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    upDown_->Step(e->key() == Qt::Key_Up ? UpDownButton::Up : UpDownButton::Down);
    e->accept();
    return;
  }
  TUserAction action(this, UserActionKind::Typing);
  QLineEdit::keyPressEvent(e);
}

void TEdit::inputMethodEvent(QInputMethodEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  QLineEdit::inputMethodEvent(e);
}

// The context menu's cut, paste and delete run while it is open.
void TEdit::contextMenuEvent(QContextMenuEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  QLineEdit::contextMenuEvent(e);
}

void TEdit::dropEvent(QDropEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  QLineEdit::dropEvent(e);
}

// The middle button pastes the selection on X11.
void TEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::MiddleButton) return QLineEdit::mouseReleaseEvent(e);
  TUserAction action(this, UserActionKind::Typing);
  QLineEdit::mouseReleaseEvent(e);
}

// --- TMemo ------------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // Tab moves the focus on, as in the other controls.
  setTabChangesFocus(true);
}

void TMemo::SetLines(const TStringList& lines) {
  // The same lines, shown and not edited since, stay as they are: the
  // refresh after a read shows each memo twice.
  if (lines == lineBytes_ && toPlainText() == shownText_) return;
  lineBytes_ = lines;
  shownLines_ = FromSjisLines(lines);
  QString text = shownLines_.join(u'\n');
  // A final empty line needs its own break, or it would not come back.
  if (!shownLines_.isEmpty() && shownLines_.last().isEmpty()) text += u'\n';
  shownText_ = text;
  setPlainText(text);
}

TStringList TMemo::Lines() const {
  const QString text = toPlainText();
  TStringList out;
  if (text.isEmpty()) return out;
  QStringList now = text.split(u'\n');
  if (now.last().isEmpty()) now.removeLast();

  // Lines equal to the ones SetLines showed, at the start and at the end,
  // keep their bytes; so does everything when a line is only inserted or
  // deleted. The rest is encoded.
  const auto n = now.size(), m = shownLines_.size();
  qsizetype prefix = 0;
  while (prefix < n && prefix < m && now[prefix] == shownLines_[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < n - prefix && suffix < m - prefix && now[n - 1 - suffix] == shownLines_[m - 1 - suffix]) ++suffix;
  for (qsizetype i = 0; i < n; ++i) {
    if (i < prefix)
      out.Add(lineBytes_[static_cast<int>(i)]);
    else if (i >= n - suffix)
      out.Add(lineBytes_[static_cast<int>(m - (n - i))]);
    else
      out.Add(ToSjisLossy(now[i]));
  }
  return out;
}

bool TMemo::event(QEvent* e) {
  if (LeaveHistoryKeyToWindow(e)) return true;
  return QPlainTextEdit::event(e);
}

void TMemo::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  if (!IsExitFocusReason(e->reason())) return;
  TUserAction action(this, UserActionKind::Exit);
  emit Exit();
}

void TMemo::contextMenuEvent(QContextMenuEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  QPlainTextEdit::contextMenuEvent(e);
}

void TMemo::dropEvent(QDropEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  QPlainTextEdit::dropEvent(e);
}

void TMemo::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::MiddleButton) return QPlainTextEdit::mouseReleaseEvent(e);
  TUserAction action(this, UserActionKind::Typing);
  QPlainTextEdit::mouseReleaseEvent(e);
}

void TMemo::keyPressEvent(QKeyEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  if (!e->text().isEmpty() && !IsSjisInput(e->text())) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TMemo::inputMethodEvent(QInputMethodEvent* e) {
  TUserAction action(this, UserActionKind::Typing);
  if (!e->commitString().isEmpty() && !IsSjisInput(e->commitString())) {
    // Keep the composition going, drop the refused commit.
    QInputMethodEvent withoutCommit(e->preeditString(), e->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    e->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  if (source->hasText() && !IsSjisInput(source->text())) return false;
  return QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  // A paste or drop is refused as a whole, as a line edit's validator does.
  if (source->hasText() && !IsSjisInput(source->text())) return;
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace ui
