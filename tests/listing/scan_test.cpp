/*
 * Scans a watched directory against its stored baseline and checks the report rows that come out.
 * Scenarios() supplies a table of starting files and steps, and RunScanScenario() plays each
 * entry: a step edits the directory, then names the rows and the row count the next scan must
 * give. The other tests need stored cells that are chosen by hand, such as a size of "13x", so
 * they go through ScanAgainstBaseline(), which writes a baseline file, starts a session on it and
 * scans once. They read the name from column 0 of the report and the status from column 4.
 */
#include "listing/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/text.h"
#include "listing/listing_operations.h"
#include "listing/scan_scenarios.h"
#include "listing/session.h"
#include "store/baseline_writer.h"
#include "support/grid_cells.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using namespace scan_test;

// Names over 40 bytes: the baseline keeps their first 40.
const std::string kLong1 = "program_files_common_shared_component_library_v1.dll";
// Differs from kLong1 only in its 48th byte, past the 40 that are stored, so a baseline row cannot
// tell the two files apart by name: size and time have to decide.
const std::string kLong2 = "program_files_common_shared_component_library_v2.dll";
// The first 40 bytes of both long names, in upper case. A row loaded from the baseline is reported
// under this text because the rest of the name was not stored; after a scan has refreshed the
// listing, the whole name appears instead.
const std::string kCut = "PROGRAM_FILES_COMMON_SHARED_COMPONENT_LI";
// Its 40th byte is a blank, so the stored cut ends in one.
const std::string kLongBlank = std::string(39, 'b') + " copy.txt";
// Exactly 40 bytes, beside a longer name that begins with it: both are
// stored as the same 40 bytes.
const std::string kExact40 = "libabsl_flags_usage_internal.so.20220623";
// The name expected when the longer twin is deleted: its stored row holds just these 40 bytes, so
// the report cannot show the ".0.0" that followed.
const std::string kExact40Upper = "LIBABSL_FLAGS_USAGE_INTERNAL.SO.20220623";

// Expected rows for the files of ManyFiles(prefix, count), given the prefix in upper case:
// Many("F", 6, "MISSING") yields F1.TXT to F6.TXT. The numbers are not zero-padded, so from a
// count of 10 on the rows would no longer be in name order (F10.TXT sorts before F2.TXT).
std::vector<Expected> Many(const char* prefix, int count, const char* status) {
    std::vector<Expected> out;
    for (int i = 1; i <= count; ++i) out.push_back({prefix + std::to_string(i) + ".TXT", status});
    return out;
}

// The number is also the file's size, so f3.txt has 3 bytes. Counting starts at 1, as in Many(),
// and the two must stay in step.
std::vector<FileSpec> ManyFiles(const char* prefix, int count) {
    std::vector<FileSpec> out;
    for (int i = 1; i <= count; ++i) out.push_back({prefix + std::to_string(i) + ".txt", i});
    return out;
}

// Takes the names from ManyFiles() so that a Remove() built from them hits exactly the files a
// scenario created.
std::vector<std::string> ManyNames(const char* prefix, int count) {
    std::vector<std::string> out;
    for (const FileSpec& f : ManyFiles(prefix, count)) out.push_back(f.name);
    return out;
}

// Enough files for the lister's measuring threads and for the times to be
// rendered beside the look-ups; each file has a time of its own.
std::vector<FileSpec> ManyFiles() {
    std::vector<FileSpec> files;
    for (int i = 0; i < 4100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d.dat", i);
        // The large-directory scenario repeats these formulas: f0100.dat has 100 % 97 = 3 bytes
        // and the time kT + 100. There it is rewritten with the same size one second later, and
        // f0200.dat with the same time and one byte more, so each differs in a single property. A
        // change here must be carried over to that scenario.
        files.push_back({name, i % 97, kT + i});
    }
    return files;
}

