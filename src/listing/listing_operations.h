#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/display_locale.h"
#include "common/stamp_zone.h"
#include "common/status.h"
#include "platform/grid.h"
#include "platform/lister.h"
#include "store/baseline_store.h"
#include "store/baseline_writer.h"

namespace kelvarin {

// Fills the listing grid with one row per file the lister holds (name
// upper-cased, PadSize of the length, the stamp) and returns the files' total
// size. Uses the figures the lister took; nothing is measured again. A file
// that could not be measured gets empty size and time cells and adds nothing.
// `stamps`, when given, holds stamp texts already rendered for some files
// (null for the others).
double FillFromDirectory(Grid& grid, const Lister& lister, const DisplayLocale& locale,
                         const std::vector<const std::string*>* stamps = nullptr);

struct LoadResult {
    Status status = Status::Ok();  // the file could not be opened or read
    std::string damage;            // non-empty: the file is damaged (the warning text)
    double totalBytes = 0;
};

// Fills the grid with the entries of the baseline at `path`, fields whole
// (40, 10 and 30 bytes); the store's count afterwards is the number read.
// The file is only read: a missing one is an error, and nothing is written.
LoadResult LoadFromBaseline(Grid& grid, BaselineStore& store, const std::string& path);

// Reads the baseline at `path` into the store and closes the file, keeping
// the records for a scan to compare from (see RememberedRows); no grid is
// filled. The status and the damage warning are LoadFromBaseline's.
LoadResult ReadBaselineRecords(BaselineStore& store, const std::string& path);

// Writes exactly the grid's rows as the baseline at `path` (atomically),
// each stamp as StoredStamp makes it of a text rendered under `locale`, and
// `header` (when given) into record 1. On success the store's count is the
// number written. A grid holding a row without a size or a time writes
// nothing: the message names its file. With SaveMode::CreateNew it makes
// the baseline only where none is.
Status SaveBaseline(const Grid& grid, BaselineStore& store, const std::string& path, const DisplayLocale& locale,
                    const std::string& header = {}, SaveMode mode = SaveMode::Replace);

// Rewrites the stamp cells of the grid's rows, stored as rendered in the
// zone `saved`, as they would be stored in the present zone (RestampedFrom);
// cells that name no moment stay.
void RestampRows(Grid& grid, const ZoneOffsets& saved, const DisplayLocale& locale, std::int64_t now);

}  // namespace kelvarin
