#pragma once

#include <QString>
#include <functional>
#include <span>

#include "layouts/window_layout.h"

class QMenuBar;
class QWidget;

namespace kelvarin::ui {

// The object name of a table's control: its name, and for a control array
// its index after an underscore ("lblValue_3").
QString ObjectName(const layouts::Control& control);
QString LayoutText(std::string_view text);

// Makes a grid over the window's own data; null leaves the control out.
using GridMaker = std::function<QWidget*(QWidget* parent)>;

// Creates a window's controls from its table on `client`, in the table's
// order (which is the Tab order), each named and placed as there. Grids come
// from `makeGrid`; file lists are never shown and are left out. `shiftDown`
// (twips) moves every control below a menu bar that takes room in the client
// area.
void BuildControls(QWidget* client, const layouts::Window& window, const GridMaker& makeGrid = {}, int shiftDown = 0);

// Adds the table's menus to `bar`, every item named as there; choosing an
// item runs `run` with its command.
void BuildMenus(QMenuBar* bar, std::span<const layouts::Menu> menus, const std::function<void(layouts::Command)>& run);

}  // namespace kelvarin::ui
