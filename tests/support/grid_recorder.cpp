/*
 * Collects a grid's change notices through its listener and hands them out together with a copy of
 * the cells and selection.
 */
#include "support/grid_recorder.h"

namespace kelvarin::testsupport {

GridRecorder::GridRecorder(Grid& grid) : grid_(grid) {
    grid_.setListener([this](Grid::Change change) { notices_.push_back(change); });
}

GridRecorder::Snapshot GridRecorder::take() {
    Snapshot s;
    s.rows = grid_.rows();
    s.selectionRow = grid_.selectionRow();
    for (int r = 0; r < grid_.rows(); ++r) {
        for (int c = 0; c < grid_.columns(); ++c) s.cells.push_back(grid_.cell(r, c));
    }
    // Swapping with the snapshot's empty vector also clears the pending notices.
    s.notices.swap(notices_);
    return s;
}

}  // namespace kelvarin::testsupport
