// The About box's memory figures from /proc/meminfo-style text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/memory_lines.h"
#include "platform/memory_status.h"

namespace kelvarin {
namespace {

// MemFree is fixed and larger than some of the totals, so a parser that preferred it to
// MemAvailable would miss the 75% of the first case.
std::string MemInfo(const std::string& totalKb, const std::string& availableKb) {
    return "MemTotal:       " + totalKb + " kB\nMemFree:          123456 kB\nMemAvailable:   " + availableKb +
           " kB\nBuffers:           2048 kB\n";
}

TEST(MemoryLines, fromMemInfo_renderKilobytesAndPercent) {
    struct Case {
        const char* what;
        std::string text;
        const char* available;
        const char* inUse;
    };
    // What is in use is the total less the available: 8192 - 2048 = 6144 kB, 75% of 8192. In the
    // last case 1000 + 500 + 1000 = 2500 kB count as available; taking SwapCached for Cached would
    // push that sum past the total.
    const Case cases[] = {
        {"8 MB gets a leading zero", MemInfo("8192", "2048"), "Physical Memory Available to Windows:  08,192 KB",
         "Physical Memory Currently In Use:  75%"},
        {"32 MB", MemInfo("32768", "32768"), "Physical Memory Available to Windows:  32,768 KB",
         "Physical Memory Currently In Use:  0%"},
        {"24 GB does not wrap at 4 GB", MemInfo("25165824", "0"),
         "Physical Memory Available to Windows:  25,165,824 KB", "Physical Memory Currently In Use:  100%"},
        {"fields in another order, tabs", "MemAvailable:\t4096 kB\nMemTotal:\t16384 kB\n",
         "Physical Memory Available to Windows:  16,384 KB", "Physical Memory Currently In Use:  75%"},
        {"no MemAvailable: free + buffers + cached",
         "MemTotal: 10000 kB\nMemFree: 1000 kB\nBuffers: 500 kB\n"
         "Cached: 1000 kB\nSwapCached: 9000 kB\n",
         "Physical Memory Available to Windows:  10,000 KB", "Physical Memory Currently In Use:  75%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto status = ParseMemInfo(c.text);
        ASSERT_TRUE(status.has_value());
        // The line worded as available memory is given the total, so 32768 kB with none in use and
        // 25165824 kB with all in use both show the total.
        EXPECT_EQ(MemoryAvailableLine(status->totalPhysicalBytes, DisplayLocale::American()), c.available);
        EXPECT_EQ(MemoryInUseLine(status->percentInUse), c.inUse);
    }
}

// Without a usable MemTotal there is nothing to take a percentage of. The last text shows that a
// field name must match from its first letter.
TEST(MemoryStatus, unusableMemInfo_givesNothing) {
    for (const char* text : {"", "MemFree: 100 kB\n", "MemTotal: 0 kB\n", "MemTotal: lots\n", "XMemTotal: 5 kB\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseMemInfo(text).has_value());
    }
}

TEST(MemoryStatus, readsTheGivenFile_andFallsBackWhenItIsMissing) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array.
    char path[] = "/tmp/kelvarin-meminfo-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the read below.
    std::ofstream(path) << MemInfo("8192", "4096");
    const MemoryStatus fromFile = ReadMemoryStatus(path);
    EXPECT_EQ(fromFile.totalPhysicalBytes, 8192u * 1024);
    EXPECT_EQ(fromFile.percentInUse, 50);
    unlink(path);

    // The machine's own figures: some memory, a sane share of it in use.
    const MemoryStatus fallback = ReadMemoryStatus(path);
    EXPECT_GT(fallback.totalPhysicalBytes, 0u);
    EXPECT_GE(fallback.percentInUse, 0);
    EXPECT_LE(fallback.percentInUse, 100);
}

}  // namespace
}  // namespace kelvarin
