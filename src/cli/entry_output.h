#pragma once

#include <string>

#include "platform/grid.h"

namespace kelvarin::cli {

// Text output: one line per row, the row's line as Copy makes it, then (with
// a status column) a blank and the status; lines end in "\n".
std::string EntryLines(const Grid& grid, int rows, bool withStatus);

// JSON output: one array, one object per row with "status" (null without a
// status column), "name" and "time" (cell text, its padding removed, see
// JsonText) and "size" (a number; null when the cell holds none).
std::string EntryJson(const Grid& grid, int rows, bool withStatus);

}  // namespace kelvarin::cli
