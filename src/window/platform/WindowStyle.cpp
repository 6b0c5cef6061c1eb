/*
 * Supplies the font, the disadvantage colour and the centring used by the editor's windows.
 */
#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace ui {

QFont WindowFont() {
  QFont font;
  // Qt tries the families in order and uses the first one installed. The SansSerif hint applies
  // when none of them is installed.
  font.setFamilies(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                               QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                               QStringLiteral("TakaoPGothic")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

void CenterOnScreen(QWidget* window) {
  // A window not yet placed on a screen falls back to the primary screen. With no screen at all,
  // the window stays where it is.
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  // The frame is centred on the available area, which leaves out panels and docks.
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

QColor DisadvantageColour() { return QColor(0x8a, 0x2b, 0x8f); }

}  // namespace ui
