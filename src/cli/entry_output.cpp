#include "cli/entry_output.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "cli/json_text.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/row_line.h"

namespace kelvarin::cli {

std::string EntryLines(const Grid& grid, int rows, bool withStatus) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        out += RowLine(grid, r);
        if (withStatus) {
            out += ' ';
            out += grid.cell(r, kStatusColumn);
        }
        out += '\n';
    }
    return out;
}

std::string EntryJson(const Grid& grid, int rows, bool withStatus) {
    // One object per line keeps a large document readable and greppable
    // while staying a single JSON value.
    std::string out = "[";
    for (int r = 0; r < rows; ++r) {
        nlohmann::ordered_json entry;
        entry["status"] = withStatus ? nlohmann::ordered_json(grid.cell(r, kStatusColumn)) : nullptr;
        entry["name"] = JsonText(TrimRight(grid.cell(r, kNameColumn)));
        std::int64_t size = 0;
        if (ParseSizeCell(grid.cell(r, kSizeColumn), size)) entry["size"] = size;
        else entry["size"] = nullptr;
        entry["time"] = JsonText(TrimRight(grid.cell(r, kStampColumn)));
        out += r == 0 ? "\n" : ",\n";
        out += entry.dump();
    }
    out += rows == 0 ? "]\n" : "\n]\n";
    return out;
}

}  // namespace kelvarin::cli
