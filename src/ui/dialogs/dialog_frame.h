#pragma once

#include <QDialog>

#include "layouts/window_layout.h"

namespace kelvarin::ui {

// A secondary window's frame from its table: fixed size in twips, no minimise
// or maximise button, not in the task bar, the main window's icon.
// `extraHeight` (twips) makes room for a menu bar inside the client area.
void SetUpFixedDialog(QDialog* dialog, const layouts::Window& layout, int extraHeight = 0);

}  // namespace kelvarin::ui
