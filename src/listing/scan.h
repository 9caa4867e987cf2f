#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_locale.h"
#include "common/program_state.h"
#include "common/status.h"
#include "listing/remembered_rows.h"
#include "listing/row_index.h"
#include "listing/scan_tuning.h"
#include "platform/grid.h"
#include "platform/lister.h"

namespace kelvarin {

inline constexpr int kReportColumns = 5;
inline constexpr int kReportColumnWidths[] = {3000, 1000, 200, 2500, 1500};
inline constexpr int kReportMinimumRows = 10;

// Gives the change report's grid its columns' widths, which its views are
// made from.
inline void SetReportColumnWidths(Grid& report) {
    for (int c = 0; c < kReportColumns; ++c) report.setColumnWidth(c, kReportColumnWidths[c]);
}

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
    // Every one of them, as the warning names them, with the system's reason.
    struct Unmeasured {
        std::string name;
        std::string reason;
    };
    std::vector<Unmeasured> unmeasured;
    // For each report entry, the lister's index of the file it reports: the
    // file a CHANGED row's name resolved to, or the NEW file; -1 for MISSING
    // and for a CHANGED file found by a direct lookup of the row's name.
    std::vector<int> entryFiles;
    // The baseline describes another directory: nothing was compared (the
    // status says so) and the listing holds this directory, for a Save that
    // makes it this directory's baseline.
    bool otherDirectory = false;
    // The one line that says the time zone changed (HourShiftNote), or "".
    std::string zoneNote;
};

// Compares the watched directory of the state's choice with the listing's
// first state.storeCount rows, writes one CHANGED, MISSING or NEW row per
// difference into `report` (padded to at least 10 rows when there is any),
// then refills the listing from the directory. The directory is read once and
// each file measured once. A remembered time matches when it names the same
// moment as the file's (whatever separators wrote it); a size of more than
// ten digits matches its cut as the baseline stores it.
ScanResult Scan(Grid& listing, Grid& report, Lister& lister, const ProgramState& state, const DisplayLocale& locale,
                const ScanTuning& tuning = {});

// Lists `directory` while `prepare`, which builds `index`, runs on a thread
// beside it (which then measures with the others): the measuring threads
// look each file up in the index once it is ready, and what they could not
// look up is looked up after. With `judging`
// (the locale the stamps are rendered in), they also compare each file its
// group's one row would claim with that row, for a comparison that keeps no
// stamps (CompareListed without a refresh). The tuning says which of these
// happen. The lister's status; an exception of `prepare`, or of a look-up
// on a measuring thread, is thrown here, once the listing is done.
Status ListBeside(Lister& lister, const std::string& directory, Lister::Order order, const RowIndex& index,
                  const std::function<void()>& prepare, const DisplayLocale* judging = nullptr,
                  const ScanTuning& tuning = {});

// The comparison of Scan for a directory listed by ListBeside with the index
// of `remembered` (its status is the caller's). With `refreshed`, that grid
// then becomes the directory's listing (the lister must be in listing
// order); without, only the report and the figures are made (the total size
// is the same sum either way).
ScanResult CompareListed(const RememberedRows& remembered, const RowIndex& index, const Lister& lister, Grid& report,
                         Grid* refreshed, const DisplayLocale& locale, const ScanTuning& tuning = {});

}  // namespace kelvarin
