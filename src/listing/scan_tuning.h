#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "common/status.h"

namespace kelvarin {

// How a scan spends its time: every choice gives the same report, exit
// outcome and listing, so tests run each one against the plain rules and
// benchmarks compare them. The defaults are the fastest measured.
struct ScanTuning {
    // Threads that measure the entries, the reading one included; 0 lets the
    // lister choose by the directory's size.
    int threads = 0;
    // Parts the comparison runs in, each on a thread; 0 chooses by size.
    int compareParts = 0;
    // The measuring threads look each file up in the row index while it is
    // at hand; else the comparison looks every file up.
    bool lookUpWhileMeasuring = true;
    // Without a refresh, the measuring threads also judge a file whose group
    // is one row and that file.
    bool judgeWhileMeasuring = true;
    // A group of one row and the one file it claims is compared from their
    // figures alone; else by the full rules, as every other group is.
    bool compareAlone = true;

    // For tests, and no tuning: called at the start of each part of the
    // comparison, on that part's thread. What it throws is what a fault in
    // that part would throw; the scan must fail with it.
    std::function<void(std::size_t part)> partFault;
    // For tests, and no tuning: called on a measuring thread each time it
    // looks a batch of files up (with lookUpWhileMeasuring, where files are
    // measured one by one). What it throws is what a fault in the look-up or
    // the judging there would throw; the scan must fail with it.
    std::function<void()> measuringFault;
};

// The environment variable the benchmarks choose a tuning by.
inline constexpr const char* kScanTuningVariable = "KELVARIN_SCAN_TUNING";

// A tuning from text such as "threads=2,parts=4,lookup=0,judge=0,alone=0":
// any of those fields, comma-separated, over the defaults.
Status ParseScanTuning(std::string_view text, ScanTuning& tuning);

}  // namespace kelvarin
