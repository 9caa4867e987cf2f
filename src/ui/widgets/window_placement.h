#pragma once

class QWidget;

namespace kelvarin::ui {

// Centres a top-level window, frame included, on its screen. A window
// manager frames a window only when it maps it, so a window that is not yet
// shown is centred by its client area now and again, frame and all, once it
// is first exposed.
void CenterOnScreen(QWidget* window);

// Moves the mouse pointer onto a button, 60 twips right of its centre, from
// where the button really is on the screen. For a window not yet shown
// this happens once it has been exposed and placed. Where the platform
// refuses to move the pointer nothing happens.
void PointAtButton(QWidget* button);

// True once `window` has been exposed and every placement asked for above
// has been carried out (or given up on after a short wait for the window
// manager).
bool IsPlaced(QWidget* window);

}  // namespace kelvarin::ui
