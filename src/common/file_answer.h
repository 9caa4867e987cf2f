#pragma once

#include <optional>

namespace kelvarin {

// What the comparison of a remembered row with its file found.
enum class Verdict : unsigned char { Unchanged, Changed, Missing };

// A file's group of remembered rows, as the scan's row index finds it by
// the file's name.
struct RowGroup {
    int first = -1;          // the group's first row; -1: no row shares the file's key
    bool claimable = false;  // that row would claim the file, were both their group's only ones
    bool lone = false;       // the group is that row alone, compared, and it looks for its file
};

// What the scan's look-up answered for one listed file while the file was
// measured, kept beside it for the comparison.
struct FileAnswer {
    bool answered = false;  // false: not looked up (it came before the index was ready)
    RowGroup group;
    // Where the file and its group's row were judged on the measuring thread.
    std::optional<Verdict> judged;
};

}  // namespace kelvarin
