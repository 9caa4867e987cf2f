// The text a grid row gives to the clipboard and the printer.
#include "listing/grid_lines.h"

#include <gtest/gtest.h>

namespace kelvarin {
namespace {

// Every blank in the expected line comes from the cells' own padding, and row 1, never set, gives
// an empty string.
TEST(GridLines, joinsFirstFourCellsWithoutSeparatorAndDropsStatus) {
    Grid report(5);
    report.setRows(2);
    report.setCell(0, 0, "A.INI ");
    report.setCell(0, 1, "      100");
    report.setCell(0, 2, " ");
    report.setCell(0, 3, "01/01/97  12:00:00 AM ");
    report.setCell(0, 4, "CHANGED");
    EXPECT_EQ(GridLine(report, 0), "A.INI       100 01/01/97  12:00:00 AM ");
    EXPECT_EQ(GridLine(report, 1), "");
}

// Empty cells add nothing, so "Y" in column 3 still starts its line, and a grid without rows gives
// no line end at all.
TEST(GridLines, textEndsEveryRowWithCrLfBlankRowsIncluded) {
    Grid grid(4);
    EXPECT_EQ(GridText(grid), "");
    grid.setRows(3);
    grid.setCell(0, 0, "X");
    grid.setCell(2, 3, "Y");
    EXPECT_EQ(GridText(grid), "X\r\n\r\nY\r\n");
}

}  // namespace
}  // namespace kelvarin
