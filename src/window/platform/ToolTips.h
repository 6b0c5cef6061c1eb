// Tooltips worked out when they are asked for, so they always tell the
// present state: on mouse hover (QEvent::ToolTip), in what's-this mode
// (QEvent::WhatsThis) and with Shift+F1 on the focused control.
//
// Item views (TStringGrid, TListBox) add the whole text of a cell or line
// that does not fit its column, so nothing cut off stays unreadable.
#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QEvent;
class QRect;
class QHelpEvent;
class QModelIndex;
class QWidget;

namespace ui {

// The widget's tooltip and what's-this text come from `source` each time;
// an empty text shows nothing.
void SetToolTipSource(QWidget* widget, std::function<QString()> source);

// True when the item's text fits the width its cell shows of it (the cell
// within the view's visible area, less the item delegate's text margins),
// in the view's font.
bool ItemTextFits(const QAbstractItemView* view, const QModelIndex& index);

// The tip of an item: its whole text when it does not fit, then `described`.
QString ItemTip(const QAbstractItemView* view, const QModelIndex& index, const QString& described);

// Handles a ToolTip, WhatsThis or QueryWhatsThis event of an item view's
// viewport by showing `tip` for the item at the event's position. Returns
// whether the event was one of those.
bool ShowItemTip(QAbstractItemView* view, QEvent* e, const std::function<QString(const QModelIndex&)>& tip);

// Shows `text` for Shift+F1 at the centre of `rect` of `widget`, as
// what's-this mode would.
void ShowWhatsThisAt(QWidget* widget, const QRect& rect, const QString& text);

}  // namespace ui
