// The layout tables: every control findable by name, and the few places
// where a table must agree with the rest of the program.
#include "layouts/window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layouts/about_box_layout.h"
#include "layouts/change_report_layout.h"
#include "layouts/main_window_layout.h"
#include "layouts/properties_layout.h"
#include "layouts/scanning_indicator_layout.h"

namespace kelvarin::layouts {
namespace {

// The order of a table counts as well as its content: a container is looked for only among the
// controls already passed, so a panel placed after its labels fails.
TEST(WindowLayouts, controlNamesAreUniqueAndContainersExistBeforeTheirControls) {
    for (const Window* window : {&kForm1, &kForm2, &kForm3, &kForm4, &kForm6}) {
        SCOPED_TRACE(std::string(window->name));
        // Name and index form the key together, which lets Form4 have several controls called
        // Label1. The set starts afresh for each window, so windows may reuse names.
        std::set<std::pair<std::string_view, int>> seen;
        for (const Control& control : window->controls) {
            EXPECT_TRUE(seen.insert({control.name, control.index}).second) << control.name << " " << control.index;
            if (!control.container.empty()) {
                // The index of -1 means that a container must be a single control, such as
                // Picture1, and not a member of an array.
                EXPECT_EQ(seen.count({control.container, -1}), 1u) << control.name;
            }
        }
    }
}

TEST(WindowLayouts, findControl_byNameAndArrayIndex) {
    const Control* scan = FindControl(kForm1, "Command1");
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->caption, "Scan");
    EXPECT_EQ(scan->flags, kDefaultButton);
    // Index 7 is found by its number, not its place; it is the third label from the top.
    const Control* fileSize = FindControl(kForm4, "Label1", 7);
    ASSERT_NE(fileSize, nullptr);
    EXPECT_EQ(fileSize->caption, " File Size");
    EXPECT_EQ(fileSize->rect.top, 510);
    EXPECT_EQ(fileSize->container, "Picture1");
    // The lblValue array runs from 0 to 8, so 9 is the first index past it and gives null, as an
    // unknown name does.
    EXPECT_EQ(FindControl(kForm4, "lblValue", 9), nullptr);
    EXPECT_EQ(FindControl(kForm1, "Command9"), nullptr);
}

TEST(WindowLayouts, mainWindowMenus_carryTheirShortcutsAndCommands) {
    ASSERT_EQ(kForm1.menus.size(), 2u);
    const Menu& action = kForm1.menus[0];
    // Stops the test before items are indexed in a shorter menu.
    ASSERT_EQ(action.items.size(), 8u);
    EXPECT_EQ(action.items[1].caption, "&Save");
    EXPECT_EQ(action.items[1].shortcut, Shortcut::CtrlS);
    EXPECT_EQ(action.items[1].flags, kDisabled);
    // Undo Save follows Save, enabled: it says itself when there is nothing to undo.
    EXPECT_EQ(action.items[2].caption, "&Undo Save");
    EXPECT_EQ(action.items[2].command, Command::UndoSave);
    EXPECT_EQ(action.items[2].flags, 0u);
    EXPECT_TRUE(action.items[3].caption.empty());  // separator
    EXPECT_EQ(action.items[4].shortcut, Shortcut::CtrlInsert);
    EXPECT_EQ(action.items[5].command, Command::Print);
    EXPECT_EQ(kForm1.menus[1].items[2].command, Command::About);
    EXPECT_EQ(kForm2.menus[0].items[0].command, Command::Copy);
    // Accept Selected has to stay the last item of this menu.
    EXPECT_EQ(kForm2.menus[0].items.back().command, Command::AcceptSelected);
}

}  // namespace
}  // namespace kelvarin::layouts
