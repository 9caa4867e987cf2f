// File times in seconds since 1970, on both sides of it: a file dated before
// 1970 keeps its date through the find data and the status.
#include "platform/file_time_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_status.h"
#include "platform/lister.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

// Splits a 64-bit tick count into the two 32-bit halves of a FILETIME: the mask keeps the low
// half, the shift brings down the high one. The start of 1970, 0x019DB1DED53E8000, becomes high
// 0x019DB1DE and low 0xD53E8000.
FILETIME Ticks(std::uint64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// Ticks are 100 ns since 1601-01-01; 1970 begins at tick 116,444,736,000,000,000.
TEST(FileTimeWindows, secondsSince1970_roundedDown) {
    const struct {
        std::uint64_t ticks;
        std::int64_t seconds;
    } cases[] = {
        {116444736000000000ULL, 0},
        {116444736000000000ULL + 9999999, 0},
        {116444736000000000ULL + 10000000, 1},
        {116444736000000000ULL - 1, -1},  // the last tick of 1969
        {116444736000000000ULL - 10000000, -1},
        {116444736000000000ULL - 10000001, -2},
        {116444736000000000ULL - 141829400000000ULL, -14182940},   // 1969-07-20 20:17:40
        {116444736000000000ULL + 9466848000000000ULL, 946684800},  // 2000-01-01
        {0, -11644473600LL},                                       // 1601-01-01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The cases before 1970 tell rounding down from truncation: 10000001 ticks before it is
        // -1.0000001 s, which must give -2 where plain integer division would give -1.
        EXPECT_EQ(SecondsSinceEpoch(Ticks(c.ticks)), c.seconds);
    }
}

TEST(FileTimeWindows, filesDatedBefore1970_keepTheirDate) {
    const std::int64_t times[] = {-286800345, -14182940, -1, 946684799, 946684800};
    testsupport::TempDirectory dir;
    for (const std::int64_t mtime : times) {
        SCOPED_TRACE(mtime);
        char name[32];
        // The offset keeps a minus sign out of the name: -286800345 gives f13199655.txt. Each time
        // yields its own name, as the files of earlier rounds stay in the directory.
        std::snprintf(name, sizeof name, "f%lld.txt", static_cast<long long>(mtime + 300000000));
        testsupport::MakeFile(dir / name, 5, mtime);
        const FileStatus status = StatFile(dir / name);
        EXPECT_TRUE(status.measured);
        EXPECT_EQ(status.mtime, mtime);
        Lister lister;
        ASSERT_TRUE(lister.setPath(dir.path()).ok());
        // Without this flag, a file missing from the listing would skip the time check in the loop
        // and the test would still pass.
        bool listed = false;
        for (int i = 0; i < lister.count(); ++i) {
            if (lister.file(i).name != name) continue;
            listed = true;
            EXPECT_EQ(lister.file(i).mtime, mtime);
        }
        EXPECT_TRUE(listed);
    }
}

}  // namespace
}  // namespace kelvarin
