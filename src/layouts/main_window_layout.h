/*
 * Describes the main window as compile-time data: its controls, two menus and the record that ties
 * them together through spans. A front-end reads the record, creates the controls in array order
 * and wires the menu items by their Command value, so behaviour hangs on that value and not on the
 * caption. Some state appears twice, on a button and on its menu item, and has to agree in both.
 */
#pragma once

#include <array>

#include "layouts/window_layout.h"

namespace kelvarin::layouts {

namespace detail {

inline constexpr Colour kOptionBlue = Rgb(0x00, 0x00, 0xFF);
// Shared by the two options and the summary between them, so a change of size here alters all
// three on that line.
inline constexpr Font kOptionFont = FontOf("Arial", 9.75);

}  // namespace detail

// File1 stays out of sight only because its top, 6840, lies below the window's height of 6105; a
// taller window could bring it into view. Option1 alone carries kChecked, so the window opens with
// it selected.
inline constexpr std::array kForm1Controls{
    Place(ControlKind::Strip, "Label1", {0, 0, 8000, 40}),
    FittedLabel("Label2", 600, 240, "File Name").centred(),
    FittedLabel("Label3", 3780, 240, "Size").centred(),
    FittedLabel("Label4", 4560, 240, "Date").centred(),
    FittedLabel("Label5", 5760, 240, "Time"),
    Place(ControlKind::Strip, "Image1", {90, 480, 6855, 4400}),
    Place(ControlKind::Grid, "Grid1", {130, 510, 6795, 4335}).inFont(kGridFont),
    // Tab leaves the listing for the commands, then the options.
    Place(ControlKind::Button, "Command1", {1800, 5520, 1095, 375}, "Scan").flagged(kDefaultButton),
    Place(ControlKind::Button, "Command3", {3000, 5520, 1095, 375}, "Save").flagged(kDisabled),
    Place(ControlKind::Button, "Command2", {4200, 5520, 1095, 375}, "Exit").flagged(kCancelButton),
    Place(ControlKind::Option, "Option1", {480, 5040, 1455, 255}, "&WINDOWS")
        .inFont(detail::kOptionFont)
        .coloured(detail::kOptionBlue)
        .flagged(kChecked),
    Place(ControlKind::Option, "Option2", {5400, 5040, 1455, 255}, "&SYSTEM")
        .inFont(detail::kOptionFont)
        .coloured(detail::kOptionBlue),
    // The summary, sized to its text as it changes, from a fixed left edge.
    FittedLabel("Label6", 3450, 5040, "").inFont(detail::kOptionFont).centred(),
    Place(ControlKind::FileList, "File1", {720, 6840, 1215, 450}),
};

// Save starts disabled here as its button does, because a front-end switches both with one call.
// The numbers in the names count separators too: 2 and 5 are separators, which makes Copy 3 and
// Exit 6.
inline constexpr std::array kForm1ActionItems{
    Item("mnuActionItem0", "Sca&n", Command::Scan),
    Item("mnuActionItem1", "&Save", Command::Save, Shortcut::CtrlS, kDisabled),
    // Named apart from the array so that the items after it keep their names.
    Item("mnuActionUndoSave", "&Undo Save", Command::UndoSave),
    Separator("mnuActionItem2"),
    Item("mnuActionItem3", "&Copy", Command::Copy, Shortcut::CtrlInsert),
    Item("mnuActionItem4", "&Print", Command::Print, Shortcut::CtrlP),
    Separator("mnuActionItem5"),
    Item("mnuActionItem6", "E&xit", Command::Exit),
};

inline constexpr std::array kForm1HelpItems{
    Item("mnuHelpItem0", "&Contents", Command::HelpContents),
    Separator("mnuHelpItem1"),
    Item("mnuHelpItem2", "&About Kelvarin", Command::About),
};

inline constexpr std::array kForm1Menus{
    Menu{"mnuAction", "&Action", kForm1ActionItems},
    Menu{"mnuHelp", "&Help", kForm1HelpItems},
};

// The main window, centred on the screen, with the program's icon.
inline constexpr Window kForm1{.name = "Form1",
                               .caption = "Kelvarin",
                               .width = 7020,
                               .height = 6105,
                               .frame = Frame::FixedSingle,
                               .font = kWindowFont,
                               .controls = kForm1Controls,
                               .menus = kForm1Menus};

}  // namespace kelvarin::layouts
