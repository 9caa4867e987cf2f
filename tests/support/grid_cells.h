#pragma once

#include <string>
#include <vector>

#include "platform/grid.h"

namespace kelvarin::testsupport {

using GridCells = std::vector<std::vector<std::string>>;

// Every cell of a grid, row by row, exactly as held.
GridCells CellsOf(const Grid& grid);

}  // namespace kelvarin::testsupport
