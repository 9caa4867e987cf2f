/*
 * Checks the text of a size cell and of the summary line against tables of exact results, with the
 * edge cases of zero and of numbers wider than usual.
 */
#include "listing/listing_row.h"

#include <gtest/gtest.h>

namespace kelvarin {
namespace {

// Sizes are right-aligned in nine places; ten digits or more run past that width whole.
TEST(PadSize, padsToNineButNeverCuts) {
    const struct {
        std::int64_t size;
        const char* expected;
    } cases[] = {
        {0, "        0"},         {5, "        5"},           {512, "      512"},           {12345678, " 12345678"},
        {123456789, "123456789"}, {1234567890, "1234567890"}, {99999999999, "99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(PadSize(c.size), c.expected);
    }
}

// A zero on either side of the point is dropped but the point stays: 0.4 gives ".4", 100 gives
// "100." and 0 gives a lone ".".
TEST(SummaryText, countThenMegabytesInOneDecimal) {
    const struct {
        int files;
        double bytes;
        const char* expected;
    } cases[] = {
        {0, 0, "0 Files [.MB]"},  // empty directory
        {12, 1.5 * 1024 * 1024, "12 Files [1.5MB]"},
        {65, 0.4 * 1024 * 1024, "65 Files [.4MB]"},
        {3, 40000, "3 Files [.MB]"},  // 0.038 MB rounds to nothing
        {1, 100 * 1024 * 1024, "1 Files [100.MB]"},
        {32767, 2560.0 * 1024 * 1024, "32767 Files [2560.MB]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(SummaryText(c.files, c.bytes, DisplayLocale::American()), c.expected);
    }
}

}  // namespace
}  // namespace kelvarin
