// TUpDown: an up/down arrow pair bound to an edit, stepping by user presses
// only, never taking the focus.
#include <QApplication>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/Controls.h"
#include "platform/UserAction.h"

namespace ui {
namespace {

// Holding a button steps once on press, again 400 ms later, and then every 100 ms.
constexpr int kFirstRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

}  // namespace

// NoFocus leaves the keyboard focus in the associated edit while the arrows are clicked. The timer
// repeats, and RepeatStep shortens its interval after the first timeout.
TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  repeat_.setSingleShot(false);
  connect(&repeat_, &QTimer::timeout, this, &TUpDown::RepeatStep);
}

// The link goes both ways through edit_->upDown_. The old edit's back-pointer is cleared only if
// it still names this control. The new edit shows the current position at once.
void TUpDown::SetAssociate(TEdit* edit) {
  if (edit_ && edit_->upDown_ == this) edit_->upDown_ = nullptr;
  edit_ = edit;
  if (edit_) {
    edit_->upDown_ = this;
    ShowPosition();
  }
}

// The range is stored without touching position_ or the edit text. A position outside the range is
// kept, and clamped only when stepping.
void TUpDown::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
}

void TUpDown::SetPosition(int position) {
  position_ = position;
  ShowPosition();
}

// A position outside the range (a record value from a file) steps from the
// nearest limit: at 150 with the range 0..100, down gives 99, up nothing.
void TUpDown::Step(UpDownButton button) {
  if (!isEnabled()) return;
  const int from = std::max(min_, std::min(max_, position_));
  const int to = button == UpDownButton::Up ? from + 1 : from - 1;
  // At a limit nothing happens. For example, at 100 with range 0..100, Up gives 101 and returns
  // with no action and no Click.
  if (to < min_ || to > max_) return;
  // The action is opened before the position changes and Click is emitted, so Click handlers run
  // inside it and Ended fires after they return.
  TUserAction action(this, UserActionKind::Command);
  position_ = to;
  ShowPosition();
  emit Click(button);
}

// Together with the Fixed size policy, the control keeps this 16×22 size in layouts.
QSize TUpDown::sizeHint() const { return QSize(16, 22); }

void TUpDown::ShowPosition() {
  if (edit_) edit_->setText(QString::number(position_));
}

void TUpDown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The upper half gets height()/2 rounded down: 22 gives 11 and 11, and 21 gives 10 and 11. This
  // matches the hit test in mousePressEvent.
  const int upperHeight = height() / 2;
  const QRect halves[2] = {QRect(0, 0, width(), upperHeight), QRect(0, upperHeight, width(), height() - upperHeight)};
  for (int i = 0; i < 2; ++i) {
    // pressed_ is 1 for the upper half, -1 for the lower half and 0 when nothing is held.
    const bool sunken = pressed_ == (i == 0 ? 1 : -1);
    QStyleOptionButton bevel;
    bevel.initFrom(this);
    bevel.rect = halves[i];
    bevel.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    // Clearing HasFocus keeps the style from drawing a focus frame on the bevels.
    bevel.state &= ~QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &bevel, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = halves[i].adjusted(3, 2, -3, -2);
    // The arrow moves one pixel down and right on a sunken half so the button looks pushed in.
    if (sunken) arrow.rect.translate(1, 1);
    style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                           this);
  }
}

void TUpDown::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) {
    e->ignore();
    return;
  }
  e->accept();
  // With height 22, y 10 hits Up and y 11 hits Down.
  const bool upper = e->position().y() < height() / 2;
  pressed_ = upper ? 1 : -1;
  update();
  // The timer starts before Step. If Step's handler opens a modal box, the next timeout then
  // reaches RepeatStep, which sees the box and stops.
  repeat_.start(kFirstRepeatDelayMs);
  Step(upper ? UpDownButton::Up : UpDownButton::Down);
}

void TUpDown::mouseReleaseEvent(QMouseEvent* e) {
  // A left release always ends the repeat and clears the pressed half, whichever half was held.
  if (e->button() == Qt::LeftButton) StopRepeat();
  e->accept();
}

void TUpDown::RepeatStep() {
  // A handler that opened a modal box took the mouse away: stop, or the
  // spin would keep stepping behind the box.
  QWidget* modal = QApplication::activeModalWidget();
  // Besides a modal box, the repeat also ends when the press has ended, the control is disabled,
  // or it is hidden.
  if (pressed_ == 0 || !isEnabled() || !isVisible() || (modal && modal != window() && !modal->isAncestorOf(this))) {
    StopRepeat();
    return;
  }
  // After the first timeout the interval drops to 100 ms. The next press calls start(400), which
  // sets it back.
  repeat_.setInterval(kRepeatIntervalMs);
  Step(pressed_ > 0 ? UpDownButton::Up : UpDownButton::Down);
}

void TUpDown::StopRepeat() {
  repeat_.stop();
  // The widget is repainted only when a half was drawn pressed.
  if (pressed_ != 0) {
    pressed_ = 0;
    update();
  }
}

void TUpDown::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    // Disabling during a hold stops the repeat. Either change repaints, so the arrows show the
    // enabled or disabled look.
    if (!isEnabled()) StopRepeat();
    update();
  }
  QWidget::changeEvent(e);
}

void TUpDown::hideEvent(QHideEvent* e) {
  // Hiding ends a hold, so no steps land on an invisible control and the control shows no sunken
  // half when it appears again.
  StopRepeat();
  QWidget::hideEvent(e);
}

}  // namespace ui
