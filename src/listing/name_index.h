#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lister.h"

namespace kelvarin {

// Resolves the names held in listing rows to the files a lister holds, each
// file answering for at most one row. Names compare lower-cased; among files
// whose names differ only in case, the first in listing order not yet claimed
// answers. The index refers to the lister's names: rebuild it after setPath.
class NameIndex {
public:
    explicit NameIndex(const Lister& lister);

    enum class Match { None, Exact, Cut };
    struct Resolution {
        int file = -1;
        Match match = Match::None;
    };

    // Claims the file a row's name (trailing blanks removed) designates. A
    // name that fills a stored name field (40 bytes, blanks included) and
    // names no file stands for the first unclaimed file whose longer name
    // begins with it: stored names are cut to 40 bytes.
    Resolution claim(std::string_view rowName);

private:
    int claimFrom(std::vector<int>& group);

    const Lister& lister_;
    std::unordered_map<std::string_view, std::vector<int>> byName_;
    std::unordered_map<std::string_view, std::vector<int>> longByPrefix_;
    std::vector<char> claimed_;
};

}  // namespace kelvarin
