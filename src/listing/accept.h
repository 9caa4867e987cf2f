#pragma once

#include <string>
#include <vector>

#include "common/display_locale.h"
#include "common/status.h"
#include "listing/scan.h"
#include "platform/grid.h"
#include "platform/lister.h"
#include "store/baseline_entry.h"

namespace kelvarin {

// One change of a scan's report to take into the baseline.
struct AcceptedChange {
    std::string status;          // CHANGED, MISSING or NEW
    std::string rememberedName;  // CHANGED and MISSING: the remembered row's name cell
    BaselineEntry present;       // CHANGED and NEW: the file's row as a fill from the directory makes it
};

// The change in report row `row` (below result.changeCount), with the present
// state of its file: the lister must still hold the scan's listing. A
// CHANGED file that can no longer be measured is an error.
Status AcceptedChangeOf(const Grid& report, int row, const ScanResult& result, const Lister& lister,
                        const DisplayLocale& locale, AcceptedChange& change);

// Rewrites the baseline at `path` (keeping the old one in its history) with
// the changes' present state: a CHANGED row replaced in place by the file's
// present row, a MISSING row removed, a NEW file's row appended; every other
// row stays as remembered, byte for byte. A change whose row the baseline no
// longer holds, or a damaged baseline, writes nothing.
Status AcceptChanges(const std::string& path, const std::vector<AcceptedChange>& changes);

// Removes report row `row` (below result.changeCount) with its entry in the
// result, keeping the report padded to its minimum of rows.
void RemoveReportEntry(Grid& report, ScanResult& result, int row);

}  // namespace kelvarin
