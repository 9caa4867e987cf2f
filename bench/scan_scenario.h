#pragma once

#include <string>

#include "common/program_state.h"

namespace kelvarin::bench {

// The benchmarks' directory and baselines, laid out under one root:
//   root/watched         the generated directory, in its changed state
//   root/data/windows.bsl  its baseline, written before the changes
//   root/empty/windows.bsl an empty baseline (every file is NEW)
// After the baseline is written, 1% of the files change (size or time), 1%
// are deleted and as many new ones are added, so the count stays the same.
struct ScanScenario {
    int files = 0;
    int changed = 0;
    int missing = 0;
    int added = 0;

    static ScanScenario Create(const std::string& root, int files);

    static std::string Watched(const std::string& root) { return root + "/watched"; }
    // The program state of a scan against the real or the empty baseline.
    static ProgramState State(const std::string& root, bool emptyBaseline = false);
};

}  // namespace kelvarin::bench
