#pragma once

// Scans over a directory whose baseline was made and loaded, step by step:
// the scenarios any platform runs and those only POSIX file systems hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/text.h"
#include "listing/listing_operations.h"
#include "listing/session.h"
#include "support/grid_cells.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin::scan_test {

using testsupport::CellsOf;
using testsupport::GridCells;
using testsupport::MakeFile;
using testsupport::SetModificationTime;
using testsupport::TempDirectory;

inline constexpr std::int64_t kT = 857764628;

struct FileSpec {
    std::string name;
    std::int64_t size;
    std::int64_t mtime = kT;
    std::string linkTo = {};  // non-empty: a symbolic link to this, not a file
};

inline void Make(const std::string& dir, const FileSpec& f) {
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

inline std::ostream& operator<<(std::ostream& os, const ScanScenario& s) { return os << s.title; }

inline Change Remove(std::vector<std::string> names) {
    return [names](const std::string& dir) {
        for (const auto& n : names) ASSERT_TRUE(std::filesystem::remove(dir + "/" + n)) << n;
    };
}

inline Change Add(std::vector<FileSpec> files) {
    return [files](const std::string& dir) {
        for (const auto& f : files) Make(dir, f);
    };
}

inline Change Both(Change first, Change second) {
    return [first, second](const std::string& dir) {
        first(dir);
        second(dir);
    };
}

inline const Change kNothing = [](const std::string&) {};

// A baseline of `count` files, with two long names sharing their first 40
// bytes at places spread through it.
inline const int kTwinPlaces[] = {2100, 2800, 4200, 5600, 6300};

inline std::string Twin(int place, char which) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "f%05d_", place);
    return prefix + std::string(34, 'x') + "_" + which + ".dll";
}

inline std::vector<FileSpec> LargeBaseline(int count) {
    std::vector<FileSpec> files;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d.dat", i);
        files.push_back({name, i % 97, kT + i % 13});
    }
    for (int place : kTwinPlaces) {
        files.push_back({Twin(place, 'a'), 100});
        files.push_back({Twin(place, 'b'), 200});
    }
    return files;
}

// The second twin of each place grown: CHANGED under the cut they share.
inline std::vector<FileSpec> GrownTwins() {
    std::vector<FileSpec> files;
    for (int place : kTwinPlaces) files.push_back({Twin(place, 'b'), 300});
    return files;
}

inline std::vector<Expected> GrownTwinsReported() {
    std::vector<Expected> report;
    for (int place : kTwinPlaces)
        report.push_back({ToUpperAscii(Twin(place, 'a').substr(0, 40)), "CHANGED", 200, Twin(place, 'b')});
    return report;
}

template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The report's entries as a step expects them, each naming the listed file
// it reports (none for MISSING).
inline void CheckEntries(const ScanStep& s, const Grid& report, const ScanResult& result, const Lister& lister) {
    std::vector<std::string> got, want;
    for (int r = 0; r < result.changeCount; ++r) {
        got.push_back(std::string(TrimRight(report.cell(r, 0))) + " " + report.cell(r, 4));
    }
    for (const Expected& e : s.report) want.push_back(e.name + " " + e.status);
    EXPECT_EQ(got, want);
    EXPECT_EQ(report.rows(), s.reportRows);
    ASSERT_EQ(result.entryFiles.size(), static_cast<std::size_t>(result.changeCount));
    for (std::size_t e = 0; e < result.entryFiles.size() && e < s.report.size(); ++e) {
        const int file = result.entryFiles[e];
        if (s.report[e].status == "MISSING") {
            EXPECT_EQ(file, -1) << s.report[e].name;
            continue;
        }
        ASSERT_GE(file, 0) << s.report[e].name;
        const std::string& real = lister.file(file).realName;
        if (!s.report[e].file.empty()) EXPECT_EQ(real, s.report[e].file);
        else EXPECT_EQ(ToUpperAscii(real), s.report[e].name);
    }
}

// The rows a listing of `dir` must hold, sorted, and their sizes' sum:
// each entry's upper-cased name, its size padded to 9, an empty gap and its
// time; a link measured as itself.
struct PresentState {
    GridCells rows;
    double totalBytes = 0;
};

