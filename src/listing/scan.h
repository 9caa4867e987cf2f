#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_locale.h"
#include "common/program_state.h"
#include "common/status.h"
#include "platform/grid.h"
#include "platform/lister.h"
#include "store/baseline_store.h"

namespace kelvarin {

inline constexpr int kReportColumns = 5;
inline constexpr int kReportColumnWidths[] = {3000, 1000, 200, 2500, 1500};
inline constexpr int kReportMinimumRows = 10;

struct ScanResult {
    // The watched directory could not be read: nothing was compared and the
    // listing is as it was.
    Status status = Status::Ok();
    int changeCount = 0;
    double totalBytes = 0;
    // Stat-family calls this scan made: the lister's and the direct lookups.
    std::int64_t statCalls = 0;
    // Files that could not be measured: never compared, never reported as
    // changes. Non-empty, `unmeasuredWarning` names the directory, the count
    // and the first few files, for the user to be told once.
    int unmeasuredCount = 0;
    std::string unmeasuredWarning;
    // For each report entry, the lister's index of the file it reports: the
    // file a CHANGED row's name resolved to, or the NEW file; -1 for MISSING
    // and for a CHANGED file found by a direct lookup of the row's name.
    std::vector<int> entryFiles;
};

// The rows a scan compares with the directory: the listing grid's first
// `compared` rows (its later rows only answer for files of their names), or
// the records of a baseline store read for the scan, fields whole as a load
// would write them into the grid. The store's records stay in place while
// the scan runs.
class RememberedRows {
  public:
    RememberedRows(const Grid& listing, int compared);
    explicit RememberedRows(const BaselineStore& store);

    int compared() const { return compared_; }
    int rows() const { return rows_; }
    // Cells of a row as the listing would hold them: name, size, gap, stamp.
    std::string_view cell(int row, int column) const;

  private:
    const Grid* grid_ = nullptr;
    const BaselineStore* store_ = nullptr;
    int compared_ = 0;
    int rows_ = 0;
};

// Compares the watched directory of the state's choice with the listing's
// first state.storeCount rows, writes one CHANGED, MISSING or NEW row per
// difference into `report` (padded to at least 10 rows when there is any),
// then refills the listing from the directory. The directory is read once and
// each file measured once. A remembered time matches when it names the same
// moment as the file's (whatever separators wrote it); a size of more than
// ten digits matches its cut as the baseline stores it.
ScanResult Scan(Grid& listing, Grid& report, Lister& lister, const ProgramState& state, const DisplayLocale& locale);

// The comparison of Scan for a directory the lister has just read (its
// status is the caller's), against `remembered`. With `refreshed`, that grid
// then becomes the directory's listing; without, only the report and the
// figures are made (the total size is the same sum either way).
ScanResult CompareListed(const RememberedRows& remembered, const Lister& lister, Grid& report, Grid* refreshed,
                         const DisplayLocale& locale);

}  // namespace kelvarin
