#pragma once

#include <optional>

namespace kelvarin {

// What the comparison of a remembered row with its file found.
enum class Verdict : unsigned char { Unchanged, Changed, Missing };

// A file's group of remembered rows, as the scan's row index finds it by
// the file's name.
// Four bytes, as the lister keeps one answer beside each file.
struct RowGroup {
    int first : 30 = -1;         // the group's first row; -1: no row shares the file's key
    bool claimable : 1 = false;  // that row would claim the file, were both their group's only ones
    bool lone : 1 = false;       // the group is that row alone, compared, and it looks for its file
};

// What the scan's look-up answered for one listed file while the file was
// measured, kept beside it for the comparison.
struct FileAnswer {
    RowGroup group;
    bool answered = false;  // false: not looked up (it came before the index was ready)
    // Where the file and its group's row were judged on the measuring thread.
    std::optional<Verdict> judged;

    static FileAnswer Of(RowGroup group) {
        FileAnswer answer;
        answer.group = group;
        answer.answered = true;
        return answer;
    }
};

}  // namespace kelvarin
