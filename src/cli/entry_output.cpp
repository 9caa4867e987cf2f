#include "cli/entry_output.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "cli/json_text.h"
#include "common/text.h"
#include "listing/grid_lines.h"
#include "listing/listing_row.h"
#include "platform/stored_names.h"

namespace kelvarin::cli {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

void FlushIfFull(std::string& out, const OutputSink& sink) {
    if (out.size() < kChunk) return;
    sink(out);
    out.clear();
}

}  // namespace

void WriteEntryLines(const Grid& grid, int rows, bool withStatus, const OutputSink& sink) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        // The name as the user's terminal reads it; the other cells are the
        // program's own text.
        const std::string& name = grid.cell(r, kNameColumn);
        out += ShownNameOf(name);
        out += std::string_view(GridLine(grid, r)).substr(name.size());
        if (withStatus) {
            out += ' ';
            out += grid.cell(r, kStatusColumn);
        }
        out += '\n';
        FlushIfFull(out, sink);
    }
    sink(out);
}

void WriteEntryJson(const Grid& grid, int rows, bool withStatus, const OutputSink& sink) {
    // One object per line keeps a large document readable and greppable
    // while staying a single JSON value.
    std::string out = "[";
    for (int r = 0; r < rows; ++r) {
        nlohmann::ordered_json entry;
        entry["status"] = withStatus ? nlohmann::ordered_json(grid.cell(r, kStatusColumn)) : nullptr;
        entry["name"] = JsonText(ShownNameOf(TrimRight(grid.cell(r, kNameColumn))));
        std::int64_t size = 0;
        if (ParseSizeCell(grid.cell(r, kSizeColumn), size)) entry["size"] = size;
        else entry["size"] = nullptr;
        entry["time"] = JsonText(TrimRight(grid.cell(r, kStampColumn)));
        out += r == 0 ? "\n" : ",\n";
        out += entry.dump();
        FlushIfFull(out, sink);
    }
    out += rows == 0 ? "]\n" : "\n]\n";
    sink(out);
}

}  // namespace kelvarin::cli
