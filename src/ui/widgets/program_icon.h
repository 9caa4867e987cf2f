#pragma once

#include <QIcon>

namespace kelvarin::ui {

// The program's icon, from the icon theme when it is installed there; the
// other windows take theirs from the main window.
QIcon ProgramIcon();

// The Properties dialog's own icon.
QIcon PropertiesIcon();

}  // namespace kelvarin::ui
