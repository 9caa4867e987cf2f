#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/placement.h"

namespace kelvarin::layouts {

// Each window's controls as plain data, so that every front-end builds the
// same windows: the Qt windows from these tables, and so the Win32 ones.
// Texts are UTF-8; "&" marks a mnemonic. Positions and sizes are in twips.

enum class ControlKind {
    Strip,     // a bordered strip or frame: the line under a menu bar, a rule, the frame behind a grid
    Label,     // static text
    Picture,   // a picture box sized to its picture (the About box's icon)
    Panel,     // a plain panel holding other controls
    Grid,      // the grid control; the window supplies its rows
    Option,    // an option (radio) button
    Button,    // a push button
    FileList,  // the lister, placed below the client area and never seen
};

enum class Align { Left, Centre };

struct Colour {
    bool set = false;  // false: the platform's own colour
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { return {true, red, green, blue}; }

struct Font {
    std::string_view family;  // empty: the window's family
    double points = 0;        // 0: the window's size
    bool bold = false;
    bool italic = false;
};

constexpr Font FontOf(std::string_view family, double points, bool bold = false, bool italic = false) {
    return {family, points, bold, italic};
}
// The window's font made bold.
inline constexpr Font kBold{{}, 0, true, false};

// Control flags.
inline constexpr unsigned kDefaultButton = 1u << 0;  // Enter presses it
inline constexpr unsigned kCancelButton = 1u << 1;   // Esc presses it
inline constexpr unsigned kDisabled = 1u << 2;
inline constexpr unsigned kChecked = 1u << 3;  // the option selected at start

struct Control {
    std::string_view name;  // the control's name, the object name tests find it by
    int index = -1;         // its index in a control array (`Label1` 9), -1 for none
    ControlKind kind = ControlKind::Label;
    TwipsRect rect;  // width and height 0: sized to fit its text (or picture)
    std::string_view caption;
    Font font;
    Colour text;
    Colour background;
    Align align = Align::Left;
    unsigned flags = 0;
    std::string_view container;  // the Panel it sits on; empty: the window's client area

    // Settings beyond kind, name, place and caption, chained onto the makers below.
    constexpr Control element(int i) const {
        Control copy = *this;
        copy.index = i;
        return copy;
    }
    constexpr Control inFont(Font f) const {
        Control copy = *this;
        copy.font = f;
        return copy;
    }
    constexpr Control coloured(Colour c) const {
        Control copy = *this;
        copy.text = c;
        return copy;
    }
    constexpr Control onBackground(Colour c) const {
        Control copy = *this;
        copy.background = c;
        return copy;
    }
    constexpr Control centred() const {
        Control copy = *this;
        copy.align = Align::Centre;
        return copy;
    }
    constexpr Control flagged(unsigned f) const {
        Control copy = *this;
        copy.flags |= f;
        return copy;
    }
    constexpr Control inside(std::string_view panel) const {
        Control copy = *this;
        copy.container = panel;
        return copy;
    }
};

// A control of `kind` at `rect`.
constexpr Control Place(ControlKind kind, std::string_view name, TwipsRect rect, std::string_view caption = {}) {
    Control control;
    control.kind = kind;
    control.name = name;
    control.rect = rect;
    control.caption = caption;
    return control;
}
// A label sized to fit its text, its top-left corner at `left`, `top`.
constexpr Control FittedLabel(std::string_view name, int left, int top, std::string_view caption) {
    return Place(ControlKind::Label, name, TwipsRect{left, top, 0, 0}, caption);
}

// What a menu item does; each front-end wires these to its commands.
enum class Command { None, Scan, Save, Copy, Print, Exit, HelpContents, About, UndoSave, AcceptSelected };
enum class Shortcut { None, CtrlS, CtrlInsert, CtrlP };

struct MenuItem {
    std::string_view name;     // `mnuActionItem` 3 is named "mnuActionItem3"
    std::string_view caption;  // empty: a separator
    Shortcut shortcut = Shortcut::None;
    Command command = Command::None;
    unsigned flags = 0;  // kDisabled
};

constexpr MenuItem Item(std::string_view name, std::string_view caption, Command command,
                        Shortcut shortcut = Shortcut::None, unsigned flags = 0) {
    return {name, caption, shortcut, command, flags};
}
constexpr MenuItem Separator(std::string_view name) { return {name, {}, Shortcut::None, Command::None, 0}; }

struct Menu {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItem> items;
};

enum class Frame {
    FixedSingle,  // the main window: fixed size, minimise button, in the task bar
    FixedDialog,  // secondary windows: no minimise or maximise button, not in the task bar
};

struct Window {
    std::string_view name;
    std::string_view caption;
    int width = 0;  // the client area below the menu bar
    int height = 0;
    Frame frame = Frame::FixedDialog;
    Font font;                          // the window's text
    std::span<const Control> controls;  // in creation order, which is the Tab order
    std::span<const Menu> menus;
};

// The control named `name` (with `index` in a control array); null when the
// window has none.
const Control* FindControl(const Window& window, std::string_view name, int index = -1);

// The text of every window that sets no font of its own.
inline constexpr Font kWindowFont = FontOf("Arial", 8.25);
// The grids' text.
inline constexpr Font kGridFont = FontOf("Courier New", 8.25);

}  // namespace kelvarin::layouts
