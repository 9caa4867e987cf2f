#include <gtest/gtest.h>
#include <windows.h>

#include "common/path_join.h"
#include "platform/windows_text.h"
#include "store/baseline_writer.h"
#include "store/save_step_recording.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// The index is ignored because every save here writes a single row.
BaselineEntry Entry(int) { return BaselineEntry::FromCells("A.TXT", "       10", "09/09/01  01:46:40 AM"); }

// Builds 160 bytes: a count record holding 1, then the name padded to 40, the size to 10 and the
// stamp to 30.
std::string OneEntryFile() {
    std::string bytes(80, '\0');
    bytes[0] = 1;
    bytes += std::string("A.TXT") + std::string(35, ' ') + "       10 " + "09/09/01  01:46:40 AM" + std::string(9, ' ');
    return bytes;
}

// A save that cannot complete leaves the old baseline as it was and no
// temporary file behind; one that can replaces it.
TEST(BaselineWriterWindows, failedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    // The file of a baseline without entries. It differs from OneEntryFile, so the comparison
    // below can tell a kept file from a replaced one.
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
        // An empty directory text selects the temporary directory itself.
        const std::string directory = *c.directory ? dir / c.directory : dir.path();
        const std::string path = directory + "\\windows.bsl";
        // A plain file takes the place of the parent directory, so "file.txt\data" cannot be made.
        if (std::string_view(c.directory).starts_with("file.txt")) WriteBytes(dir / "file.txt", "");
        if (c.exists) {
            WriteBytes(path, old);
            if (c.readOnly) {
                // The attribute is set after the write, since a read-only file could no longer be
                // filled.
                ASSERT_TRUE(SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
            }
        }
        const Status status = WriteBaselineFile(path, 1, Entry);
        EXPECT_EQ(status.ok(), c.saves) << status.message();
        // Here the target directory does not exist and cannot be listed. The parent is checked
        // instead: only the blocking file may be there.
        if (!c.exists && !c.saves) {
            EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"file.txt"});
            continue;
        }
        EXPECT_EQ(DirectoryNames(directory), std::vector<std::string>{"windows.bsl"}) << "no temporary file";
        EXPECT_EQ(ReadBytes(path), c.saves ? OneEntryFile() : old);
        if (!c.saves) {
            // Reached just for the read-only case, the one failure with an old baseline to speak
            // of.
            EXPECT_NE(status.message().find("The previous baseline is unchanged."), std::string::npos);
        }
    }
}

// The leftover of a save that was killed is removed by the next save; the
// temporary file of a save still running (locked) is left alone, and so is
// anything not named like ours.
TEST(BaselineWriterWindows, saveRemovesUnlockedLeftoversOnly) {
    TempDirectory dir;
    WriteBytes(dir / ".windows.bsl.123456.tmp", "killed");
    WriteBytes(dir / ".windows.bsl.12345x.tmp", "not ours");
    WriteBytes(dir / ".system.bsl.654321.tmp", "the other baseline's");
    WriteBytes(dir / ".windows.bsl.000001.tmp", "running");
    const HANDLE running =
        CreateFileW(Widen(dir / ".windows.bsl.000001.tmp").c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(
        LockFileEx(running, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));

    const Status status = WriteBaselineFile(dir / "windows.bsl", 1, Entry);
    ASSERT_TRUE(status.ok()) << status.message();
    // A file marked for deletion stays listed until its last handle closes.
    CloseHandle(running);
    EXPECT_EQ(DirectoryNames(dir.path()), (std::vector<std::string>{".system.bsl.654321.tmp", ".windows.bsl.000001.tmp",
                                                                    ".windows.bsl.12345x.tmp", "windows.bsl"}));
}

// The new baseline lasts a crash: its bytes are flushed before the move, and
// the move replaces the old file and is written through (REPLACE_EXISTING 1,
// WRITE_THROUGH 8) so nothing of it waits in a cache.
TEST(BaselineWriterWindows, durabilitySteps_inTheirOrder) {
    TempDirectory dir;
    WriteBytes(dir / "windows.bsl", std::string(2, '\0'));
    SaveStepRecording recording;
    ASSERT_TRUE(WriteBaselineFile(dir / "windows.bsl", 1, Entry).ok());
    using S = SaveStepRecording::Step;
    EXPECT_EQ(recording.steps(), (std::vector<S>{{SaveStep::CreateLockedTemporary, true, 0},
                                                 {SaveStep::Write, true, 0},
                                                 {SaveStep::SyncFile, true, 0},
                                                 {SaveStep::CloseTemporary, true, 0},
                                                 {SaveStep::Rename, true, 9}}));
    EXPECT_EQ(ReadBytes(dir / "windows.bsl"), OneEntryFile());
}

// A save paused once its temporary file is closed, when only its lock keeps
// it from another save's clean-up: the file is locked (no other handle can
// lock it whole), and another save meanwhile leaves it be.
TEST(BaselineWriterWindows, saveInProgress_holdsItsTemporaryLocked) {
    TempDirectory dir;
    const std::string path = JoinPath(dir.path(), "windows.bsl");
    WriteBytes(path, std::string(2, '\0'));
    bool paused = false;
    bool lockedByTheSave = false;
    std::string temp;
    Status second = Status::Failure("(not run)");
    SaveStepRecording recording([&](SaveStep step) {
        if (step != SaveStep::CloseTemporary || paused) return;
        paused = true;
        for (const std::string& name : DirectoryNames(dir.path())) {
            if (name != "windows.bsl") temp = name;
        }
        const HANDLE file =
            CreateFileW(Widen(JoinPath(dir.path(), temp)).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        OVERLAPPED whole{};
        lockedByTheSave =
            file != INVALID_HANDLE_VALUE &&
            !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        second = WriteBaselineFile(path, 1, Entry);
    });
    const Status first = WriteBaselineFile(path, 1, Entry);
    ASSERT_TRUE(paused);
    EXPECT_FALSE(temp.empty()) << "the paused save's temporary file";
    EXPECT_TRUE(lockedByTheSave) << temp;
    EXPECT_TRUE(second.ok()) << second.message();
    EXPECT_TRUE(first.ok()) << first.message();
    EXPECT_EQ(ReadBytes(path), OneEntryFile());
}

}  // namespace
}  // namespace kelvarin
