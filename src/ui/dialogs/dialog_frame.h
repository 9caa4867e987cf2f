#pragma once

#include <QDialog>

namespace kelvarin::ui {

// The secondary windows' frame: fixed size in twips, no minimise or maximise
// button, not in the task bar, the main window's icon.
void SetUpFixedDialog(QDialog* dialog, const char* objectName, const QString& caption, int widthTwips, int heightTwips);

}  // namespace kelvarin::ui
