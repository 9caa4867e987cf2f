#pragma once

#include <QDialog>

#include "layouts/window_layout.h"

namespace kelvarin::ui {

// The secondary windows' frame: fixed size in twips, no minimise or maximise
// button, not in the task bar, the main window's icon.
void SetUpFixedDialog(QDialog* dialog, const char* objectName, const QString& caption, int widthTwips, int heightTwips);
// The same from a window's table; `extraHeight` (twips) makes room for a menu
// bar inside the client area.
void SetUpFixedDialog(QDialog* dialog, const layouts::Window& layout, int extraHeight = 0);

}  // namespace kelvarin::ui
