// The program's scan, by every tuning and by both front-ends' paths, against
// the plain reference scan over the same directories: reports, figures and
// refreshed listings must be the same to the byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "listing/listing_operations.h"
#include "listing/scan.h"
#include "listing/session.h"
#include "store/baseline_store.h"
#include "support/grid_cells.h"
#include "support/reference_scan.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::CellsOf;
using testsupport::MakeFile;
using testsupport::MakeLink;
using testsupport::ReferenceOutcome;
using testsupport::ReferenceScan;
using testsupport::SetModificationTime;

// 2000-01-14 15:04:05 and 1970-06-05 01:02:03 UTC.
constexpr std::int64_t kLate = 947862245;
constexpr std::int64_t kEarly = 13568523;

struct Tuned {
    std::string name;
    ScanTuning tuning;
};

std::vector<Tuned> Tunings() {
    // hardware_concurrency may return 0 when the count is unknown. On a machine with two threads
    // or fewer the last thread count simply repeats the 2.
    const int most = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    std::vector<Tuned> tunings{{"defaults", {}}};
    for (const int threads : {1, 2, most}) {
        for (const int parts : {1, 4}) {
            ScanTuning t;
            t.threads = threads;
            t.compareParts = parts;
            tunings.push_back({std::to_string(threads) + " threads, " + std::to_string(parts) + " parts", t});
        }
    }
    // Each of the first three turns off one shortcut and keeps the other defaults, so a failure
    // names its shortcut. The fourth turns off all three and also compares in parts.
    ScanTuning noLookUp, noJudging, noAlone, none;
    noLookUp.lookUpWhileMeasuring = none.lookUpWhileMeasuring = false;
    noJudging.judgeWhileMeasuring = none.judgeWhileMeasuring = false;
    noAlone.compareAlone = none.compareAlone = false;
    none.compareParts = 4;
    tunings.push_back({"no look-ups while measuring", noLookUp});
    tunings.push_back({"no judging while measuring", noJudging});
    tunings.push_back({"no groups compared alone", noAlone});
    tunings.push_back({"no fast path, 4 parts", none});
    return tunings;
}

// A scenario runs in two steps: make fills the directory before the baseline is saved, and change
// alters it before any scan. Names in unmeasured are real file names, matched with case.
struct Scenario {
    std::string title;
    std::function<void(const std::string& dir)> make;    // the directory its baseline is made of
    std::function<void(const std::string& dir)> change;  // then, before the scans
    std::set<std::string> unmeasured;                    // names whose measuring fails at the scans
};

// The pattern must hold exactly one int conversion. snprintf would cut a longer result at 63
// characters, and the names made here are far shorter.
std::string Name(const char* pattern, int i) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

const std::string kCut = std::string(39, 'p') + "q";        // 40 bytes: its row may stand for longer names
const std::string kBlankCut = std::string(39, 's') + " t";  // stored as 39 letters and a blank

Scenario Mixed() {
    return {"case twins, cut names, links, unmeasured files and the names never reported",
            [](const std::string& d) {
                for (const char* n : {"readme", "README", "ReadMe"}) MakeFile(d + "/" + n, 3, kLate);
                // All four names share their first 40 bytes, so they are stored alike and form one
                // group.
                for (const char* tail : {"", "1", "22", "x y"}) MakeFile(d + "/" + kCut + tail, 5, kLate);
                // This name padded to 40 bytes and the two below cut to 40 all give 39 letters and
                // a blank, so a padded name and cut names meet in one group.
                MakeFile(d + "/" + std::string(39, 's'), 1, kLate);
                MakeFile(d + "/" + kBlankCut, 2, kLate);
                MakeFile(d + "/" + kBlankCut + "u", 2, kLate);
                MakeLink("readme", d + "/link", kEarly);
                MakeLink("nowhere", d + "/dangling", kEarly);
                for (const char* n : {"win386.swp", "WIN386.SWP", "internet.txt", "Internet Explorer.ini"}) {
                    MakeFile(d + "/" + n, 4, kLate);
                }
                MakeFile(d + "/trail ", 6, kEarly);
                MakeFile(d + "/zero", 0, kEarly);
                MakeFile(d + "/empty", 0, kEarly);
                MakeFile(d + "/bad.dat", 7, kLate);
                // Sizes equal the number and times lie an hour apart, so each file differs from
                // the others in both.
                for (int i = 0; i < 60; ++i) MakeFile(d + "/" + Name("F%03d.dll", i), i, kEarly + 3600 * i);
                std::filesystem::create_directory(d + "/subdir");
            },
            [](const std::string& d) {
                // Of the three case twins one goes, one grows from 3 to 4 bytes and one cannot be
                // measured at the scans, so the group has to be paired with incomplete knowledge.
                std::filesystem::remove(d + "/readme");
                MakeFile(d + "/README", 4, kLate);
                std::filesystem::remove(d + "/" + kCut);
                // One second is the only difference here, while the next line adds a file whose
                // name is cut to the same 40 bytes.
                SetModificationTime(d + "/" + kCut + "1", kLate + 1);
                MakeFile(d + "/" + kCut + "333", 5, kLate);
                std::filesystem::remove(d + "/" + kBlankCut);
                std::filesystem::remove(d + "/win386.swp");
                std::filesystem::remove(d + "/internet.txt");
                MakeFile(d + "/internet2", 1, kLate);
                std::filesystem::remove(d + "/link");
                // The target text grows from 6 to 8 bytes while the link keeps its time.
                MakeLink("F001.dll", d + "/link", kEarly);
                // Zero bytes is a real size: one empty file disappears, and the other grows to a
                // single byte.
                std::filesystem::remove(d + "/zero");
                MakeFile(d + "/empty", 1, kEarly);
                for (int i = 10; i < 20; ++i) std::filesystem::remove(d + "/" + Name("F%03d.dll", i));
                // F020 changes in time alone and F030 in size alone, 31 bytes for 30, so each
                // comparison is tried without the other.
                SetModificationTime(d + "/F020.dll", kEarly + 3600 * 20 + 1);
                MakeFile(d + "/F030.dll", 31, kEarly + 3600 * 30);
                // Differs from the existing F031.dll only in case, so a second file now answers to
                // a row that had one.
                MakeFile(d + "/f031.DLL", 1, kLate);
                MakeFile(d + "/NEW.TXT", 2, kLate);
                MakeFile(d + "/newbad.dat", 2, kLate);
                // The directory is empty, so remove can delete it, and a file then takes over its
                // name.
                std::filesystem::remove(d + "/subdir");
                MakeFile(d + "/subdir", 2, kLate);
            },
            {"bad.dat", "newbad.dat", "ReadMe", kCut + "22"}};
}

