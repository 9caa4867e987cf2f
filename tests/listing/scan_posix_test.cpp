// Scans over what only POSIX file systems hold: links with sizes and times
// of their own, and names differing only in case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "listing/scan_scenarios.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using namespace scan_test;

// A link out of the watched directory; the target's own changes are not the
// link's.
Change WriteOutside(std::int64_t size, std::int64_t mtime) {
    return [size, mtime](const std::string& dir) { MakeFile(dir + "/../outside.dat", size, mtime); };
}

Change Repoint(std::string name, std::string target) {
    return [name, target](const std::string& dir) {
        ASSERT_EQ(unlink((dir + "/" + name).c_str()), 0);
        testsupport::MakeLink(target, dir + "/" + name, kT);
    };
}

// 20,100 files, f00000.dat to f20099.dat, file i of i % 97 bytes.
std::vector<FileSpec> BoundaryBaseline() {
    std::vector<FileSpec> files;
    for (int i = 0; i < 20100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d.dat", i);
        files.push_back({name, i % 97});
    }
    return files;
}

// The files on each side of the places where the parts meet, grown by a byte.
std::vector<FileSpec> BoundaryGrown() {
    std::vector<FileSpec> files;
    for (int i : {0, 5024, 5025, 6699, 6701, 10049, 10050, 13399, 13400, 15074, 15075, 20099}) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d.dat", i);
        files.push_back({name, i % 97 + 1});
    }
    return files;
}

std::vector<ScanScenario> PosixScenarios() {
    return {
        {"names differing only in case each answer for their own file",
         {{"readme", 1}, {"README", 2}},
         {{Add({{"readme", 5}}), {{"README", "CHANGED", 1, "readme"}}, 10}}},
        {"a link whose target appears and changes is no change; a dangling one is listed as itself",
         {{"link", 14, kT, "../outside.dat"}, {"dangling", 7, kT, "nowhere"}},
         {{WriteOutside(10, kT), {}, 0}, {WriteOutside(5000, kT + 60), {}, 0}}},
        {"a link re-pointed elsewhere is CHANGED, with its remembered size",
         {{"link", 14, kT, "../outside.dat"}, {"x.txt", 1}},
         {{Repoint("link", "../elsewhere.dat"), {{"LINK", "CHANGED", 14}}, 10}}},
        {"a link re-pointed to a target text of the same length, its time unchanged, is no change",
         {{"link", 14, kT, "../outside.dat"}},
         {{Repoint("link", "../outside.txt"), {}, 0}}},
        // Large enough for the comparison to run in parts on several threads
        // (too slow to make under Wine).
        {"a baseline compared in parts reports as one pass would",
         LargeBaseline(20100),
         {{Both(Both(Remove({"f00001.dat", "f18399.dat"}), Add(GrownTwins())),
                // A name differing only in case claims its row first (it
                // comes first in listing order): the file it joins is NEW.
                Add({{"f99999.dat", 1}, {"F00002.DAT", 2, kT + 2}})),
           Join(Join({{"F00001.DAT", "MISSING"}}, GrownTwinsReported()),
                {{"F18399.DAT", "MISSING"}, {"F00002.DAT", "NEW", -1, "f00002.dat"}, {"F99999.DAT", "NEW"}}),
           10}}},
    };
}

INSTANTIATE_TEST_SUITE_P(ScanPosix, ScanScenarios, ::testing::ValuesIn(PosixScenarios()),
                         [](const ::testing::TestParamInfo<ScanScenario>& info) {
                             return "scenario" + std::to_string(info.index);
                         });

// 20,100 rows and files with a change on each side of every place where
// two, three or four parts meet (5025, 6700, 10050, 13400, 15075), at both
// ends, and a file renamed where a part begins; compared in as many parts as
// the cores allow, then in two, three and four.
ScanScenario BoundaryScenario() {
    return {"changes where the comparison's parts meet are each reported once",
            BoundaryBaseline(),
            {{Both(Add(BoundaryGrown()), Both(Remove({"f06700.dat"}), Add({{"f06700a.dat", 1}}))),
              {{"F00000.DAT", "CHANGED", 0},
               {"F05024.DAT", "CHANGED", 77},
               {"F05025.DAT", "CHANGED", 78},
               {"F06699.DAT", "CHANGED", 6},
               {"F06700.DAT", "MISSING"},
               {"F06701.DAT", "CHANGED", 8},
               {"F10049.DAT", "CHANGED", 58},
               {"F10050.DAT", "CHANGED", 59},
               {"F13399.DAT", "CHANGED", 13},
               {"F13400.DAT", "CHANGED", 14},
               {"F15074.DAT", "CHANGED", 39},
               {"F15075.DAT", "CHANGED", 40},
               {"F20099.DAT", "CHANGED", 20},
               {"F06700A.DAT", "NEW"}},
              14}}};
}

