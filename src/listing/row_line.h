#pragma once

#include <string>

#include "platform/grid.h"

namespace kelvarin {

// A row's line as Copy and Print take it: cells 0 to 3 with nothing between
// them, the cells' own padding doing the aligning. Rows past the grid's end
// read as an empty line.
std::string RowLine(const Grid& grid, int row);

}  // namespace kelvarin
