/*
 * Pins down how the used share of memory becomes a whole percentage: halves round up, and more
 * available than total counts as nothing in use.
 */
#include "platform/memory_status.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvarin {
namespace {

TEST(MemoryStatus, percentInUse_roundsToNearestWholePercent) {
    struct Case {
        std::uint64_t total, available;
        int percent;
    };
    // 1000 with 495 available leaves 505 in use, 50.5%, which becomes 51. In the last case 12 GB
    // in bytes times 100 fits in 64 bits but not in 32.
    const Case cases[] = {
        {1000, 1000, 0},
        {1000, 0, 100},
        {1000, 996, 0},                                // 0.4 rounds down
        {1000, 995, 1},                                // 0.5 rounds up
        {1000, 495, 51},                               // 50.5
        {1000, 496, 50},                               // 50.4
        {3, 1, 67},                                    // 66.67
        {3, 2, 33},                                    // 33.33
        {1000, 2000, 0},                               // more available than total
        {25165824ULL * 1024, 12582912ULL * 1024, 50},  // bytes of 24 GB, no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " / " + std::to_string(c.available));
        EXPECT_EQ(PercentInUse(c.total, c.available), c.percent);
    }
}

}  // namespace
}  // namespace kelvarin
