#pragma once

#include <cstdint>
#include <string>

namespace kelvarin::bench {

struct LimitTally {
    std::int64_t files = 0;  // plain files among the entries measured
    std::int64_t bytes = 0;
    bool read = false;  // false: the directory could not be opened
};

// The machine's limit for listing a directory: one readdir pass and one
// fstatat per entry that may be a plain file, links measured as themselves,
// on `statThreads` threads beside the reading one, which joins them once the
// directory is read. Nothing is kept, sorted or rendered, so no lister can be
// faster on the same threads.
LimitTally LimitPass(const std::string& directory, int statThreads);

}  // namespace kelvarin::bench