// Rows and files enough for the comparison to run in parts, with the groups
// of several rows or files spread across the parts' boundaries.
Scenario Large() {
    return {"a large directory compared in parts",
            [](const std::string& d) {
                for (int i = 0; i < 24000; ++i) MakeFile(d + "/" + Name("f%05d.dat", i), i % 97, kLate + i % 13);
                // Thirteen places, 0 to 23988, each get a case twin and a group of three. The stem
                // is 7 + 34 = 41 bytes, so the tails lie past the 40-byte cut and the three names
                // are stored alike.
                for (int i = 0; i < 24000; i += 1999) {
                    MakeFile(d + "/" + Name("F%05d.DAT", i), 1, kLate);
                    const std::string cut = Name("g%05d_", i) + std::string(34, 'x');
                    for (const char* tail : {"_a", "_b", "_c"}) MakeFile(d + "/" + cut + tail, 2, kLate);
                }
            },
            [](const std::string& d) {
                // The steps of 997 and 1013 never land on the same number below 24000, so no file
                // removed here is touched by the next loop.
                for (int i = 5; i < 24000; i += 997) std::filesystem::remove(d + "/" + Name("f%05d.dat", i));
                for (int i = 7; i < 24000; i += 1013) SetModificationTime(d + "/" + Name("f%05d.dat", i), kEarly);
                // Every second one of the places above: the middle file of the three grows from 2
                // to 3 bytes, and the pair of case twins gets a third spelling.
                for (int i = 0; i < 24000; i += 3998) {
                    MakeFile(d + "/" + Name("g%05d_", i) + std::string(34, 'x') + "_b", 3, kLate);
                    MakeFile(d + "/" + Name("f%05d.Dat", i), 1, kLate);
                }
                for (int i = 0; i < 300; ++i) MakeFile(d + "/" + Name("h%05d.new", i), 1, kLate);
            },
            {}};
}

// Makes GoogleTest print the title instead of the raw bytes of the parameter.
void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.title; }

// The set is captured by copy, so the returned function stays valid after the argument is gone. It
// gives 0 for a name to be measured normally and EIO for one whose measuring is to fail.
Lister::MeasureFault FaultOn(const std::set<std::string>& names) {
    return [names](std::string_view name) { return names.contains(std::string(name)) ? EIO : 0; };
}

// Each reported entry's file by its real name, in the report's order.
std::vector<std::string> EntryNames(const std::vector<int>& entries, const Lister& lister) {
    std::vector<std::string> names;
    // An index means something only with the lister that gave it, so reports of two listers are
    // compared by name. A negative index stands for an entry without a file.
    for (const int f : entries) names.push_back(f < 0 ? "(none)" : lister.file(f).realName);
    return names;
}

// The baseline bytes a save of `listing` writes, or why it writes none.
std::string SavedBytes(const Grid& listing, const std::string& path) {
    BaselineStore store;
    // Without this, the bytes of an earlier save could be read as this one's. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(path);
    // A refusal to save becomes text too, so two listings that fail alike compare as equal and a
    // failure never matches real bytes.
    const Status saved = SaveBaseline(listing, store, path, DisplayLocale::American());
    return saved ? testsupport::ReadBytes(path) : "not saved: " + saved.message();
}

