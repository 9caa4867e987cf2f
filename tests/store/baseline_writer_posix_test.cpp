// Saves that fail through POSIX errors and limits, and saves killed or
// running beside another.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

#include "store/baseline_writer.h"
#include "store/fixture_entries.h"
#include "store/save_step_recording.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

struct FailingSave {
    const char* title;
    // Prepares the data directory and returns the baseline's path.
    std::function<std::string(const TempDirectory&)> prepare;
    int count;
    rlim_t sizeLimit;    // 0: none; else the save runs in a child under it
    std::string reason;  // what the message must say
};

TEST(WriteBaselineFile, failingSave_keepsTheOldFileAndSaysWhy) {
    // CI runs as root, which ignores permission bits: these failures are
    // real for every user.
    const FailingSave cases[] = {
        {"a directory in the file's place",
         [](const TempDirectory& d) {
             mkdir((d / "windows.bsl").c_str(), 0755);
             WriteBytes(d / "windows.bsl/keep", "old");
             return d / "windows.bsl";
         },
         3, 0, std::strerror(EISDIR)},
        {"a file in the data directory's place",
         [](const TempDirectory& d) {
             WriteBytes(d / "data", "not a directory");
             return d / "data/windows.bsl";
         },
         3, 0, std::strerror(ENOTDIR)},
        {"a file-size limit below the new file",
         [](const TempDirectory& d) {
             WriteBytes(d / "windows.bsl", ReadBytes(kFixture));
             return d / "windows.bsl";
         },
         6, 400, std::strerror(EFBIG)},
    };
    for (const FailingSave& c : cases) {
        SCOPED_TRACE(c.title);
        TempDirectory dir;
        const std::string path = c.prepare(dir);
        const std::vector<std::string> namesBefore = DirectoryNames(dir.path());
        struct stat st {};
        const bool oldFile = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        const std::string oldBytes = oldFile ? ReadBytes(path) : std::string();

        std::string message;
        if (c.sizeLimit > 0) {
            message = testsupport::RunInChild([&] {
                signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of dying
                const rlimit limit{c.sizeLimit, c.sizeLimit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("(no limit)");
                const Status s = WriteBaselineFile(path, c.count, FixtureEntry);
                return s ? std::string("(saved)") : s.message();
            });
        } else {
            const Status s = WriteBaselineFile(path, c.count, FixtureEntry);
            message = s ? "(saved)" : s.message();
        }
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(DirectoryNames(dir.path()), namesBefore) << "no temporary left, nothing created";
        if (oldFile) {
            EXPECT_EQ(ReadBytes(path), oldBytes);
        }
    }
}

TEST(WriteBaselineFile, leftoversOfKilledSavesGo_aRunningSavesFileStays) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, ReadBytes(kFixture));
    // A save killed while it writes leaves its temporary file behind.
    const std::string killed = testsupport::RunInChild([&] {
        WriteBaselineFile(path, 3, [](int i) {
            if (i == 2) raise(SIGKILL);
            return FixtureEntry(i);
        });
        return std::string("(not killed)");
    });
    ASSERT_NE(killed, "(not killed)");
    const std::vector<std::string> afterKill = DirectoryNames(dir.path());
    ASSERT_EQ(afterKill.size(), 2u);
    ASSERT_EQ(afterKill[0].substr(0, 13), ".windows.bsl.");
    ASSERT_EQ(ReadBytes(path), ReadBytes(kFixture)) << "the old baseline stays";

    WriteBytes(dir / ".windows.bsl.Stale1", "left by an earlier kill");
    // A save running beside this one: its temporary file is locked, through
    // an open file description of its own.
    WriteBytes(dir / ".windows.bsl.Runs42", "being written");
    const int running = open((dir / ".windows.bsl.Runs42").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);
    // Not of our naming: never touched.
    for (const char* name :
         {".windows.bsl.toolong7", ".windows.bsl.ab-cd!", ".system.bsl.Stale2", "windows.bsl.Stale3"}) {
        WriteBytes(dir / name, "other");
    }

    const Status saved = WriteBaselineFile(path, 2, FixtureEntry);
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(DirectoryNames(dir.path()),
              (std::vector<std::string>{".system.bsl.Stale2", ".windows.bsl.Runs42", ".windows.bsl.ab-cd!",
                                        ".windows.bsl.toolong7", "windows.bsl", "windows.bsl.Stale3"}));
    EXPECT_EQ(ReadBytes(dir / ".windows.bsl.Runs42"), "being written");
    close(running);
}

// The new baseline lasts a crash: its bytes are synced before the rename, and
// the rename is synced through the directory after it.
TEST(WriteBaselineFile, durabilitySteps_inTheirOrder) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, ReadBytes(kFixture));
    SaveStepRecording recording;
    ASSERT_TRUE(WriteBaselineFile(path, 2, FixtureEntry));
    using S = SaveStepRecording::Step;
    EXPECT_EQ(recording.steps(), (std::vector<S>{{SaveStep::CreateLockedTemporary, true, 0},
                                                 {SaveStep::Write, true, 0},
                                                 {SaveStep::SyncFile, true, 0},
                                                 {SaveStep::CloseTemporary, true, 0},
                                                 {SaveStep::Rename, true, 0},
                                                 {SaveStep::SyncDirectory, true, 0}}));
}

}  // namespace
}  // namespace kelvarin
