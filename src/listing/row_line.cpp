/*
 * Joins one row's cells, name through stamp, in column order; a negative row also gives an empty
 * line.
 */
#include "listing/grid_lines.h"

#include "listing/listing_row.h"

namespace kelvarin {

std::string GridLine(const Grid& grid, int row) {
    std::string line;
    if (row < 0 || row >= grid.rows()) return line;
    for (int c = kNameColumn; c <= kStampColumn; ++c) line += grid.cell(row, c);
    return line;
}

}  // namespace kelvarin
