/*
 * Describes the change report's window as compile-time data from which a front-end builds its
 * controls and menu. The window record holds spans over the control and menu arrays, and the menu
 * a span over its items, so an array must be declared before what refers to it and must outlive
 * it. Reordering the controls changes the Tab order too.
 */
#pragma once

#include <array>

#include "layouts/window_layout.h"

namespace kelvarin::layouts {

// Grid1 lies inside the Image1 frame, 45 twips in from its left edge and ending at 8460 against
// 8475, so move or resize the two together.
inline constexpr std::array kForm2Controls{
    Place(ControlKind::Strip, "Label1", {0, 0, 10000, 40}),
    FittedLabel("Label2", 600, 240, "File Name").centred(),
    FittedLabel("Label3", 3780, 240, "Size").centred(),
    FittedLabel("Label4", 4560, 240, "Date").centred(),
    FittedLabel("Label5", 5760, 240, "Time"),
    FittedLabel("Label6", 6960, 240, "Status"),
    Place(ControlKind::Strip, "Image1", {120, 480, 8355, 2395}),
    Place(ControlKind::Grid, "Grid1", {165, 510, 8295, 2335}).inFont(kGridFont),
    Place(ControlKind::Button, "Command1", {3720, 3120, 1215, 375}, "OK").flagged(kDefaultButton),
};

inline constexpr std::array kForm2ActionItems{
    Item("mnuActionItem0", "&Copy", Command::Copy, Shortcut::CtrlInsert),
    Item("mnuActionItem1", "&Print", Command::Print, Shortcut::CtrlP),
    // A menu item, so that the report's controls stay as they are placed.
    Separator("mnuActionAcceptSeparator"),
    Item("mnuActionAcceptSelected", "&Accept Selected", Command::AcceptSelected),
};

inline constexpr std::array kForm2Menus{Menu{"mnuAction", "&Action", kForm2ActionItems}};

// The change report, centred, modal, its icon the main window's.
inline constexpr Window kForm2{.name = "Form2",
                               .caption = "Kelvarin",
                               .width = 8610,
                               .height = 3705,
                               .frame = Frame::FixedDialog,
                               .font = kWindowFont,
                               .controls = kForm2Controls,
                               .menus = kForm2Menus};

}  // namespace kelvarin::layouts
