#include "listing/scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/text.h"
#include "listing/listing_operations.h"
#include "listing/session.h"
#include "store/baseline_writer.h"
#include "support/grid_cells.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::CellsOf;
using testsupport::GridCells;
using testsupport::MakeFile;
using testsupport::SetModificationTime;
using testsupport::TempDirectory;

constexpr std::int64_t kT = 857764628;

struct FileSpec {
    std::string name;
    std::int64_t size;
    std::int64_t mtime = kT;
    std::string linkTo = {};  // non-empty: a symbolic link to this, not a file
};

void Make(const std::string& dir, const FileSpec& f) {
    if (f.linkTo.empty()) MakeFile(dir + "/" + f.name, f.size, f.mtime);
    else testsupport::MakeLink(f.linkTo, dir + "/" + f.name, f.mtime);
}

struct Expected {
    std::string name;  // cell 0, trailing blanks removed
    std::string status;
    std::int64_t remembered = -1;  // when set: the size cell of a CHANGED row
    std::string file = {};         // when set: the real name of the listed file the entry reports
};

using Change = std::function<void(const std::string& dir)>;

struct ScanStep {
    Change change;
    std::vector<Expected> report;
    int reportRows;
};

struct ScanScenario {
    std::string title;
    std::vector<FileSpec> files;  // the directory when its baseline is made
    std::vector<ScanStep> steps;  // scans one after another, no Save between
};

std::ostream& operator<<(std::ostream& os, const ScanScenario& s) { return os << s.title; }

Change Remove(std::vector<std::string> names) {
    return [names](const std::string& dir) {
        for (const auto& n : names) ASSERT_EQ(unlink((dir + "/" + n).c_str()), 0) << n;
    };
}

Change Add(std::vector<FileSpec> files) {
    return [files](const std::string& dir) {
        for (const auto& f : files) Make(dir, f);
    };
}

Change Both(Change first, Change second) {
    return [first, second](const std::string& dir) {
        first(dir);
        second(dir);
    };
}

const Change kNothing = [](const std::string&) {};

// Names over 40 bytes: the baseline keeps their first 40.
const std::string kLong1 = "program_files_common_shared_component_library_v1.dll";
const std::string kLong2 = "program_files_common_shared_component_library_v2.dll";
const std::string kCut = "PROGRAM_FILES_COMMON_SHARED_COMPONENT_LI";
// Its 40th byte is a blank, so the stored cut ends in one.
const std::string kLongBlank = std::string(39, 'b') + " copy.txt";
// Exactly 40 bytes, beside a longer name that begins with it: both are
// stored as the same 40 bytes.
const std::string kExact40 = "libabsl_flags_usage_internal.so.20220623";
const std::string kExact40Upper = "LIBABSL_FLAGS_USAGE_INTERNAL.SO.20220623";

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

std::vector<Expected> Many(const char* prefix, int count, const char* status) {
    std::vector<Expected> out;
    for (int i = 1; i <= count; ++i) out.push_back({prefix + std::to_string(i) + ".TXT", status});
    return out;
}

std::vector<FileSpec> ManyFiles(const char* prefix, int count) {
    std::vector<FileSpec> out;
    for (int i = 1; i <= count; ++i) out.push_back({prefix + std::to_string(i) + ".txt", i});
    return out;
}

std::vector<std::string> ManyNames(const char* prefix, int count) {
    std::vector<std::string> out;
    for (const FileSpec& f : ManyFiles(prefix, count)) out.push_back(f.name);
    return out;
}

template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Enough files for the lister's measuring threads and for the times to be
// rendered beside the look-ups; each file has a time of its own.
std::vector<FileSpec> ManyFiles() {
    std::vector<FileSpec> files;
    for (int i = 0; i < 4100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d.dat", i);
        files.push_back({name, i % 97, kT + i});
    }
    return files;
}

