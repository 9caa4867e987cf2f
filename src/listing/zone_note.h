#pragma once

#include <cstdint>
#include <string>

#include "common/display_locale.h"
#include "listing/scan.h"
#include "platform/grid.h"
#include "platform/lister.h"

namespace kelvarin {

// When every entry of a scan's report is a CHANGED file of the same size
// whose stamp differs from the remembered one by the same whole number of
// hours, the one line that says the time zone changed ("N files differ only
// by exactly H hours: the time zone changed since the baseline was saved");
// else "". For baselines whose zone is not known.
std::string HourShiftNote(const Grid& report, const ScanResult& result, const Lister& lister,
                          const DisplayLocale& locale, std::int64_t now);

}  // namespace kelvarin
