#pragma once

#include <functional>
#include <string>

#include "common/status.h"
#include "store/baseline_entry.h"

namespace kelvarin {

enum class SaveMode {
    Replace,    // the file at `path`, if any, is replaced; it keeps its mode and group
    CreateNew,  // only where nothing is: of two at once, one makes it, the other fails
};

// Rewrites the baseline at `path` with `count` entries (entry i from
// entryAt(i), 0-based). The bytes are those of deleting the file and
// appending every entry through a fresh store, but they are written to a
// temporary file beside it, synced and renamed over it: if any step fails the
// old baseline stays as it was. More entries than the count field can hold
// write nothing. `header`, when given, fills bytes 2-79 of record 1
// (see baseline_header.h). The temporary file stays locked until it is renamed; the
// unlocked ones of earlier saves that were killed are removed first, and a
// save running beside this one is left alone.
Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt,
                         const std::string& header = {}, SaveMode mode = SaveMode::Replace);

// What a save that failed left at `path`, for the end of its message: "The
// previous baseline is unchanged." or, where there was none, "No baseline
// was made."
std::string UnsavedNote(const std::string& path);

}  // namespace kelvarin
