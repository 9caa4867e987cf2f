#include "store/baseline_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/fixture_entries.h"
#include "store/save_step_recording.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// 32,767 entries, the fixture's three over and over: count FF 7F.
std::string FullestFile() {
    // Drops the fixture's 80-byte count record and keeps its three entries, 240 bytes.
    const std::string entries = ReadBytes(kFixture).substr(80);
    std::string bytes = "\xFF\x7F" + std::string(78, '\0');
    // 32767 / 3 is 10922 whole rounds, or 32,766 entries; the first entry once more, added below,
    // completes the count.
    for (int i = 0; i < 32767 / 3; ++i) bytes += entries;
    return bytes + entries.substr(0, 80);
}

// A longer old file must leave no tail behind, and a save without entries gives just the two count
// bytes.
TEST(WriteBaselineFile, replacesTheOldFileWithExactlyTheNewBytes) {
    const struct {
        const char* title;
        std::string old;
        int count;
        std::string expected;
    } cases[] = {
        {"no old file", "", 3, ReadBytes(kFixture)},
        {"longer old file", ReadBytes(kFixture) + std::string(400, 'x'), 3, ReadBytes(kFixture)},
        {"no entries", ReadBytes(kFixture), 0, std::string(2, '\0')},
        {"the most entries the count holds", "", 32767, FullestFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDirectory dir;
        const std::string path = dir / "windows.bsl";
        // An empty old text means that no file exists before the save, not that an empty one does.
        if (!c.old.empty()) WriteBytes(path, c.old);
        const Status status = WriteBaselineFile(path, c.count, FixtureEntry);
        ASSERT_TRUE(status) << status.message();
        EXPECT_EQ(ReadBytes(path), c.expected);
        EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"windows.bsl"}) << "no temporary left";
    }
}

// A data directory named for the first time is made, parents and all.
TEST(WriteBaselineFile, missingDirectory_isMadeWithItsParents) {
    TempDirectory dir;
    const std::string path = dir / "kv/data/windows.bsl";
    ASSERT_TRUE(WriteBaselineFile(path, 3, FixtureEntry)) << path;
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixture));
    EXPECT_EQ(DirectoryNames(dir / "kv/data"), std::vector<std::string>{"windows.bsl"});
}

TEST(WriteBaselineFile, moreRowsThanTheCountFieldHolds_keepsTheOldFileAndSaysWhy) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, ReadBytes(kFixture));
    const std::vector<std::string> namesBefore = DirectoryNames(dir.path());
    // One row more than the signed 16-bit count can express. The save has to refuse it and leave
    // the old file and the directory as they were.
    const Status s = WriteBaselineFile(path, 32768, FixtureEntry);
    const std::string message = s ? "(saved)" : s.message();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("32,767"), std::string::npos) << message;
    EXPECT_EQ(DirectoryNames(dir.path()), namesBefore) << "no temporary left, nothing created";
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixture));
}

// A save paused after its temporary file is written, synced and closed, when
// only its lock tells it from a leftover: a second save of the same baseline,
// run meanwhile, cleans up leftovers but must leave the first one's temporary
// file alone, so that the first save still completes, last, with its own bytes.
TEST(WriteBaselineFile, saveInProgress_isNotRemovedByAnotherSavesCleanUp) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, std::string(2, '\0'));
    bool paused = false;
    Status second = Status::Failure("(not run)");
    std::vector<std::string> namesWhilePaused;
    SaveStepRecording recording([&](SaveStep step) {
        if (step != SaveStep::CloseTemporary || paused) return;
        paused = true;
        namesWhilePaused = DirectoryNames(dir.path());
        second = WriteBaselineFile(path, 1, [](int) { return FixtureEntry(1); });
    });
    const Status first = WriteBaselineFile(path, 3, FixtureEntry);
    ASSERT_TRUE(paused);
    ASSERT_EQ(namesWhilePaused.size(), 2u) << "the baseline and the paused save's temporary file";
    EXPECT_TRUE(second) << second.message();
    ASSERT_TRUE(first) << first.message();
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixture)) << "the paused save finished last";
    EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"windows.bsl"});
}

}  // namespace
}  // namespace kelvarin