inline PresentState PresentStateOf(const std::string& dir) {
    PresentState present;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::error_code error;
        if (entry.is_directory(error)) continue;
        std::uint64_t size = 0;
        std::int64_t mtime = 0;
        if (!testsupport::SizeAndTime(entry.path().string(), size, mtime)) {
            ADD_FAILURE() << entry.path();
            continue;
        }
        const std::string digits = std::to_string(size);
        present.rows.push_back({ToUpperAscii(entry.path().filename().string()),
                                std::string(digits.size() < 9 ? 9 - digits.size() : 0, ' ') + digits, "",
                                testsupport::UtcStamp(mtime)});
        present.totalBytes += static_cast<double>(size);
    }
    std::sort(present.rows.begin(), present.rows.end());
    return present;
}

// Makes the baseline of `scenario`'s files, then runs its scans one after
// another against a later run's session, compared in parts as `tuning` says.
inline void RunScanScenario(const ScanScenario& scenario, const ScanTuning& tuning = {}) {
    testsupport::UseUtc();
    TempDirectory root;
    const std::string watched = root / "watched";
    const std::string data = root / "data";
    std::filesystem::create_directory(watched);
    std::filesystem::create_directory(data);
    for (const FileSpec& f : scenario.files) Make(watched, f);

    ProgramState state;
    state.windowsDirectory = state.systemDirectory = watched;
    state.programDirectory = data;
    ASSERT_TRUE(Session(state).startUp().created);
    // A later run: the listing is the stored baseline, fields padded.
    Session session(state);
    session.setTuning(tuning);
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

        CheckEntries(s, report, result, session.lister());
        if (step == 0) {
            // The command-line tool's scan of the same directory: the stored
            // records against the directory in the order it was read, and no
            // refresh. It must report exactly what the window's does.
            SCOPED_TRACE("the command-line scan");
            Session cli(state);
            cli.setTuning(tuning);
            Grid cliReport(kReportColumns);
            const Session::BaselineScan scanned = cli.scanBaseline(cliReport, false);
            ASSERT_TRUE(scanned.loaded.warnings.empty());
            ASSERT_TRUE(scanned.result.status) << scanned.result.status.message();
            EXPECT_FALSE(cli.lister().byName());
            CheckEntries(s, cliReport, scanned.result, cli.lister());
            EXPECT_EQ(CellsOf(cliReport), CellsOf(report));
            EXPECT_EQ(scanned.result.totalBytes, result.totalBytes);
        }

        for (int r = 0; r < report.rows(); ++r) {
            SCOPED_TRACE(::testing::Message() << "report row " << r);
            const GridCells::value_type row = CellsOf(report)[static_cast<std::size_t>(r)];
            if (r >= result.changeCount) {
                EXPECT_EQ(row, GridCells::value_type(5)) << "rows past the entries are blank";
            } else if (row[4] == "NEW") {
                // The file's present size and time.
                std::uintmax_t size = 0;
                std::int64_t mtime = 0;
                bool found = false;
                for (const ListedFile* listed : session.lister().files()) {
                    const ListedFile& f = *listed;
                    if (ToUpperAscii(f.realName) != row[0]) continue;
                    const std::string path = watched + "/" + f.realName;
                    std::error_code sizeError, timeError;
                    size = std::filesystem::file_size(path, sizeError);
                    const auto time = std::filesystem::last_write_time(path, timeError);
                    mtime = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time))
                                .time_since_epoch()
                                .count();
                    found = !sizeError && !timeError;
                }
                ASSERT_TRUE(found) << row[0];
                EXPECT_EQ(row[1], std::string(std::max(0, 9 - static_cast<int>(std::to_string(size).size())), ' ') +
                                      std::to_string(size));
                EXPECT_EQ(row[2], "");
                EXPECT_EQ(row[3], testsupport::UtcStamp(mtime));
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

        // The listing is now the directory's present state, as the file
        // system tells it here.
        const PresentState present = PresentStateOf(watched);
        GridCells listed = CellsOf(session.listing());
        for (std::size_t r = 1; r < listed.size(); ++r) {
            EXPECT_LE(ToLowerAscii(listed[r - 1][0]), ToLowerAscii(listed[r][0])) << "sorted by name, row " << r;
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, present.rows);
        EXPECT_EQ(result.totalBytes, present.totalBytes);
        EXPECT_EQ(session.state().storeCount, n) << "a scan leaves N alone";
    }
}

class ScanScenarios : public ::testing::TestWithParam<ScanScenario> {};

}  // namespace kelvarin::scan_test
