#pragma once

#include <string>

#include "platform/grid.h"

namespace kelvarin {

// The copied and printed text of a grid row: cells 0 to 3 joined with nothing
// between them, as the cells' own padding does the aligning. Further columns
// (the change report's status) are left out.
std::string GridLine(const Grid& grid, int row);

// Every row's line, each ended by CR LF; blank rows give a bare CR LF.
std::string GridText(const Grid& grid);

}  // namespace kelvarin
