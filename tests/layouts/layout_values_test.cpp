// Every window's table against the values the windows are drawn to: place,
// size, caption, flags, fonts and colours written out here as plain numbers,
// so that a changed twips value or flag in a table is caught.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/about_box_layout.h"
#include "layouts/change_report_layout.h"
#include "layouts/main_window_layout.h"
#include "layouts/properties_layout.h"
#include "layouts/scanning_indicator_layout.h"
#include "layouts/window_layout.h"

namespace kelvarin::layouts {
namespace {

// Unsigned like the flags fields it is compared with; it stands for a control or menu item that
// has no flag at all.
constexpr unsigned kNone = 0;
// A control sized to its text has 0 for both width and height in its table, so the test compares a
// plain 0 and measures no text.
constexpr int kFit = 0;  // sized to fit its text

// One control as its window's table must hold it, in twips. An index of -1 means the control is
// not part of an array; members of an array share a name and differ by index. The index does not
// follow the order on screen: in Form4, Label1 number 7 is the third row, at top 30 + 2 * 240 =
// 510. The container stays last with an empty default, so that rows for controls placed directly
// on the window can leave it out.
struct Expected {
    std::string_view window;
    std::string_view control;
    int index;
    int left, top, width, height;
    unsigned flags;
    std::string_view caption;
    std::string_view container = {};
};

// clang-format off
const std::vector<Expected> kExpected = {
    {"Form1", "Label1", -1, 0, 0, 8000, 40, kNone, ""},
    {"Form1", "Label2", -1, 600, 240, kFit, kFit, kNone, "File Name"},
    {"Form1", "Label3", -1, 3780, 240, kFit, kFit, kNone, "Size"},
    {"Form1", "Label4", -1, 4560, 240, kFit, kFit, kNone, "Date"},
    {"Form1", "Label5", -1, 5760, 240, kFit, kFit, kNone, "Time"},
    {"Form1", "Image1", -1, 90, 480, 6855, 4400, kNone, ""},
    {"Form1", "Grid1", -1, 130, 510, 6795, 4335, kNone, ""},
    {"Form1", "Option1", -1, 480, 5040, 1455, 255, kChecked, "&WINDOWS"},
    {"Form1", "Option2", -1, 5400, 5040, 1455, 255, kNone, "&SYSTEM"},
    {"Form1", "Label6", -1, 3450, 5040, kFit, kFit, kNone, ""},
    {"Form1", "Command1", -1, 1800, 5520, 1095, 375, kDefaultButton, "Scan"},
    {"Form1", "Command3", -1, 3000, 5520, 1095, 375, kDisabled, "Save"},
    {"Form1", "Command2", -1, 4200, 5520, 1095, 375, kCancelButton, "Exit"},
    {"Form1", "File1", -1, 720, 6840, 1215, 450, kNone, ""},

    {"Form2", "Label1", -1, 0, 0, 10000, 40, kNone, ""},
    {"Form2", "Label2", -1, 600, 240, kFit, kFit, kNone, "File Name"},
    {"Form2", "Label3", -1, 3780, 240, kFit, kFit, kNone, "Size"},
    {"Form2", "Label4", -1, 4560, 240, kFit, kFit, kNone, "Date"},
    {"Form2", "Label5", -1, 5760, 240, kFit, kFit, kNone, "Time"},
    {"Form2", "Label6", -1, 6960, 240, kFit, kFit, kNone, "Status"},
    {"Form2", "Image1", -1, 120, 480, 8355, 2395, kNone, ""},
    {"Form2", "Grid1", -1, 165, 510, 8295, 2335, kNone, ""},
    {"Form2", "Command1", -1, 3720, 3120, 1215, 375, kDefaultButton, "OK"},

    {"Form3", "Label2", -1, 0, 0, 4215, 40, kNone, ""},
    {"Form3", "Label1", -1, 1560, 320, kFit, kFit, kNone, "Scanning . . ."},

    {"Form4", "Picture1", -1, 0, 0, 5175, 2235, kNone, ""},
    {"Form4", "Label1", 9, 50, 30, 1515, 195, kNone, " File Name", "Picture1"},
    {"Form4", "lblValue", 0, 1680, 30, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 0, 50, 270, 1515, 195, kNone, " File Date/Time", "Picture1"},
    {"Form4", "lblValue", 1, 1680, 270, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 7, 50, 510, 1515, 195, kNone, " File Size", "Picture1"},
    {"Form4", "lblValue", 8, 1680, 510, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 1, 50, 750, 1515, 195, kNone, " Company Name", "Picture1"},
    {"Form4", "lblValue", 2, 1680, 750, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 2, 50, 990, 1515, 195, kNone, " File Description", "Picture1"},
    {"Form4", "lblValue", 3, 1680, 990, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 3, 50, 1230, 1515, 195, kNone, " File Version", "Picture1"},
    {"Form4", "lblValue", 4, 1680, 1230, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 4, 50, 1470, 1515, 195, kNone, " Internal Name", "Picture1"},
    {"Form4", "lblValue", 5, 1680, 1470, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 5, 50, 1710, 1515, 195, kNone, " Legal Copyright", "Picture1"},
    {"Form4", "lblValue", 6, 1680, 1710, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Label1", 6, 50, 1950, 1515, 195, kNone, " Original File Name", "Picture1"},
    {"Form4", "lblValue", 7, 1680, 1950, 3400, 195, kNone, "", "Picture1"},
    {"Form4", "Command1", -1, 2040, 2520, 1095, 375, kDefaultButton, "OK"},

    {"Form6", "Picture1", -1, 240, 180, 480, 480, kNone, ""},
    {"Form6", "Label2", -1, 840, 240, kFit, kFit, kNone, "Kelvarin\u2122  V1.0"},
    {"Form6", "Label3", -1, 960, 735, kFit, kFit, kNone, "Distributed Exclusively by"},
    {"Form6", "Label9", -1, 960, 960, kFit, kFit, kNone, "The Kelvarin Project"},
    {"Form6", "Label4", -1, 1000, 1320, kFit, kFit, kNone, "100 Example Lane, Suite 0"},
    {"Form6", "Label11", -1, 1000, 1560, kFit, kFit, kNone, "Anytown, AN 00000"},
    // The telephone line is centred across the width of the rule below it.
    {"Form6", "Label12", -1, 960, 1830, 3660, 255, kNone, "(555) 010-0142"},
    {"Form6", "Label5", -1, 960, 2535, kFit, kFit, kNone, "Copyright \u00A9 2026 The Kelvarin Project"},
    {"Form6", "Label8", -1, 960, 2835, 3660, 45, kNone, ""},
    {"Form6", "Label6", -1, 960, 3015, 3855, 255, kNone, ""},
    {"Form6", "Label7", -1, 960, 3315, 3855, 255, kNone, ""},
    {"Form6", "Command1", -1, 3480, 3720, 1095, 375, kDefaultButton, "OK"},
};
// clang-format on

const Window& WindowNamed(std::string_view name) {
    // The same five windows are listed again in the count at the end of the first test. A new
    // window has to go into both lists, or its rows are not found or its controls are not counted.
    for (const Window* window : {&kForm1, &kForm2, &kForm3, &kForm4, &kForm6}) {
        if (window->name == name) return *window;
    }
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // reference. The failure is recorded here and the test goes on.
    ADD_FAILURE() << "no window " << name;
    // Gives the caller a valid reference after the failure; the checks that follow then run
    // against Form1 and may fail as well.
    return kForm1;
}

// Works in two directions. Each expected row is looked up in its window and compared field by
// field, and then each window's number of controls is compared with the number of rows found for
// it. The first pass catches a changed or lost control, the second an added one.
TEST(LayoutValues, everyControlHasItsPlaceSizeFlagsAndCaption) {
    // Keyed by the text of the window name, so a name from the rows and the equal name from a
    // window reach the same entry though they are different strings in memory.
    std::map<std::string_view, std::size_t> counted;
    for (const Expected& expected : kExpected) {
        // Puts window, control and index into each failure message, for example "Form4 Label1 7";
        // the comparisons below would otherwise show only two numbers.
        SCOPED_TRACE(std::string(expected.window) + " " + std::string(expected.control) + " " +
                     std::to_string(expected.index));
        const Control* control = FindControl(WindowNamed(expected.window), expected.control, expected.index);
        // Stops the test before the null pointer is used. The rows after a control that is not
        // found are then not compared in that run.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->rect.left, expected.left);
        EXPECT_EQ(control->rect.top, expected.top);
        EXPECT_EQ(control->rect.width, expected.width);
        EXPECT_EQ(control->rect.height, expected.height);
        // Compares the whole set of flags, so a flag too many fails just as a missing one does.
        // Save must be kDisabled and nothing else.
        EXPECT_EQ(control->flags, expected.flags);
        EXPECT_EQ(control->caption, expected.caption);
        // An empty container is compared too, so moving a control into a panel fails even when its
        // numbers stay the same.
        EXPECT_EQ(control->container, expected.container);
        // A new entry starts at 0, so this counts rows per window. List each control once in
        // kExpected, because a repeated row would be counted twice.
        ++counted[expected.window];
    }
    // No control beyond those above.
    for (const Window* window : {&kForm1, &kForm2, &kForm3, &kForm4, &kForm6}) {
        // The lookup gives 0 for a window without rows, so such a window fails as soon as it has a
        // control. With the rows above, the counts are 14 for Form1, 9 for Form2, 2 for Form3, 20
        // for Form4 and 12 for Form6.
        EXPECT_EQ(window->controls.size(), counted[window->name]) << window->name;
    }
}

// Checks the windows themselves; their controls are left to the other tests. Some control
// positions depend on these sizes: the OK button of Form4 is centred, since 2040 + 1095 / 2 equals
// 5175 / 2, so a new width there calls for a new left edge.
TEST(LayoutValues, windowsHaveTheirCaptionSizeAndFrame) {
    struct Row {
        const Window* window;
        std::string_view caption;
        int width, height;
        Frame frame;
    };
    // The elements name their type because the loop cannot deduce one from bare braces. Form1 is
    // 6105 high while its File1 starts at top 6840, so that list lies below the window's lower
    // edge; raising the height past 6840 would bring it into view.
    for (const Row& row : {Row{&kForm1, "Kelvarin", 7020, 6105, Frame::FixedSingle},
                           Row{&kForm2, "Kelvarin", 8610, 3705, Frame::FixedDialog},
                           Row{&kForm3, "Kelvarin", 4230, 870, Frame::FixedDialog},
                           Row{&kForm4, "Properties", 5175, 3060, Frame::FixedDialog},
                           Row{&kForm6, "About Kelvarin", 4815, 4290, Frame::FixedDialog}}) {
        SCOPED_TRACE(std::string(row.window->name));
        EXPECT_EQ(row.window->caption, row.caption);
        EXPECT_EQ(row.window->width, row.width);
        EXPECT_EQ(row.window->height, row.height);
        EXPECT_EQ(row.window->frame, row.frame);
        // All five windows share this font, so it is checked here once instead of in a column of
        // each row.
        EXPECT_EQ(row.window->font.family, "Arial");
        EXPECT_DOUBLE_EQ(row.window->font.points, 8.25);
    }
}

// Fonts, colours, alignment and kind: the settings column of each table.
TEST(LayoutValues, settingsOfFontColourAlignmentAndKind) {
    // What a control's table entry says beyond place, flags and caption. An empty family and 0
    // points mean that the entry names no family or size. Bold stands apart from them: Label12 of
    // Form6 is bold with neither set.
    struct Row {
        const Window* window;
        std::string_view control;
        int index;
        ControlKind kind;
        std::string_view family;
        double points;
        bool bold, italic;
        Colour text, background;
        Align align;
    };
    // A colour the table leaves unset, which is not the same as black. Label2 of Form1 expects no
    // colour, while Label3 of Form6 expects black to be set outright.
    const Colour none{};
    const Colour blue = Rgb(0, 0, 0xFF);
    const Colour black = Rgb(0, 0, 0);
    const Colour grey = Rgb(0xE0, 0xE0, 0xE0);
    const Colour darkBlue = Rgb(0, 0, 0xC0);
    // clang-format off
    const Row rows[] = {
        {&kForm1, "Label1", -1, ControlKind::Strip, "", 0, false, false, none, none, Align::Left},
        {&kForm1, "Label2", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm1, "Label3", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm1, "Label4", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm1, "Label5", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Left},
        {&kForm1, "Image1", -1, ControlKind::Strip, "", 0, false, false, none, none, Align::Left},
        {&kForm1, "Grid1", -1, ControlKind::Grid, "Courier New", 8.25, false, false, none, none, Align::Left},
        {&kForm1, "Option1", -1, ControlKind::Option, "Arial", 9.75, false, false, blue, none, Align::Left},
        {&kForm1, "Option2", -1, ControlKind::Option, "Arial", 9.75, false, false, blue, none, Align::Left},
        {&kForm1, "Label6", -1, ControlKind::Label, "Arial", 9.75, false, false, none, none, Align::Centre},
        {&kForm1, "Command1", -1, ControlKind::Button, "", 0, false, false, none, none, Align::Left},
        {&kForm1, "File1", -1, ControlKind::FileList, "", 0, false, false, none, none, Align::Left},
        {&kForm2, "Label2", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm2, "Label3", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm2, "Label4", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Centre},
        {&kForm2, "Label5", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Left},
        {&kForm2, "Label6", -1, ControlKind::Label, "", 0, false, false, none, none, Align::Left},
        {&kForm2, "Grid1", -1, ControlKind::Grid, "Courier New", 8.25, false, false, none, none, Align::Left},
        {&kForm3, "Label2", -1, ControlKind::Strip, "", 0, false, false, none, none, Align::Left},
        {&kForm3, "Label1", -1, ControlKind::Label, "Arial", 11.25, true, true, none, none, Align::Left},
        {&kForm4, "Picture1", -1, ControlKind::Panel, "", 0, false, false, none, Rgb(0xFF, 0xFF, 0xFF), Align::Left},
        {&kForm4, "Label1", 9, ControlKind::Label, "", 0, false, false, darkBlue, grey, Align::Left},
        {&kForm4, "Label1", 6, ControlKind::Label, "", 0, false, false, darkBlue, grey, Align::Left},
        {&kForm4, "lblValue", 0, ControlKind::Label, "", 0, false, false, darkBlue, grey, Align::Left},
        {&kForm4, "lblValue", 8, ControlKind::Label, "", 0, false, false, darkBlue, grey, Align::Left},
        {&kForm6, "Picture1", -1, ControlKind::Picture, "", 0, false, false, none, Rgb(0xC0, 0xC0, 0xC0), Align::Left},
        {&kForm6, "Label2", -1, ControlKind::Label, "Times New Roman", 18, true, false, Rgb(0xFF, 0, 0), none, Align::Left},
        {&kForm6, "Label3", -1, ControlKind::Label, "", 0, false, false, black, none, Align::Left},
        {&kForm6, "Label9", -1, ControlKind::Label, "Times New Roman", 15.75, true, false, blue, none, Align::Left},
        {&kForm6, "Label4", -1, ControlKind::Label, "", 0, false, false, blue, none, Align::Left},
        {&kForm6, "Label11", -1, ControlKind::Label, "", 0, false, false, blue, none, Align::Left},
        {&kForm6, "Label12", -1, ControlKind::Label, "", 0, true, false, blue, none, Align::Centre},
        {&kForm6, "Label5", -1, ControlKind::Label, "", 0, false, false, black, none, Align::Left},
        {&kForm6, "Label8", -1, ControlKind::Strip, "", 0, false, false, none, none, Align::Left},
        {&kForm6, "Label6", -1, ControlKind::Label, "", 0, false, false, blue, none, Align::Left},
        {&kForm6, "Label7", -1, ControlKind::Label, "", 0, false, false, blue, none, Align::Left},
    };
    // clang-format on
    auto same = [](const Colour& a, const Colour& b) {
        // Two unset colours are equal whatever their components hold. The set flags are compared
        // first because black has all components 0, and could otherwise pass for a colour that was
        // never set.
        return a.set == b.set && (!a.set || (a.red == b.red && a.green == b.green && a.blue == b.blue));
    };
    // These rows are not counted against the windows, unlike kExpected, and the arrays of Form4
    // are represented by two members each. A new control therefore needs its own row here to have
    // its kind, font and colours checked.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window->name) + " " + std::string(row.control) + " " + std::to_string(row.index));
        const Control* control = FindControl(*row.window, row.control, row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, row.kind);
        EXPECT_EQ(control->font.family, row.family);
        // Allows for rounding in the last places only, so neighbouring sizes such as 8.25 and 9.75
        // stay distinct.
        EXPECT_DOUBLE_EQ(control->font.points, row.points);
        EXPECT_EQ(control->font.bold, row.bold);
        EXPECT_EQ(control->font.italic, row.italic);
        // A failure here prints only that the comparison was false, not the two colours; the trace
        // above tells which control it was.
        EXPECT_TRUE(same(control->text, row.text));
        EXPECT_TRUE(same(control->background, row.background));
        EXPECT_EQ(control->align, row.align);
    }
}

// Items are addressed by position, menu first and then item, so inserting or moving one fails for
// the items after it as well. The counts are checked apart from the rows, which is how an item
// added at the end is caught.
TEST(LayoutValues, menusHaveTheirItemsShortcutsCommandsAndFlags) {
    // The name does not give the position: mnuActionItem2 is item 3 of Form1's Action menu,
    // because mnuActionUndoSave stands before it. Rows with an empty caption and Command::None are
    // the separators.
    struct Row {
        const Window* window;
        std::size_t menu, item;
        std::string_view menuCaption, name, caption;
        Shortcut shortcut;
        Command command;
        unsigned flags;
    };
    // clang-format off
    const Row rows[] = {
        {&kForm1, 0, 0, "&Action", "mnuActionItem0", "Sca&n", Shortcut::None, Command::Scan, kNone},
        {&kForm1, 0, 1, "&Action", "mnuActionItem1", "&Save", Shortcut::CtrlS, Command::Save, kDisabled},
        {&kForm1, 0, 2, "&Action", "mnuActionUndoSave", "&Undo Save", Shortcut::None, Command::UndoSave, kNone},
        {&kForm1, 0, 3, "&Action", "mnuActionItem2", "", Shortcut::None, Command::None, kNone},
        {&kForm1, 0, 4, "&Action", "mnuActionItem3", "&Copy", Shortcut::CtrlInsert, Command::Copy, kNone},
        {&kForm1, 0, 5, "&Action", "mnuActionItem4", "&Print", Shortcut::CtrlP, Command::Print, kNone},
        {&kForm1, 0, 6, "&Action", "mnuActionItem5", "", Shortcut::None, Command::None, kNone},
        {&kForm1, 0, 7, "&Action", "mnuActionItem6", "E&xit", Shortcut::None, Command::Exit, kNone},
        {&kForm1, 1, 0, "&Help", "mnuHelpItem0", "&Contents", Shortcut::None, Command::HelpContents, kNone},
        {&kForm1, 1, 1, "&Help", "mnuHelpItem1", "", Shortcut::None, Command::None, kNone},
        {&kForm1, 1, 2, "&Help", "mnuHelpItem2", "&About Kelvarin", Shortcut::None, Command::About, kNone},
        {&kForm2, 0, 0, "&Action", "mnuActionItem0", "&Copy", Shortcut::CtrlInsert, Command::Copy, kNone},
        {&kForm2, 0, 1, "&Action", "mnuActionItem1", "&Print", Shortcut::CtrlP, Command::Print, kNone},
        {&kForm2, 0, 2, "&Action", "mnuActionAcceptSeparator", "", Shortcut::None, Command::None, kNone},
        {&kForm2, 0, 3, "&Action", "mnuActionAcceptSelected", "&Accept Selected", Shortcut::None,
         Command::AcceptSelected, kNone},
    };
    // clang-format on
    EXPECT_EQ(kForm1.menus.size(), 2u);
    // Together with the 3 and 4 items below this makes 15, the number of rows above, so each menu
    // item has a row. Adding an item means changing both a count and the rows.
    EXPECT_EQ(kForm1.menus[0].items.size(), 8u);
    EXPECT_EQ(kForm1.menus[1].items.size(), 3u);
    EXPECT_EQ(kForm2.menus.size(), 1u);
    EXPECT_EQ(kForm2.menus[0].items.size(), 4u);
    // The other three windows have no menu bar, so no row may name them.
    for (const Window* window : {&kForm3, &kForm4, &kForm6}) EXPECT_TRUE(window->menus.empty()) << window->name;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window->name) + " " + std::string(row.name));
        // Must come before the menu is indexed, as an index past the end of the container would be
        // undefined behaviour; the item index is guarded in the same way below.
        ASSERT_LT(row.menu, row.window->menus.size());
        const Menu& menu = row.window->menus[row.menu];
        EXPECT_EQ(menu.caption, row.menuCaption);
        ASSERT_LT(row.item, menu.items.size());
        const MenuItem& item = menu.items[row.item];
        EXPECT_EQ(item.name, row.name);
        // The caption is compared with its ampersand, which marks the access key. Moving it fails
        // the test even if the visible words stay the same: Scan uses N because Save, in the same
        // menu, has S.
        EXPECT_EQ(item.caption, row.caption);
        EXPECT_EQ(item.shortcut, row.shortcut);
        EXPECT_EQ(item.command, row.command);
        // Of the rows above only Save expects a flag, kDisabled, which agrees with the disabled
        // Save button of the same window.
        EXPECT_EQ(item.flags, row.flags);
    }
}

}  // namespace
}  // namespace kelvarin::layouts
