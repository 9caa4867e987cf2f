/*
 * Checks what Session::startUp() does with the baseline file: it creates one from the directory on
 * a first run, loads it untouched on a later run, and reports by warnings when it can neither
 * write the file nor read the directory. The tests share a fixture that builds a small watched
 * directory and a ProgramState pointing at it. A test that needs another directory changes the
 * state before it constructs its Session.
 */
#include "listing/session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/path_join.h"
#include "support/grid_cells.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::ReadBytes;
using testsupport::TempDirectory;

constexpr std::int64_t kT = 857764628;

class SessionStartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseUtc();
        std::filesystem::create_directory(watched);
        std::filesystem::create_directory(data);
        MakeFile(watched + "/autoexec.bat", 5, kT);
        // 1.5 MB exactly; the 5 bytes of the other file vanish in rounding, which gives the
        // "[1.5MB]" of the summary.
        MakeFile(watched + "/config.sys", 1024 * 1024 + 512 * 1024, kT);
        state.windowsDirectory = watched;
        state.systemDirectory = root / "system";
        state.programDirectory = data;
    }

    // Must stay the first member: members are initialised in declaration order, and the two paths
    // below are built from it.
    TempDirectory root;
    const std::string watched = root / "windows";
    const std::string data = root / "data";
    ProgramState state;
};

TEST_F(SessionStartUp, firstRun_createsTheBaselineFromTheDirectory) {
    Session session(state);
    const Session::Outcome outcome = session.startUp();
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(outcome.warnings.empty());
    // Two files make three records of 80 bytes, 240 in all, so the file holds one record besides
    // those of the listing.
    EXPECT_EQ(ReadBytes(data + "/windows.bsl").size(), 80u * 3);
    EXPECT_EQ(session.state().storeCount, 2);
    EXPECT_EQ(session.listing().cell(0, 0), "AUTOEXEC.BAT");
    EXPECT_EQ(session.summaryText(), "2 Files [1.5MB]");
}

TEST_F(SessionStartUp, laterRun_loadsTheBaselineAsStored) {
    // This session is a temporary and is gone after the statement; only the baseline file it wrote
    // carries over to the next one.
    ASSERT_TRUE(Session(state).startUp().created);
    const std::string stored = ReadBytes(data + "/windows.bsl");
    // Changes after the first run are not seen until a scan.
    MakeFile(watched + "/autoexec.bat", 6, kT + 60);
    MakeFile(watched + "/new.txt", 3, kT);

    Session session(state);
    const Session::Outcome outcome = session.startUp();
    EXPECT_FALSE(outcome.created);
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_EQ(ReadBytes(data + "/windows.bsl"), stored);
    ASSERT_EQ(session.listing().rows(), 2);
    // Loaded cells keep the blanks they were stored with, unlike the fresh listing of a first run,
    // where the same cell is plain "AUTOEXEC.BAT".
    EXPECT_EQ(session.listing().cell(0, 0), "AUTOEXEC.BAT                            ");
    EXPECT_EQ(session.listing().cell(0, 1), "        5 ");
    // The count is the directory's now; the megabytes are the stored sizes.
    EXPECT_EQ(session.summaryText(), "3 Files [1.5MB]");

    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    ASSERT_EQ(result.changeCount, 2);
    EXPECT_EQ(report.cell(0, 4), "CHANGED");
    EXPECT_EQ(report.cell(1, 0), "NEW.TXT");
    EXPECT_EQ(session.listing().rows(), 3);
}

TEST_F(SessionStartUp, firstRunWhoseBaselineCannotBeWritten_saysSo) {
    // A missing data directory is made; one whose place a file holds cannot be.
    testsupport::WriteBytes(root / "taken", "a file");
    state.programDirectory = root / "taken";
    Session session(state);
    const Session::Outcome outcome = session.startUp();
    // `created` tells that this was a first run, not that a file exists: it stays true beside
    // `saveFailed`.
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(outcome.saveFailed);
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_NE(outcome.warnings[0].find(JoinPath(root / "taken", "windows.bsl")), std::string::npos)
        << outcome.warnings[0];
    EXPECT_EQ(session.listing().rows(), 2) << "the listing is still shown";
}

TEST_F(SessionStartUp, firstRunOverUnreadableDirectory_makesNoBaseline) {
    state.windowsDirectory = root / "missing";
    Session session(state);
    const Session::Outcome outcome = session.startUp();
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_NE(outcome.warnings[0].find(root / "missing"), std::string::npos) << outcome.warnings[0];
    EXPECT_FALSE(outcome.created);
    EXPECT_EQ(session.listing().rows(), 0);
    EXPECT_FALSE(std::filesystem::exists(data + "/windows.bsl")) << "an empty baseline would make every file NEW later";
}

}  // namespace
}  // namespace kelvarin
