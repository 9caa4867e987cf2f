#include <gtest/gtest.h>
#include <windows.h>

#include "platform/windows_text.h"
#include "store/baseline_writer.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

BaselineEntry Entry(int) { return BaselineEntry::FromCells("A.TXT", "       10", "09/09/01  01:46:40 AM"); }

std::string OneEntryFile() {
    std::string bytes(80, '\0');
    bytes[0] = 1;
    bytes += std::string("A.TXT") + std::string(35, ' ') + "       10 " + "09/09/01  01:46:40 AM" + std::string(9, ' ');
    return bytes;
}

// A save that cannot complete leaves the old baseline as it was and no
// temporary file behind; one that can replaces it.
TEST(BaselineWriterWindows, failedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string old = std::string(2, '\0');
    struct Case {
        const char* what;
        bool readOnly;
        bool missingDirectory;
        bool saves;
    } cases[] = {
        {"over a writable file", false, false, true},
        {"over a read-only file", true, false, false},
        {"into a missing directory", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        const std::string path = c.missingDirectory ? dir / "none\\windows.bsl" : dir / "windows.bsl";
        if (!c.missingDirectory) {
            WriteBytes(path, old);
            if (c.readOnly) {
                ASSERT_TRUE(SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
            }
        }
        const Status status = WriteBaselineFile(path, 1, Entry);
        EXPECT_EQ(status.ok(), c.saves) << status.message();
        if (c.missingDirectory) {
            EXPECT_TRUE(DirectoryNames(dir.path()).empty());
            continue;
        }
        EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"windows.bsl"});
        EXPECT_EQ(ReadBytes(path), c.saves ? OneEntryFile() : old);
        if (!c.saves) {
            EXPECT_NE(status.message().find("The previous baseline is unchanged."), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kelvarin
