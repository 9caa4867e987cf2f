#pragma once

class QWidget;

namespace kelvarin::ui {

// Centres a top-level window on its screen.
void CenterOnScreen(QWidget* window);

// Moves the mouse pointer onto a button of a window; `offset` (twips) is
// kMenuBarOffset or kNoMenuOffset. Where the platform refuses to move the
// pointer nothing happens.
void PointAtButton(QWidget* window, QWidget* button, int offset);

}  // namespace kelvarin::ui
