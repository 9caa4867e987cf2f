// Baselines saved under one locale and time zone, scanned under another:
// silent when nothing changed, and still seeing a change of one hour.

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "listing/session.h"
#include "platform/posix_locale.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

// The locales a saved baseline must read back in, each from locales-all.
const char* const kLocales[] = {
    "C",           "C.UTF-8",     "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "pl_PL.UTF-8",
    "tr_TR.UTF-8", "el_GR.UTF-8", "ar_EG.UTF-8", "he_IL.UTF-8", "fa_IR.UTF-8", "hi_IN.UTF-8", "bn_IN.UTF-8",
    "ta_IN.UTF-8", "th_TH.UTF-8", "ja_JP.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8", "ko_KR.UTF-8",
};

// Saved in the first zone, scanned in the second; the pairs take turns over
// the locale pairs.
const char* const kZones[][2] = {
    {"UTC", "UTC"},
    {"UTC", "Europe/Berlin"},
    {"America/New_York", "Asia/Kolkata"},
    {"Australia/Sydney", "America/Los_Angeles"},
};

// Afternoon of 1969-07-21, morning of 2003-11-28 and the last seconds of
// 1999 (UTC): days past 12, both halves of the day, both sides of 1970 and
// of 2000.
constexpr std::int64_t kTimes[] = {-14114540, 1070012713, 946684798};

// Sets the process's locale and zone as a user's shell would.
void Use(const char* locale, const char* zone) {
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr) << locale << " is not installed (scripts/install-deps.sh adds it)";
    setenv("TZ", zone, 1);
    tzset();
}

class StampMatrix : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(watched);
        std::filesystem::create_directory(data);
        for (std::size_t i = 0; i < std::size(kTimes); ++i) {
            MakeFile(watched + "/f" + std::to_string(i), static_cast<std::int64_t>(i) * 7, kTimes[i]);
        }
        state.windowsDirectory = watched;
        state.systemDirectory = watched;
        state.programDirectory = data;
    }
    void TearDown() override {
        setlocale(LC_ALL, "C");
        testsupport::UseUtc();
    }

    // The changes a scan of the saved baseline finds: the window's scan of
    // the loaded listing and the command-line tool's of the records.
    std::vector<int> changes() const {
        std::vector<int> found;
        {
            Session session(state, PosixDisplayLocale());
            session.startUp();
            Grid report(kReportColumns);
            found.push_back(session.scan(report).changeCount);
        }
        Session session(state, PosixDisplayLocale());
        Grid report(kReportColumns);
        found.push_back(session.scanBaseline(report, false).result.changeCount);
        return found;
    }

    TempDirectory root;
    const std::string watched = root / "windows";
    const std::string data = root / "data";
    ProgramState state;
};

TEST_F(StampMatrix, savedUnderOneLocaleAndZone_scannedUnderAnother_silentUntilAFileMoves) {
    int pair = 0;
    for (const char* saved : kLocales) {
        for (const char* scanned : kLocales) {
            const char* const* zones = kZones[pair++ % std::size(kZones)];
            SCOPED_TRACE(std::string("saved in ") + saved + " " + zones[0] + ", scanned in " + scanned + " " +
                         zones[1]);
            std::filesystem::remove(data + "/windows.bsl");
            MakeFile(watched + "/f2", 14, kTimes[2]);
            Use(saved, zones[0]);
            ASSERT_TRUE(Session(state, PosixDisplayLocale()).startUp().created);
            Use(scanned, zones[1]);
            EXPECT_EQ(changes(), (std::vector<int>{0, 0}));
            // An hour later is a change, whatever the zones.
            MakeFile(watched + "/f2", 14, kTimes[2] + 3600);
            EXPECT_EQ(changes(), (std::vector<int>{1, 1}));
        }
    }
}

// A baseline of an earlier build: no header, so no zone to read it in.
void DropHeader(const std::string& path) {
    std::string bytes = testsupport::ReadBytes(path);
    bytes.replace(2, 78, std::string(78, '\0'));
    testsupport::WriteBytes(path, bytes);
}

TEST_F(StampMatrix, baselineWithoutHeader_inAnotherZone_saysOnceThatTheZoneChanged) {
    Use("C", "UTC");
    ASSERT_TRUE(Session(state, PosixDisplayLocale()).startUp().created);
    DropHeader(data + "/windows.bsl");
    const std::string note =
        "3 files differ only by exactly 1 hour: the time zone changed since the baseline was saved";
    Use("C", "Europe/Berlin");
    {
        Session session(state, PosixDisplayLocale());
        session.startUp();
        Grid report(kReportColumns);
        const ScanResult result = session.scan(report);
        EXPECT_EQ(result.changeCount, 3);
        EXPECT_EQ(result.zoneNote, note);
    }
    Session session(state, PosixDisplayLocale());
    Grid report(kReportColumns);
    EXPECT_EQ(session.scanBaseline(report, false).result.zoneNote, note);

    // Anything else besides the hours: no note.
    MakeFile(watched + "/f0", 1, kTimes[0]);
    Session grown(state, PosixDisplayLocale());
    EXPECT_EQ(grown.scanBaseline(report, false).result.zoneNote, "");
}

TEST_F(StampMatrix, baselineOfAnotherDirectory_isRefused_untilSavedForThisOne) {
    Use("C", "UTC");
    ASSERT_TRUE(Session(state, PosixDisplayLocale()).startUp().created);
    const std::string other = root / "other";
    std::filesystem::create_directory(other);
    MakeFile(other + "/g", 3, kTimes[1]);
    state.windowsDirectory = other;
    const std::string refusal = "The baseline file " + data +
                                "/windows.bsl is the baseline of another directory, not of " + other +
                                ": nothing was compared.";

    Session cli(state, PosixDisplayLocale());
    Grid report(kReportColumns);
    const Session::BaselineScan refused = cli.scanBaseline(report, false);
    EXPECT_TRUE(refused.result.otherDirectory);
    EXPECT_EQ(refused.result.status.message(), refusal);

    Session window(state, PosixDisplayLocale());
    window.startUp();
    const ScanResult result = window.scan(report);
    EXPECT_TRUE(result.otherDirectory);
    EXPECT_EQ(result.status.message(), refusal);
    // The listing is this directory's, for Save to make its baseline.
    ASSERT_EQ(window.listing().rows(), 1);
    EXPECT_EQ(window.listing().cell(0, 0), "G");
    ASSERT_TRUE(window.save());
    EXPECT_EQ(window.scan(report).changeCount, 0);
    EXPECT_EQ(Session(state, PosixDisplayLocale()).scanBaseline(report, false).result.status.message(), "");
}

}  // namespace
}  // namespace kelvarin
