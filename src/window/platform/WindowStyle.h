// Look shared by every window of the editor: the font and the placement.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace ui {

// The layout's proportional Japanese gothic at 12 pixels, with fallbacks
// for machines without IPAPGothic.
QFont WindowFont();

// The colour disadvantages are drawn in (trait list and grid): a dark
// plum, apart from the text colour and from the warning red.
QColor DisadvantageColour();

// Moves a top-level window so that it stands in the middle of its screen.
void CenterOnScreen(QWidget* window);

}  // namespace ui
