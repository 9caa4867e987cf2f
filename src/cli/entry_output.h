#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/grid.h"

namespace kelvarin::cli {

// Receives the output in pieces of about 64 KB, so a listing of tens of
// thousands of rows is never held whole.
using OutputSink = std::function<void(std::string_view)>;

// Text output: one line per row, the row's line as Copy makes it, then (with
// a status column) a blank and the status; lines end in "\n".
void WriteEntryLines(const Grid& grid, int rows, bool withStatus, const OutputSink& sink);

// JSON output: one array, one object per row with "status" (null without a
// status column), "name" and "time" (cell text, its padding removed, see
// JsonText) and "size" (a number; null when the cell holds none).
void WriteEntryJson(const Grid& grid, int rows, bool withStatus, const OutputSink& sink);

}  // namespace kelvarin::cli
