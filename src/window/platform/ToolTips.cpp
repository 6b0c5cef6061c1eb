/*
 * Works out tooltip and what's-this text at the moment it is asked for, so it matches the present
 * state. SetToolTipSource installs an event filter, owned by the widget, that calls the source
 * function on each ToolTip, QueryWhatsThis and WhatsThis event and on the what's-this key. For
 * item views, ShowItemTip is called from a viewport event handler. It finds the item under the
 * event position and asks a callback for its text. The callback can use ItemTip, which adds the
 * item's whole text when ItemTextFits finds it cut off. An empty text always means nothing is
 * shown.
 */
#include "platform/ToolTips.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>
#include <QWhatsThis>
#include <QWidget>

namespace ui {
namespace {

// Holds the source and calls it again on every event instead of keeping a copy of the text, so the
// text shown is never stale.
class TToolTipFilter : public QObject {
 public:
  // The widget becomes the QObject parent. parent() then gives back the watched widget, and the
  // filter is destroyed together with it.
  TToolTipFilter(QWidget* widget, std::function<QString()> source) : QObject(widget), source_(std::move(source)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The static_cast is valid because the constructor only accepts a QWidget as the parent.
    auto* widget = static_cast<QWidget*>(parent());
    // Events for any other object pass through without change.
    if (watched != widget) return false;
    switch (e->type()) {
      case QEvent::ToolTip: {
        const QString text = source_();
        // An empty text also hides a tooltip still showing from an earlier event, so no
        // out-of-date text stays on screen.
        if (text.isEmpty()) {
          QToolTip::hideText();
        } else {
          // Passing widget->rect() keeps the tip up only while the mouse stays over the widget.
          QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, widget, widget->rect());
        }
        // Returning true on both branches keeps the widget's own default tooltip handling from
        // running after this one.
        return true;
      }
      case QEvent::QueryWhatsThis:
        // Accepting QueryWhatsThis tells Qt that the widget has help. What's-this mode then offers
        // it only when the source gives text.
        e->setAccepted(!source_().isEmpty());
        return true;
      case QEvent::WhatsThis: {
        const QString text = source_();
        if (!text.isEmpty()) QWhatsThis::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, widget);
        return true;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        // A key event has no mouse position, so the help is placed at the centre of the whole
        // widget. Every other key returns false and still reaches the widget.
        if (key->matches(QKeySequence::WhatsThis)) {
          ShowWhatsThisAt(widget, widget->rect(), source_());
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  std::function<QString()> source_;
};

}  // namespace

// The filter is parented to the widget, so nothing deletes it by hand. A second call adds a second
// filter; Qt runs the newest filter first, and it consumes the event.
void SetToolTipSource(QWidget* widget, std::function<QString()> source) {
  widget->installEventFilter(new TToolTipFilter(widget, std::move(source)));
}

// Empty text counts as fitting, so ItemTip adds nothing for an empty cell.
bool ItemTextFits(const QAbstractItemView* view, const QModelIndex& index) {
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return true;
  // QStyledItemDelegate draws the text this far inside the cell (a table
  // cell's rectangle already leaves out its grid line).
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  // Only the part of the cell inside the viewport counts. Text cut off by the scrolled-away edge
  // of the view therefore also gets a tip.
  const QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
  // A font that the model gives through FontRole, such as a bold line, is measured instead of the
  // view's font.
  const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
  // Example: if the style's margin metric is 2, then margin is 3, and a 100-pixel visible cell
  // fits text up to 94 pixels wide.
  return QFontMetrics(font).horizontalAdvance(text) <= shown.width() - 2 * margin;
}

// Example: a cut-off "Long name" with described "Costs 5" gives "Long name\nCosts 5". Text that
// fits, with an empty described, gives an empty tip, so nothing is shown.
QString ItemTip(const QAbstractItemView* view, const QModelIndex& index, const QString& described) {
  QString tip = ItemTextFits(view, index) ? QString() : index.data(Qt::DisplayRole).toString();
  // The newline is added only when both parts are present, so neither a leading nor a trailing
  // blank line appears.
  if (!described.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + described;
  return tip;
}

// The event must be one that the viewport received, because indexAt takes viewport coordinates.
// The function returns true for all three event types even when nothing is shown, so the caller
// can stop default handling.
bool ShowItemTip(QAbstractItemView* view, QEvent* e, const std::function<QString(const QModelIndex&)>& tip) {
  const QEvent::Type type = e->type();
  if (type != QEvent::ToolTip && type != QEvent::WhatsThis && type != QEvent::QueryWhatsThis) return false;
  auto* help = static_cast<QHelpEvent*>(e);
  const QModelIndex index = view->indexAt(help->pos());
  // A position over empty space gives an invalid index, and the callback is then never called.
  const QString text = index.isValid() ? tip(index) : QString();
  if (type == QEvent::QueryWhatsThis) {
    e->setAccepted(!text.isEmpty());
  } else if (type == QEvent::WhatsThis) {
    if (!text.isEmpty()) QWhatsThis::showText(help->globalPos(), text, view->viewport());
  } else if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    // The item's rectangle keeps the tip up only while the mouse stays on that item; moving onto
    // another item raises a new ToolTip event.
    QToolTip::showText(help->globalPos(), text, view->viewport(), view->visualRect(index));
  }
  return true;
}

// rect is in the widget's own coordinates; its centre is mapped to global coordinates for
// QWhatsThis. Empty text shows nothing.
void ShowWhatsThisAt(QWidget* widget, const QRect& rect, const QString& text) {
  if (!text.isEmpty()) QWhatsThis::showText(widget->mapToGlobal(rect.center()), text, widget);
}

}  // namespace ui
