/*
 * Renders grid rows as plain text, one row at a time or the whole grid from top to bottom.
 */
#include "listing/grid_lines.h"

#include <algorithm>

namespace kelvarin {

namespace {

constexpr int kLineColumns = 4;

}  // namespace

std::string GridLine(const Grid& grid, int row) {
    std::string line;
    // A grid with fewer than four columns gives just the cells it has.
    const int columns = std::min(grid.columns(), kLineColumns);
    for (int c = 0; c < columns; ++c) line += grid.cell(row, c);
    return line;
}

std::string GridText(const Grid& grid) {
    std::string text;
    for (int r = 0; r < grid.rows(); ++r) {
        text += GridLine(grid, r);
        text += "\r\n";
    }
    return text;
}

}  // namespace kelvarin
