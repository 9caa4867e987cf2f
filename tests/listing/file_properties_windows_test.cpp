#include <gtest/gtest.h>

#include "listing/file_properties.h"
#include "platform/file_status.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

constexpr std::int64_t kThen = 1000000000;  // Sep 9 2001

// Upper-cased baseline names find their files whatever the case on disk,
// and a name outside the code page is opened by its real name.
TEST(FilePropertiesWindows, listedNamesResolveWithoutRegardToCase) {
    TempDirectory dir;
    MakeFile(dir / "ReadMe.Txt", 3, kThen);
    MakeFile(dir / "caf\xe2\x98\x83.dat", 5, kThen);
    MakeFile(dir / "\xc3\xa9t\xc3\xa9.txt", 7, kThen);  // "été.txt"
    struct Case {
        const char* cell;
        const char* realName;  // "" when nothing answers
    } cases[] = {
        {"README.TXT                              ", "ReadMe.Txt"},
        {"readme.txt", "ReadMe.Txt"},
        {"CAF?.DAT", "caf\xe2\x98\x83.dat"},
        {"CAFE.DAT", ""},
        // Stored upper-cased in the code page (1252): "ÉTÉ.TXT".
        {"\xc9T\xc9.TXT", "\xc3\xa9t\xc3\xa9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        std::string path;
        const Status status = ResolveListedName(dir.path(), c.cell, path);
        if (*c.realName == '\0') {
            EXPECT_FALSE(status.ok());
            continue;
        }
        ASSERT_TRUE(status.ok()) << status.message();
        EXPECT_EQ(path, dir.path() + "\\" + c.realName);
        const FileStatus stat = StatFile(path);
        EXPECT_TRUE(stat.exists);
    }
    EXPECT_TRUE(StatFile(dir / "README.TXT").exists);
    EXPECT_FALSE(StatFile(dir.path()).exists);  // a directory is no file
}

}  // namespace
}  // namespace kelvarin
