/*
 * Runs the same starting state through two grids, one emptied and resized with setRows, the other
 * given a single refill, and requires that a recorder on each sees the same rows, selection, cells
 * and notices. The setRows grid serves as the reference, so no expected values are written out per
 * case. A second test pins down assignCell by itself: the text read back, the notices sent and the
 * error for a row out of range.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/grid.h"
#include "support/grid_recorder.h"

namespace kelvarin {
namespace {

using testsupport::GridRecorder;

// refill keeps cell storage for speed; everything a view can see must be as
// after setRows(0) then setRows(n), batched or not.
struct RefillCase {
    const char* what;
    int rowsBefore;
    int selection;
    int rowsAfter;
    bool batched;
};

const RefillCase kCases[] = {
    {"same count, selection inside", 5, 2, 5, false},
    {"same count, batched", 5, 2, 5, true},
    {"fewer rows", 6, 4, 2, false},
    {"more rows", 2, 1, 7, true},
    {"to empty", 4, 1, 0, false},
    {"from empty", 0, -1, 3, false},
    {"empty stays empty", 0, -1, 0, true},
    {"selection past the end of an empty grid", 0, 5, 3, false},
};

// Fills each cell with text of its own, row 3 column 2 getting "old text 32", so a leftover shows
// which cell it came from. The selection is set last, once the rows exist.
void Prepare(Grid& grid, const RefillCase& c) {
    grid.setRows(c.rowsBefore);
    for (int r = 0; r < c.rowsBefore; ++r) {
        for (int col = 0; col < grid.columns(); ++col) grid.setCell(r, col, "old text " + std::to_string(r * 10 + col));
    }
    grid.setSelectionRow(c.selection);
}

TEST(GridRefill, leavesWhatSetRowsZeroThenNWouldLeave) {
    for (const RefillCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Grid reference(4);
        Grid refilled(4);
        Prepare(reference, c);
        Prepare(refilled, c);
        // The recorders are attached after Prepare, so the comparison is about the notices of the
        // resize and not those of the setup.
        GridRecorder seeReference(reference);
        GridRecorder seeRefilled(refilled);
        {
            if (c.batched) reference.beginUpdate();
            reference.setRows(0);
            reference.setRows(c.rowsAfter);
            if (c.batched) reference.endUpdate();
        }
        {
            if (c.batched) refilled.beginUpdate();
            refilled.refill(c.rowsAfter);
            if (c.batched) refilled.endUpdate();
        }
        const GridRecorder::Snapshot expected = seeReference.take();
        const GridRecorder::Snapshot actual = seeRefilled.take();
        EXPECT_EQ(actual.rows, expected.rows);
        EXPECT_EQ(actual.selectionRow, expected.selectionRow);
        EXPECT_EQ(actual.cells, expected.cells);
        EXPECT_EQ(actual.notices, expected.notices);
    }
}

TEST(GridRefill, assignCellReadsBackExactlyAndAnnouncesIt) {
    Grid grid(2);
    grid.setRows(1);
    grid.setCell(0, 0, "a longer text that needs its own storage");
    GridRecorder recorder(grid);
    // Shorter than the text it replaces, so a leftover tail would show; the trailing space must
    // survive too.
    grid.assignCell(0, 0, "short ");
    // This cell was never given text, yet assigning an empty string must still send a Cells
    // notice.
    grid.assignCell(0, 1, "");
    const GridRecorder::Snapshot s = recorder.take();
    EXPECT_EQ(s.cells, (std::vector<std::string>{"short ", ""}));
    EXPECT_EQ(s.notices, (std::vector<Grid::Change>{Grid::Change::Cells, Grid::Change::Cells}));
    EXPECT_THROW(grid.assignCell(1, 0, "x"), GridError);
}

}  // namespace
}  // namespace kelvarin
