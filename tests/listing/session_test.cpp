/*
 * Drives a Session over a temporary directory through its first run, a later run and a scan, and
 * checks the baseline file, listing, summary and warnings each one leaves. A first run lists the
 * directory and stores it; a later run shows the stored rows until a scan replaces them with the
 * directory's present state. The failure cases check that a baseline which can't be written is
 * reported, and that an unreadable or half-read directory neither creates nor alters one. Sessions
 * in a test share the paths in the fixture's state, so what one stores on disk is what the next
 * one loads.
 */
#include "listing/session.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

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
        // 1.5 MB exactly; the other file's 5 bytes vanish in rounding, which gives the "[1.5MB]"
        // of the summaries.
        MakeFile(watched + "/config.sys", 1024 * 1024 + 512 * 1024, kT);
        state.windowsDirectory = watched;
        state.systemDirectory = root / "system";
        state.programDirectory = data;
    }

    // Must stay declared before watched and data: members are initialised in declaration order,
    // and both paths are built from it.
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
    // Two files give 240 bytes, not 160: the file is one 80-byte unit longer than its file count.
    EXPECT_EQ(ReadBytes(data + "/windows.bsl").size(), 80u * 3);
    EXPECT_EQ(session.state().storeCount, 2);
    EXPECT_EQ(session.listing().cell(0, 0), "AUTOEXEC.BAT");
    EXPECT_EQ(session.summaryText(), "2 Files [1.5MB]");
}

TEST_F(SessionStartUp, laterRun_loadsTheBaselineAsStored) {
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
    // A loaded name keeps its stored padding to 40 characters, while the first run lists the bare
    // "AUTOEXEC.BAT". The size below is still 5 although the file now has 6 bytes.
    EXPECT_EQ(session.listing().cell(0, 0), "AUTOEXEC.BAT                            ");
    EXPECT_EQ(session.listing().cell(0, 1), "        5 ");
    // The count is the directory's now; the megabytes are the stored sizes.
    EXPECT_EQ(session.summaryText(), "3 Files [1.5MB]");

    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    ASSERT_EQ(result.changeCount, 2);
    EXPECT_EQ(report.cell(0, 4), "CHANGED");
    EXPECT_EQ(report.cell(1, 0), "NEW.TXT");
    // The scan also refreshed the listing: the two stored files and new.txt.
    EXPECT_EQ(session.listing().rows(), 3);
}

TEST_F(SessionStartUp, firstRunWhoseBaselineCannotBeWritten_saysSo) {
    // A missing data directory is made; one whose place a file holds cannot be.
    testsupport::WriteBytes(root / "taken", "a file");
    state.programDirectory = root / "taken";
    Session session(state);
    const Session::Outcome outcome = session.startUp();
    // created is true even though nothing reached the disk; saveFailed is what tells the two cases
    // apart.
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

// A directory that fails to be read half way makes no baseline and saves
// none: its end is not the directory's, and every file after it would read
// as gone. The baseline's bytes are as before (or there is none).
TEST_F(SessionStartUp, directoryReadError_makesAndSavesNoBaseline) {
    // With the fixture's two files the directory holds 22 entries, so the fault at 11 strikes
    // before the end.
    for (int i = 0; i < 20; ++i) MakeFile(watched + "/f" + std::to_string(i) + ".txt", i, kT);
    const auto failHalfWay = [](Session& s) {
        s.lister().setReadFault([](std::size_t read) { return read == 11 ? EIO : 0; });
    };
    const std::string reason = "Cannot read the directory " + watched + ": Input/output error";
    {
        SCOPED_TRACE("init");
        Session session(state);
        failHalfWay(session);
        const Session::Outcome made = session.create();
        ASSERT_EQ(made.warnings, std::vector<std::string>{reason + ", so no baseline was made for it."});
        EXPECT_FALSE(std::filesystem::exists(data + "/windows.bsl"));
    }
    // A fresh session has no fault planted, so this one makes the baseline the scans below need.
    // It has to follow the block above, which checks that none exists.
    ASSERT_TRUE(Session(state).create().warnings.empty());
    const std::string before = ReadBytes(data + "/windows.bsl");
    // Gives a working scan something to report, so zero changes and unchanged bytes below come
    // from the read failure.
    MakeFile(watched + "/new.txt", 1, kT);
    for (const bool refresh : {true, false}) {
        SCOPED_TRACE(refresh ? "scan --save" : "scan");
        Session session(state);
        failHalfWay(session);
        Grid report(kReportColumns);
        const Session::BaselineScan scan = session.scanBaseline(report, refresh);
        // Loading the baseline succeeds; the read error arrives in the scan's status, without the
        // ending that create adds to its warning.
        EXPECT_TRUE(scan.loaded.warnings.empty());
        EXPECT_EQ(scan.result.status.message(), reason);
        EXPECT_EQ(scan.result.changeCount, 0);
        EXPECT_EQ(ReadBytes(data + "/windows.bsl"), before);
    }
}

}  // namespace
}  // namespace kelvarin