TEST(ScanParts, changesWhereThePartsMeet_areEachReportedOnce) {
    for (const int parts : {0, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << parts << " parts");
        ScanTuning tuning;
        tuning.compareParts = parts;
        RunScanScenario(BoundaryScenario(), tuning);
    }
}

// A file deleted between the reading of the directory and its measuring: the
// Windows lister takes every figure from the directory's find data, so it
// has no such moment.
TEST(Scan, unmeasurableFiles_areReportedNotChanged_andNoSaveWritesThem) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
    for (const char* name : {"a.dll", "b.dll", "c.dll", "d.dll", "e.dll", "f.dll", "g.dll", "gone.dll", "ok.dll"}) {
        MakeFile(watched + "/" + name, 10, kT);
    }
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root.path();
    ASSERT_TRUE(Session(state).startUp().created);
    const std::string before = testsupport::ReadBytes(state.BaselinePath());

    Session session(state);
    ASSERT_FALSE(session.startUp().created);
    MakeFile(watched + "/new.dll", 1, kT);
    // Seven files fail as an I/O error would; one is deleted between the
    // reading of the directory and its measuring.
    session.lister().setMeasureFault([&watched](std::string_view name) {
        if (name == "gone.dll") unlink((watched + "/gone.dll").c_str());
        return name.size() == 5 && name != "b.dll" ? EIO : 0;
    });
    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    ASSERT_TRUE(result.status);
    std::vector<std::string> got;
    for (int r = 0; r < result.changeCount; ++r)
        got.push_back(std::string(TrimRight(report.cell(r, 0))) + " " + report.cell(r, 4));
    EXPECT_EQ(got, (std::vector<std::string>{"GONE.DLL MISSING", "NEW.DLL NEW"}));
    EXPECT_EQ(result.unmeasuredCount, 6);
    EXPECT_EQ(result.unmeasuredWarning,
              std::string("6 files in ") + watched +
                  " could not be measured and were not compared: A.DLL (Input/output error), C.DLL (Input/output "
                  "error), D.DLL (Input/output error), E.DLL (Input/output error), F.DLL (Input/output error) and 1 "
                  "more. No baseline is saved while a file has no size or time.");

    const Status saved = session.save();
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message(), std::string("The baseline file ") + state.BaselinePath() +
                                   " was not saved: A.DLL could not be measured, so it has no size or time. The "
                                   "previous baseline is unchanged.");
    EXPECT_EQ(testsupport::ReadBytes(state.BaselinePath()), before);
}

// A bug on a measuring thread (where files are looked up and judged as they
// are measured) fails the scan, whichever scan it is: the window's, the
// report of the command-line one, or its save. What it threw reaches the
// caller, which says so; the baseline stays byte for byte.
TEST(Scan, bugOnAMeasuringThread_failsTheScanAndLeavesTheBaseline) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
    for (const char* name : {"a.dll", "b.dll", "c.dll"}) MakeFile(watched + "/" + name, 10, kT);
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root.path();
    ASSERT_TRUE(Session(state).startUp().created);
    const std::string before = testsupport::ReadBytes(state.BaselinePath());
    MakeFile(watched + "/b.dll", 11, kT);
    MakeFile(watched + "/new.dll", 1, kT);

    enum class Kind { Window, Report, Save };
    for (const Kind kind : {Kind::Window, Kind::Report, Kind::Save}) {
        SCOPED_TRACE(kind == Kind::Window ? "window" : kind == Kind::Report ? "report" : "save");
        Session session(state);
        if (kind == Kind::Window) {
            ASSERT_FALSE(session.startUp().created);
        }
        ScanTuning tuning;
        tuning.threads = 4;
        tuning.measuringFault = [] { throw std::logic_error("planted fault"); };
        session.setTuning(tuning);
        Grid report(kReportColumns);
        try {
            if (kind == Kind::Window) {
                (void)session.scan(report);
            } else {
                (void)session.scanBaseline(report, kind == Kind::Save);
            }
            ADD_FAILURE() << "the scan did not fail";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "planted fault");
        }
        EXPECT_EQ(testsupport::ReadBytes(state.BaselinePath()), before);
    }
}

}  // namespace
}  // namespace kelvarin
