#pragma once

#include <string>
#include <vector>

#include "common/display_locale.h"
#include "common/status.h"
#include "platform/grid.h"
#include "platform/lister.h"

namespace kelvarin::testsupport {

// What a scan gives: the report, the refreshed listing and the figures.
struct ReferenceOutcome {
    Status status = Status::Ok();
    Grid report{5};
    Grid listing{4};
    int changeCount = 0;
    double totalBytes = 0;
    int unmeasuredCount = 0;
    std::string unmeasuredWarning;
    std::vector<int> entryFiles;
};

// The scan written plainly from the comparison rules, one thread, one pass
// per phase, for the tests to hold the program's scan against: the
// directory listed on one thread, then the listing's first `compared` rows
// judged in row order (phase A), then the listed files not answered for
// reported NEW in listing order (phase B), then the listing refilled from
// the directory (phase C). `lister` is left holding the directory.
ReferenceOutcome ReferenceScan(const Grid& listing, int compared, const std::string& directory,
                               const DisplayLocale& locale, Lister& lister);

}  // namespace kelvarin::testsupport
