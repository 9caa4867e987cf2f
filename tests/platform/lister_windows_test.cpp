#include <gtest/gtest.h>
#include <windows.h>

#include "platform/file_status.h"
#include "platform/lister.h"
#include "platform/windows_text.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

constexpr std::int64_t kThen = 1000000000;  // Sep 9 2001

// The find data alone give each file's size and time; directories are left
// out, names sort lower-cased (letters outside ASCII too, as Windows maps
// them), and a name the ANSI code page cannot spell is kept with '?' for the
// baseline and its real name for opening.
TEST(ListerWindows, listsPlainFilesWithTheirFiguresFromTheFindData) {
    TempDirectory dir;
    MakeFile(dir / "Zeta.DLL", 4096, kThen);
    MakeFile(dir / "alpha.txt", 0, kThen + 1);
    MakeFile(dir / "Big.bin", 5000000000LL, kThen + 2);
    MakeFile(dir / "snow\xe2\x98\x83.ini", 7, kThen + 3);
    MakeFile(dir / "\xc3\x89t\xc3\xa9.txt", 9, kThen + 4);  // "Été.txt"
    ASSERT_TRUE(CreateDirectoryW(Widen(dir / "subdir").c_str(), nullptr));

    Lister lister;
    ASSERT_TRUE(lister.setPath(dir.path()).ok());
    struct Expected {
        const char* name;
        const char* realName;
        const char* openName;
        std::int64_t size;
        std::int64_t mtime;
    } expected[] = {
        {"alpha.txt", "alpha.txt", "", 0, kThen + 1},
        {"big.bin", "Big.bin", "", 5000000000LL, kThen + 2},
        {"snow?.ini", "snow?.ini", "snow\xe2\x98\x83.ini", 7, kThen + 3},
        {"zeta.dll", "Zeta.DLL", "", 4096, kThen},
        // Lower-cased by Windows' own case mapping, in the code page (1252).
        {"\xe9t\xe9.txt", "\xc9t\xe9.txt", "\xc3\x89t\xc3\xa9.txt", 9, kThen + 4},
    };
    ASSERT_EQ(lister.count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        const ListedFile& f = lister.file(i);
        EXPECT_EQ(f.name, expected[i].name);
        EXPECT_EQ(f.realName, expected[i].realName);
        EXPECT_EQ(f.openName(), expected[i].openName);
        EXPECT_EQ(f.size, expected[i].size);
        EXPECT_EQ(f.mtime, expected[i].mtime);
        EXPECT_TRUE(f.measured);
    }
    EXPECT_EQ(lister.totals().bytes, 5000004112LL);
    EXPECT_EQ(lister.totals().unmeasured, 0);
}

TEST(ListerWindows, missingDirectoryFailsAndEmptiesTheList) {
    TempDirectory dir;
    MakeFile(dir / "a.txt", 1, kThen);
    Lister lister;
    ASSERT_TRUE(lister.setPath(dir.path()).ok());
    const Status status = lister.setPath(dir / "none");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(lister.count(), 0);
    EXPECT_EQ(lister.totals().bytes, 0);
}

}  // namespace
}  // namespace kelvarin