std::vector<ScanScenario> Scenarios() {
    return {
        {"deleted file is MISSING with its remembered cells",
         {{"autoexec.bat", 5}, {"config.sys", 0}, {"win.ini", 120}},
         {{Remove({"config.sys"}), {{"CONFIG.SYS", "MISSING"}}, 10}}},
        {"grown zero-length file is CHANGED, an unchanged one is not",
         {{"empty.log", 0}, {"still.log", 0}},
         {{Add({{"empty.log", 7}}), {{"EMPTY.LOG", "CHANGED", 0}}, 10}}},
        {"same size, time one second later is CHANGED",
         {{"system.ini", 300}, {"win.ini", 300}},
         {{[](const std::string& d) { SetModificationTime(d + "/win.ini", kT + 1); },
           {{"WIN.INI", "CHANGED", 300}},
           10}}},
        {"rename A to B is MISSING A and NEW B",
         {{"a.txt", 10}, {"z.txt", 1}},
         {{[](const std::string& d) { std::filesystem::rename(d + "/a.txt", d + "/b.txt"); },
           {{"A.TXT", "MISSING"}, {"B.TXT", "NEW"}},
           10}}},
        {"WIN386.SWP in the baseline is never reported",
         {{"win386.swp", 4096}, {"x.txt", 1}},
         {{Add({{"win386.swp", 8192}}), {}, 0}, {Remove({"win386.swp"}), {}, 0}}},
        {"a new WIN386.SWP is NEW: its rule covers remembered rows only",
         {{"x.txt", 1}},
         {{Add({{"Win386.swp", 4096}}), {{"WIN386.SWP", "NEW"}}, 10}}},
        {"names starting with INTERNET are never reported",
         {{"internet.txt", 5}, {"InternetCache.dat", 3}, {"x.txt", 1}},
         {{Both(Both(Add({{"internet.txt", 6}}), Remove({"InternetCache.dat"})),
                Add({{"internet2.htm", 1}, {"INTERNETX", 1}, {"interne.txt", 1}})),
           {{"INTERNE.TXT", "NEW"}},
           10}}},
        {"3 changes make 10 report rows",
         {{"a.txt", 1}, {"b.txt", 1}, {"c.txt", 1}},
         {{Both(Remove({"a.txt"}), Add({{"b.txt", 2}, {"e.txt", 1}})),
           {{"A.TXT", "MISSING"}, {"B.TXT", "CHANGED", 1}, {"E.TXT", "NEW"}},
           10}}},
        {"12 changes make 12 report rows",
         Join(ManyFiles("f", 6), {{"keep.txt", 1}}),
         {{Both(Remove(ManyNames("f", 6)), Add(ManyFiles("g", 6))), Join(Many("F", 6, "MISSING"), Many("G", 6, "NEW")),
           12}}},
        {"MISSING and CHANGED in baseline order, then NEW in listing order",
         {{"b.txt", 1}, {"d.txt", 1}, {"f.txt", 1}},
         {{Both(Remove({"f.txt"}), Add({{"b.txt", 2}, {"e.txt", 1}, {"a.txt", 1}, {"c.txt", 1}})),
           {{"B.TXT", "CHANGED", 1}, {"F.TXT", "MISSING"}, {"A.TXT", "NEW"}, {"C.TXT", "NEW"}, {"E.TXT", "NEW"}},
           10}}},
        {"names differing only in case each answer for their own file",
         {{"readme", 1}, {"README", 2}},
         {{Add({{"readme", 5}}), {{"README", "CHANGED", 1, "readme"}}, 10}}},
        {"unchanged long name reports nothing after save and load",
         {{kLong1, 4096}, {"x.txt", 1}},
         {{kNothing, {}, 0}}},
        {"deleted long name is MISSING under its cut name",
         {{kLong1, 4096}, {"x.txt", 1}},
         {{Remove({kLong1}), {{kCut, "MISSING"}}, 10}}},
        {"new long name with the same first 40 bytes, same size and time, reports nothing",
         {{kLong1, 4096}},
         {{Both(Remove({kLong1}), Add({{kLong2, 4096}})), {}, 0}}},
        {"new long name with the same first 40 bytes, another size, is CHANGED",
         {{kLong1, 4096}},
         {{Both(Remove({kLong1}), Add({{kLong2, 5000}})), {{kCut, "CHANGED", 4096, kLong2}}, 10}}},
        {"new long name with the same first 40 bytes, another time, is CHANGED",
         {{kLong1, 4096}},
         {{Both(Remove({kLong1}), Add({{kLong2, 4096, kT - 3600}})), {{kCut, "CHANGED", 4096, kLong2}}, 10}}},
        {"unchanged long name cut just after a blank reports nothing", {{kLongBlank, 10}}, {{kNothing, {}, 0}}},
        {"deleted long name cut just after a blank is MISSING",
         {{kLongBlank, 10}, {"x.txt", 1}},
         {{Remove({kLongBlank}), {{std::string(39, 'B'), "MISSING"}}, 10}}},
        {"a deleted name that begins a longer listed name is MISSING alone",
         {{"a.txt", 1}, {"a.txt.bak", 1}},
         {{Remove({"a.txt"}), {{"A.TXT", "MISSING"}}, 10}}},
        {"two long names with the same first 40 bytes answer in listing order",
         {{kLong1, 100}, {kLong2, 200}},
         {{Add({{kLong2, 300}}), {{kCut, "CHANGED", 200, kLong2}}, 10}}},
        {"a large directory reports in baseline order, then listing order",
         ManyFiles(),
         {{Both(Remove({"f0300.dat"}),
                Add({{"f0100.dat", 100 % 97, kT + 100 + 1}, {"f0200.dat", 200 % 97 + 1, kT + 200}, {"f.dat", 1}})),
           {{"F0100.DAT", "CHANGED", 100 % 97},
            {"F0200.DAT", "CHANGED", 200 % 97},
            {"F0300.DAT", "MISSING"},
            {"F.DAT", "NEW"}},
           10}}},
        {"a link whose target appears and changes is no change; a dangling one is listed as itself",
         {{"link", 14, kT, "../outside.dat"}, {"dangling", 7, kT, "nowhere"}},
         {{WriteOutside(10, kT), {}, 0}, {WriteOutside(5000, kT + 60), {}, 0}}},
        {"a link re-pointed elsewhere is CHANGED, with its remembered size",
         {{"link", 14, kT, "../outside.dat"}, {"x.txt", 1}},
         {{Repoint("link", "../elsewhere.dat"), {{"LINK", "CHANGED", 14}}, 10}}},
        {"a link re-pointed to a target text of the same length, its time unchanged, is no change",
         {{"link", 14, kT, "../outside.dat"}},
         {{Repoint("link", "../outside.txt"), {}, 0}}},
        // Stored cut to "1000000000"; after the first scan the listing holds
        // the whole size: neither reads CHANGED.
        {"a size of eleven digits is silent, scanned twice",
         {{"huge.img", 10'000'000'000}, {"x.txt", 1}},
         {{kNothing, {}, 0}, {kNothing, {}, 0}}},
        {"a grown size of eleven digits is CHANGED",
         {{"huge.img", 10'000'000'000}},
         {{Add({{"huge.img", 20'000'000'000}}), {{"HUGE.IMG", "CHANGED", 1'000'000'000}}, 10}}},
        {"a 40-byte name beside its longer twin: each row answers for its file",
         {{kExact40, 10}, {kExact40 + ".0.0", 20}},
         {{kNothing, {}, 0}}},
        {"a 40-byte name beside its longer twin: the longer one deleted is MISSING once",
         {{kExact40, 10}, {kExact40 + ".0.0", 20}, {"x.txt", 1}},
         {{Remove({kExact40 + ".0.0"}), {{kExact40Upper, "MISSING"}}, 10}}},
        {"second scan without Save compares the first N rows of the refreshed listing",
         {{"a.txt", 1}, {"c.txt", 1}, {"z.txt", 1}},
         {{Add({{"b.txt", 1}}), {{"B.TXT", "NEW"}}, 10},
          // Rows are now a, b, c, z and N is still 3: z is beyond them.
          {Remove({"c.txt", "z.txt"}), {{"C.TXT", "MISSING"}}, 10}}},
    };
}

class ScanScenarios : public ::testing::TestWithParam<ScanScenario> {};

TEST_P(ScanScenarios, reportsAndRefreshes) {
    const ScanScenario& scenario = GetParam();
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    const std::string data = root / "data";
    mkdir(watched.c_str(), 0755);
    mkdir(data.c_str(), 0755);
    for (const FileSpec& f : scenario.files) Make(watched, f);

    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = data;
    ASSERT_TRUE(Session(state).startUp().created);
    // A later run: the listing is the stored baseline, fields padded.
    Session session(state);
    ASSERT_FALSE(session.startUp().created);
    const int n = session.state().storeCount;
    ASSERT_EQ(n, static_cast<int>(scenario.files.size()));

    for (std::size_t step = 0; step < scenario.steps.size(); ++step) {
        SCOPED_TRACE(::testing::Message() << "scan " << step + 1);
        const ScanStep& s = scenario.steps[step];
        s.change(watched);
        const GridCells before = CellsOf(session.listing());
        Grid report(kReportColumns);
        const ScanResult result = session.scan(report);
        ASSERT_TRUE(result.status) << result.status.message();

        std::vector<std::string> got, want;
        for (int r = 0; r < result.changeCount; ++r) {
            got.push_back(std::string(TrimRight(report.cell(r, 0))) + " " + report.cell(r, 4));
        }
        for (const Expected& e : s.report) want.push_back(e.name + " " + e.status);
        EXPECT_EQ(got, want);
        EXPECT_EQ(report.rows(), s.reportRows);
        // Each entry names the listed file it reports: none for MISSING.
        ASSERT_EQ(result.entryFiles.size(), static_cast<std::size_t>(result.changeCount));
        for (std::size_t e = 0; e < result.entryFiles.size() && e < s.report.size(); ++e) {
            const int file = result.entryFiles[e];
            if (s.report[e].status == "MISSING") {
                EXPECT_EQ(file, -1) << s.report[e].name;
                continue;
            }
            ASSERT_GE(file, 0) << s.report[e].name;
            const std::string& real = session.lister().file(file).realName;
            if (!s.report[e].file.empty()) EXPECT_EQ(real, s.report[e].file);
            else EXPECT_EQ(ToUpperAscii(real), s.report[e].name);
        }

        for (int r = 0; r < report.rows(); ++r) {
            SCOPED_TRACE(::testing::Message() << "report row " << r);
            const GridCells::value_type row = CellsOf(report)[static_cast<std::size_t>(r)];
            if (r >= result.changeCount) {
                EXPECT_EQ(row, GridCells::value_type(5)) << "rows past the entries are blank";
            } else if (row[4] == "NEW") {
                // The file's present size and time.
                struct stat st {};
                bool found = false;
                for (const ListedFile& f : session.lister().files()) {
                    if (ToUpperAscii(f.realName) != row[0]) continue;
                    found = stat((watched + "/" + f.realName).c_str(), &st) == 0;
                }
                ASSERT_TRUE(found) << row[0];
                EXPECT_EQ(row[1],
                          std::string(std::max(0, 9 - static_cast<int>(std::to_string(st.st_size).size())), ' ') +
                              std::to_string(st.st_size));
                EXPECT_EQ(row[2], "");
                EXPECT_EQ(row[3], testsupport::UtcStamp(st.st_mtim.tv_sec));
            } else {
                // Cells 0-3 of a remembered row, padding and all.
                const auto same = [&](const std::vector<std::string>& b) {
                    return std::equal(b.begin(), b.end(), row.begin());
                };
                EXPECT_TRUE(std::any_of(before.begin(), before.end(), same)) << row[0] << "|" << row[1] << "|";
                if (step == 0) {
                    EXPECT_EQ(row[0].size(), 40u) << "loaded rows keep their padding";
                }
                const std::size_t e = static_cast<std::size_t>(r);
                if (e < s.report.size() && s.report[e].remembered >= 0) {
                    EXPECT_EQ(LeadingNumber(row[1]), s.report[e].remembered);
                }
            }
        }

        // The listing is now the directory's present state.
        Lister fresh;
        ASSERT_TRUE(fresh.setPath(watched));
        Grid filled(4);
        const double total = FillFromDirectory(filled, fresh, DisplayLocale::American());
        EXPECT_EQ(CellsOf(session.listing()), CellsOf(filled));
        EXPECT_EQ(result.totalBytes, total);
        EXPECT_EQ(session.state().storeCount, n) << "a scan leaves N alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanScenarios, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<ScanScenario>& info) {
                             return "scenario" + std::to_string(info.index);
                         });

TEST(Scan, sizeCellsThatAreNoNumber_readChanged) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    mkdir(watched.c_str(), 0755);
    const std::string stamp = testsupport::UtcStamp(kT);
    // Each against a file of the size the cell's digits (or a blank, 0) would give.
    const struct {
        BaselineEntry row;
        std::int64_t size;
    } cases[] = {
        {BaselineEntry::FromCells("NUMBER", "       13", stamp), 13},
        {BaselineEntry::FromCells("LETTER", "       13x", stamp), 13},
        {BaselineEntry::FromCells("BLANK", "", stamp), 0},
        {BaselineEntry::FromCells("ZERO", "        0", stamp), 0},
    };
    for (const auto& c : cases) MakeFile(watched + "/" + std::string(TrimRight(c.row.fileName)), c.size, kT);
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root.path();
    ASSERT_TRUE(WriteBaselineFile(state.BaselinePath(), static_cast<int>(std::size(cases)),
                                  [&](int i) { return cases[i].row; }));
    Session session(state);
    ASSERT_FALSE(session.startUp().created);
    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    std::vector<std::string> got;
    for (int r = 0; r < result.changeCount; ++r) {
        got.push_back(std::string(TrimRight(report.cell(r, 0))) + " " + report.cell(r, 4));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"LETTER CHANGED", "BLANK CHANGED"}));
}

TEST(Scan, storedNamesReachingOutside_measureNothing) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    mkdir(watched.c_str(), 0755);
    mkdir((watched + "/SUB").c_str(), 0755);
    // Each stored row carries the size and time of the file it would reach
    // if it were looked up: reaching it would make the row look unchanged.
    MakeFile(root / "OUTSIDE.TXT", 11, kT);
    MakeFile(watched + "/SUB/INSIDE.TXT", 12, kT);
    MakeFile(watched + "/A", 13, kT);
    const std::string stamp = testsupport::UtcStamp(kT);
    const std::vector<BaselineEntry> rows = {
        BaselineEntry::FromCells("A", "       13", stamp),
        BaselineEntry::FromCells("../OUTSIDE.TXT", "       11", stamp),
        BaselineEntry::FromCells("SUB/INSIDE.TXT", "       12", stamp),
        BaselineEntry::FromCells(std::string("A\0B", 3), "       13", stamp),
        BaselineEntry::FromCells(root / "OUTSIDE.TXT", "       11", stamp),
        BaselineEntry::FromCells(".", "        0", stamp),
        BaselineEntry::FromCells("..", "        0", stamp),
    };
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root.path();
    ASSERT_TRUE(WriteBaselineFile(state.BaselinePath(), static_cast<int>(rows.size()),
                                  [&](int i) { return rows[static_cast<std::size_t>(i)]; }));
    Session session(state);
    ASSERT_FALSE(session.startUp().created);
    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    ASSERT_EQ(result.changeCount, static_cast<int>(rows.size()) - 1);
    for (int r = 0; r < result.changeCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(report.cell(r, 0), rows[static_cast<std::size_t>(r) + 1].fileName);
        EXPECT_EQ(report.cell(r, 4), "MISSING");
    }
}

TEST(Scan, unmeasurableFiles_areReportedNotChanged_andNoSaveWritesThem) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    mkdir(watched.c_str(), 0755);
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

TEST(Scan, stampsRememberedUnderAnotherLocale_compareAsMoments) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    mkdir(watched.c_str(), 0755);
    for (const char* name : {"a", "b", "c", "d"}) MakeFile(watched + "/" + name, 13, kT);
    // Saved by the other program under de_DE, fi_FI and nl_NL; the last one
    // names a second later.
    const std::vector<BaselineEntry> rows = {
        BaselineEntry::FromCells("A", "       13", "03.07.97  07.57.08 PM"),
        BaselineEntry::FromCells("B", "       13", "03/07/97  07.57.08 PM"),
        BaselineEntry::FromCells("C", "       13", "03-07-97  07:57:08 PM"),
        BaselineEntry::FromCells("D", "       13", "03.07.97  07.57.09 PM"),
    };
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root.path();
    ASSERT_TRUE(WriteBaselineFile(state.BaselinePath(), static_cast<int>(rows.size()),
                                  [&](int i) { return rows[static_cast<std::size_t>(i)]; }));
    Session session(state);
    ASSERT_FALSE(session.startUp().created);
    Grid report(kReportColumns);
    const ScanResult result = session.scan(report);
    ASSERT_EQ(result.changeCount, 1);
    EXPECT_EQ(TrimRight(report.cell(0, 0)), "D");
    EXPECT_EQ(report.cell(0, 4), "CHANGED");
}

}  // namespace
}  // namespace kelvarin