// A failed ASSERT leaves only this function, so the caller goes on to its next checks. The two
// listers are needed to turn each side's entry indices into names.
void ExpectSame(const ReferenceOutcome& want, const Lister& wantLister, const ScanResult& got, const Grid& report,
                const Lister& gotLister) {
    ASSERT_TRUE(got.status) << got.status.message();
    EXPECT_EQ(CellsOf(report), CellsOf(want.report));
    EXPECT_EQ(got.changeCount, want.changeCount);
    EXPECT_EQ(got.totalBytes, want.totalBytes);
    EXPECT_EQ(got.unmeasuredCount, want.unmeasuredCount);
    EXPECT_EQ(got.unmeasuredWarning, want.unmeasuredWarning);
    EXPECT_EQ(EntryNames(got.entryFiles, gotLister), EntryNames(want.entryFiles, wantLister));
}

class ScanDifferential : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScanDifferential, everyTuningReportsAsTheReferenceScan) {
    testsupport::UseUtc();
    const Scenario& scenario = GetParam();
    testsupport::TempDirectory root;
    const std::string watched = root / "watched";
    std::filesystem::create_directory(watched);
    // Lies beside the watched directory, so what is written there does not turn up in a listing.
    std::filesystem::create_directory(root / "data");
    scenario.make(watched);
    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = root / "data";
    // Saves the baseline that all later sessions load. It has to run before the changes, or the
    // scans would find nothing to report.
    ASSERT_TRUE(Session(state).startUp().created);
    scenario.change(watched);

    // The reference: the baseline as loaded, scanned twice (the second time
    // over the listing the first left, as a window does without a save).
    Session loaded(state);
    ASSERT_FALSE(loaded.startUp().created);
    // The number of rows the baseline holds. Both reference scans use it, because the listing left
    // by the first may also hold rows for new files, which are not compared.
    const int compared = loaded.state().storeCount;
    Lister wantLister;
    wantLister.setMeasureFault(FaultOn(scenario.unmeasured));
    const ReferenceOutcome first = ReferenceScan(loaded.listing(), compared, watched, loaded.locale(), wantLister);
    ASSERT_TRUE(first.status) << first.status.message();
    // Guards against an empty pass: two scans that both report nothing would agree as well.
    ASSERT_GT(first.changeCount, 0);
    const std::string firstSaved = SavedBytes(first.listing, root / "saved.bsl");
    // A lister of its own, since wantLister must keep the first scan's files for the name
    // comparisons in the loop below.
    Lister secondLister;
    secondLister.setMeasureFault(FaultOn(scenario.unmeasured));
    const ReferenceOutcome second = ReferenceScan(first.listing, compared, watched, loaded.locale(), secondLister);

    for (const Tuned& tuned : Tunings()) {
        SCOPED_TRACE(tuned.name);
        {
            SCOPED_TRACE("the window's scan, twice");
            // A new session for each tuning, loaded from the unchanged baseline. The saves go to
            // saved.bsl, so no tuning sees what another one left.
            Session window(state);
            ASSERT_FALSE(window.startUp().created);
            window.setTuning(tuned.tuning);
            window.lister().setMeasureFault(FaultOn(scenario.unmeasured));
            Grid report(kReportColumns);
            ExpectSame(first, wantLister, window.scan(report), report, window.lister());
            // The refreshed listing must match too, not just the report, because the next scan
            // starts from it.
            EXPECT_EQ(CellsOf(window.listing()), CellsOf(first.listing));
            EXPECT_EQ(SavedBytes(window.listing(), root / "saved.bsl"), firstSaved);
            Grid again(kReportColumns);
            // The same session without a save in between, so this compares with the second
            // reference and its own lister.
            ExpectSame(second, secondLister, window.scan(again), again, window.lister());
        }
        for (const bool refresh : {false, true}) {
            SCOPED_TRACE(refresh ? "the command-line scan and save" : "the command-line scan");
            Session cli(state);
            cli.setTuning(tuned.tuning);
            cli.lister().setMeasureFault(FaultOn(scenario.unmeasured));
            Grid report(kReportColumns);
            // Loads and scans in one call, so no startUp comes before it. The report must be the
            // same whether or not the listing is refreshed.
            const Session::BaselineScan scanned = cli.scanBaseline(report, refresh);
            ASSERT_TRUE(scanned.loaded.warnings.empty());
            ExpectSame(first, wantLister, scanned.result, report, cli.lister());
            if (refresh) {
                // Only a refreshing scan promises a listing fit to save, so only then are its
                // bytes compared.
                EXPECT_EQ(SavedBytes(cli.listing(), root / "saved.bsl"), firstSaved);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, ScanDifferential, ::testing::Values(Mixed(), Large()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // Test names go by position, so Mixed() has to stay first, and
                             // another scenario would need its own name here, as names within a
                             // suite must differ.
                             return info.index == 0 ? std::string("mixed") : std::string("large");
                         });

}  // namespace
}  // namespace kelvarin
