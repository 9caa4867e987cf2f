#pragma once

#include <QIcon>

namespace kelvarin::ui {

// The program's icon; the other windows take theirs from the main window.
QIcon ProgramIcon();

// The Properties dialog's own icon.
QIcon PropertiesIcon();

}  // namespace kelvarin::ui
