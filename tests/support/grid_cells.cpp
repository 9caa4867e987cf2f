/*
 * Copies a grid's cells into nested vectors, indexed by row and then column, so a whole grid
 * compares in one step.
 */
#include "support/grid_cells.h"

namespace kelvarin::testsupport {

GridCells CellsOf(const Grid& grid) {
    GridCells cells(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) cells[static_cast<std::size_t>(r)].push_back(grid.cell(r, c));
    }
    return cells;
}

}  // namespace kelvarin::testsupport
