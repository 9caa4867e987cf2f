/*
 * Copies a lister's files into plain values, so that the tests can compare whole listings with ==
 * and a mismatch prints readably.
 */
#pragma once

// A lister's files as the lister tests compare them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/lister.h"

namespace kelvarin::lister_test {

inline constexpr std::int64_t kT = 857764628;

struct Listed {
    std::string name, realName;
    std::int64_t size, mtime;
    bool operator==(const Listed&) const = default;
};

// Keeps the lister's order, which therefore counts in a comparison. An unmeasured file fails the
// test but is still copied.
inline std::vector<Listed> ListingOf(const Lister& lister) {
    std::vector<Listed> out;
    for (const ListedFile* listed : lister.files()) {
        const ListedFile& f = *listed;
        EXPECT_TRUE(f.measured) << f.realName;
        out.push_back({f.name, f.realName, f.size, f.mtime});
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const Listed& l) {
    return os << l.name << " (" << l.realName << ") " << l.size << " @" << l.mtime;
}

}  // namespace kelvarin::lister_test