// Each entry holds a title, the files present when the baseline is made, and the steps. A step is
// an edit, the expected rows in report order, and the report's row count. That count is 0 without
// changes and otherwise at least 10: 3 changes give 10 rows, 12 changes give 12. The number in a
// CHANGED row is the remembered size, not the new one, so empty.log grown from 0 to 7 bytes
// expects 0.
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
        {"unchanged long name reports nothing after save and load",
         {{kLong1, 4096}, {"x.txt", 1}},
         {{kNothing, {}, 0}}},
        {"deleted long name is MISSING under its cut name",
         {{kLong1, 4096}, {"x.txt", 1}},
         {{Remove({kLong1}), {{kCut, "MISSING"}}, 10}}},
        {"new long name with the same first 40 bytes, same size and time, reports nothing",
         {{kLong1, 4096}},
         {{Both(Remove({kLong1}), Add({{kLong2, 4096}})), {}, 0}}},
        // After a scan the listing holds whole names, which are no cuts.
        {"a long name refreshed by a scan does not stand for another with its first 40 bytes",
         {{kLong1, 4096}},
         {{kNothing, {}, 0},
          {Both(Remove({kLong1}), Add({{kLong2, 4096}})),
           {{ToUpperAscii(kLong1), "MISSING"}, {ToUpperAscii(kLong2), "NEW"}},
           10}}},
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
        {"a large baseline reports two long names of one cut each in row order",
         LargeBaseline(8400),
         {{Both(Both(Remove({"f00001.dat", "f08399.dat"}), Add(GrownTwins())), Add({{"f99999.dat", 1}})),
           Join(Join({{"F00001.DAT", "MISSING"}}, GrownTwinsReported()),
                {{"F08399.DAT", "MISSING"}, {"F99999.DAT", "NEW"}}),
           10}}},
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

// The steps of one scenario build on each other: a scan refreshes the listing, and the next step
// is compared with that and not with the saved file. Steps therefore cannot be reordered or split
// into separate scenarios without changing their expected rows.
TEST_P(ScanScenarios, reportsAndRefreshes) { RunScanScenario(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scan, ScanScenarios, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<ScanScenario>& info) {
                             // The index is used because the titles contain blanks and
                             // punctuation, which GoogleTest does not accept in parameter names.
                             // The first entry becomes scenario0, so inserting an entry in the
                             // middle renames the tests after it.
                             return "scenario" + std::to_string(info.index);
                         });

// The window's scan of `watched` against a baseline file of `rows`, written
// into `dataDirectory` and loaded as a later run would load it.
ScanResult ScanAgainstBaseline(const std::string& watched, const std::string& dataDirectory,
                               const std::vector<BaselineEntry>& rows, Grid& report) {
    ProgramState state;
    // Both directories point at the one under test. The data directory must be a different one, or
    // the baseline file itself would lie among the watched files and be reported as NEW.
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = dataDirectory;
    // The state's directories have to be filled in by now, since the path is asked of the state
    // and must be the one that startUp() reads.
    EXPECT_TRUE(WriteBaselineFile(state.BaselinePath(), static_cast<int>(rows.size()),
                                  [&](int i) { return rows[static_cast<std::size_t>(i)]; }));
    Session session(state);
    // Loading has to come before the scan. A true `created` would mean that the baseline was made
    // from the directory itself, and the scan would then find nothing to report whatever `rows`
    // said.
    EXPECT_FALSE(session.startUp().created);
    return session.scan(report);
}

