#pragma once

#include "platform/grid.h"

namespace kelvarin::output {

// Replaces the clipboard's text (not the selection) with the grid's lines,
// each ended by CR LF. Shows the busy pointer while it works.
void CopyGrid(const Grid& grid);

}  // namespace kelvarin::output
