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
        bool exists;
        bool readOnly;
        const char* directory;  // under the temporary one; made by the save when missing
        bool saves;
    } cases[] = {
        {"over a writable file", true, false, "", true},
        {"over a read-only file", true, true, "", false},
        {"into a missing directory", false, false, "data\\new", true},
        {"into a directory that cannot be made", false, false, "file.txt\\data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        const std::string directory = *c.directory ? dir / c.directory : dir.path();
        const std::string path = directory + "\\windows.bsl";
        if (std::string_view(c.directory).starts_with("file.txt")) WriteBytes(dir / "file.txt", "");
        if (c.exists) {
            WriteBytes(path, old);
            if (c.readOnly) {
                ASSERT_TRUE(SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
            }
        }
        const Status status = WriteBaselineFile(path, 1, Entry);
        EXPECT_EQ(status.ok(), c.saves) << status.message();
        if (!c.exists && !c.saves) {
            EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"file.txt"});
            continue;
        }
        EXPECT_EQ(DirectoryNames(directory), std::vector<std::string>{"windows.bsl"}) << "no temporary file";
        EXPECT_EQ(ReadBytes(path), c.saves ? OneEntryFile() : old);
        if (!c.saves) {
            EXPECT_NE(status.message().find("The previous baseline is unchanged."), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kelvarin
