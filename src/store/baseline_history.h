#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/status.h"
#include "store/baseline_entry.h"
#include "store/baseline_writer.h"

namespace kelvarin {

// Every save keeps the baseline it replaces as a generation in the folder
// "history" beside it, named by the baseline's stem (the file name without
// ".bsl": "windows", "system"), the save's time in UTC and a sequence number
// for saves within one second: "windows-20270103-041507-001.bsl". At most
// kHistoryLimit are kept per baseline, the oldest removed first. A
// generation is a hard link to (or, without links, a dated copy of) the old
// file, made and synced before the new file is renamed over it, so the old
// file is never opened for writing and the save stays old-or-new.
inline constexpr int kHistoryLimit = 10;

struct Generation {
    std::string path;
    // When the kept baseline was itself saved: its modification time, which
    // the link or the copy keeps.
    std::int64_t savedAt = 0;
    int entries = 0;
};

std::string HistoryDirectory(const std::string& baselinePath);

// The generations of the baseline at `baselinePath`, newest first. A
// generation that cannot be read is an error naming it.
Status ListGenerations(const std::string& baselinePath, std::vector<Generation>& generations);

// WriteBaselineFile, keeping the file it replaces (if any) as the newest
// generation. A save that fails keeps nothing new; when the old file cannot
// be kept, nothing is saved.
Status WriteBaselineKeepingHistory(const std::string& path, int count,
                                   const std::function<BaselineEntry(int)>& entryAt, const std::string& header = {},
                                   SaveMode mode = SaveMode::Replace);

// Makes `generation` (one of ListGenerations') the baseline again in one
// rename, keeping the baseline it replaces as the newest generation, so that
// restoring the newest again returns to it.
Status RestoreGeneration(const std::string& baselinePath, const Generation& generation);

}  // namespace kelvarin