// The time in each row equals the file's, so the size cell alone decides. A cell must be a number
// as a whole: "13x" is not read as 13, and a blank is not read as 0.
TEST(Scan, sizeCellsThatAreNoNumber_readChanged) {
    // A stamp is text without a zone, so the process has to run in UTC before UtcStamp() texts are
    // compared with file times.
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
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
    std::vector<BaselineEntry> rows;
    for (const auto& c : cases) {
        // Trailing blanks in the row's name are padding and must not become part of the name on
        // disk, or the row would find no file and read MISSING.
        MakeFile(watched + "/" + std::string(TrimRight(c.row.fileName)), c.size, kT);
        rows.push_back(c.row);
    }
    Grid report(kReportColumns);
    const ScanResult result = ScanAgainstBaseline(watched, root.path(), rows, report);
    std::vector<std::string> got;
    for (int r = 0; r < result.changeCount; ++r) {
        got.push_back(std::string(TrimRight(report.cell(r, 0))) + " " + report.cell(r, 4));
    }
    // NUMBER and ZERO are the controls: they stay silent, which shows that the other two rows are
    // reported for their size cells and not for a wrong stamp. The order is that of the rows.
    EXPECT_EQ(got, (std::vector<std::string>{"LETTER CHANGED", "BLANK CHANGED"}));
}

// A stored name may only match an entry directly inside the watched directory. Parent paths,
// subdirectory paths, absolute paths, the dot names and a name with a NUL inside must all read
// MISSING, even though most of them would lead to something that exists.
TEST(Scan, storedNamesReachingOutside_measureNothing) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
    std::filesystem::create_directory(watched + "/SUB");
    // Each stored row carries the size and time of the file it would reach
    // if it were looked up: reaching it would make the row look unchanged.
    MakeFile(root / "OUTSIDE.TXT", 11, kT);
    MakeFile(watched + "/SUB/INSIDE.TXT", 12, kT);
    // Serves two rows. "A" must find it and stay silent; "A\0B" has the same size and time, so it
    // would look unchanged if its name were cut at the NUL on the way to the file system.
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
    Grid report(kReportColumns);
    const ScanResult result = ScanAgainstBaseline(watched, root.path(), rows, report);
    // Seven rows less the matching "A" leave six. The assertion stops the test on any other count,
    // because the loop below indexes `rows` by report row.
    ASSERT_EQ(result.changeCount, static_cast<int>(rows.size()) - 1);
    for (int r = 0; r < result.changeCount; ++r) {
        SCOPED_TRACE(r);
        // The offset of 1 skips "A": MISSING rows keep baseline order, so report row 0 belongs to
        // rows[1]. The name is taken from the entry and not from the literal, so the comparison
        // holds for whatever form FromCells() gave it.
        EXPECT_EQ(report.cell(r, 0), rows[static_cast<std::size_t>(r) + 1].fileName);
        EXPECT_EQ(report.cell(r, 4), "MISSING");
    }
}

// The separators of a remembered stamp do not count, only the moment it names. Each file has 13
// bytes, as its row says, so a row can only be CHANGED through its time.
TEST(Scan, stampsRememberedUnderAnotherLocale_compareAsMoments) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
    for (const char* name : {"a", "b", "c", "d"}) MakeFile(watched + "/" + name, 13, kT);
    // Saved by the other program under de_DE, fi_FI and nl_NL; the last one
    // names a second later.
    const std::vector<BaselineEntry> rows = {
        BaselineEntry::FromCells("A", "       13", "03.07.97  07.57.08 PM"),
        BaselineEntry::FromCells("B", "       13", "03/07/97  07.57.08 PM"),
        BaselineEntry::FromCells("C", "       13", "03-07-97  07:57:08 PM"),
        BaselineEntry::FromCells("D", "       13", "03.07.97  07.57.09 PM"),
    };
    Grid report(kReportColumns);
    const ScanResult result = ScanAgainstBaseline(watched, root.path(), rows, report);
    // A, B and C name 7:57:08 PM on 7 March 1997 with dots, slashes or dashes and match the files.
    // D says 7:57:09, so a single second is still noticed in such a form.
    ASSERT_EQ(result.changeCount, 1);
    EXPECT_EQ(TrimRight(report.cell(0, 0)), "D");
    EXPECT_EQ(report.cell(0, 4), "CHANGED");
}

}  // namespace
}  // namespace kelvarin
