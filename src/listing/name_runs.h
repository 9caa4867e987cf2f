#pragma once

#include <string_view>
#include <vector>

#include "listing/comparison_rules.h"

namespace kelvarin {

// Claims the first unclaimed name of a run in listing order: the names at
// `first` on that are `name` or, `byPrefix`, longer ones beginning with it.
// Claims only ever move forward, so `passed` (the run's own, kept at its
// first name) counts the names before which none is left. `nameAt(i)` gives
// the i-th of `count` names; the claimed one's place, or -1.
template <typename NameAt>
int ClaimFromRun(int& passed, int first, int count, const NameAt& nameAt, std::vector<char>& claimed,
                 std::string_view name, bool byPrefix) {
    for (int i = first + passed; i < count; i = first + ++passed) {
        const std::string_view candidate = nameAt(i);
        if (byPrefix ? !CutStandsFor(name, candidate) : candidate != name) break;
        if (!claimed[static_cast<std::size_t>(i)]) {
            claimed[static_cast<std::size_t>(i)] = 1;
            ++passed;
            return i;
        }
    }
    return -1;
}

}  // namespace kelvarin
