// A baseline saved in another Windows time zone compares as moments.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "listing/session.h"
#include "platform/time_zone.h"
#include "platform/windows_text.h"
#include "store/baseline_header.h"
#include "store/baseline_writer.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

constexpr std::int64_t kWinter = 1070012713;  // 2003-11-28 09:45:13 UTC: 10:45:13 AM in Berlin
constexpr std::int64_t kSummer = 1058270400;  // 2003-07-15 12:00:00 UTC: 02:00:00 PM in Berlin
const std::string kBerlin = "W. Europe Standard Time";

// Offsets are seconds to add to UTC: 3600 in November, 7200 in July while Berlin keeps daylight
// time. An unknown key name gives no offsets at all, which a caller can tell from an offset of
// zero.
TEST(StampZoneWindows, offsetsOfAZoneByItsKeyName) {
    const std::optional<ZoneOffsets> berlin = OffsetsOfTimeZone(kBerlin);
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->OffsetAt(kWinter), 3600);
    EXPECT_EQ(berlin->OffsetAt(kSummer), 7200);
    EXPECT_EQ(OffsetsOfTimeZone("No Such Standard Time"), std::nullopt);
}

TEST(StampZoneWindows, baselineOfAnotherZone_isSilentWhenNothingChanged) {
    TempDirectory root;
    const std::string watched = root / "windows";
    CreateDirectoryW(Widen(watched).c_str(), nullptr);
    MakeFile(watched + "\\a.txt", 3, kWinter);
    MakeFile(watched + "\\b.txt", 4, kSummer);
    ProgramState state;
    state.windowsDirectory = watched;
    state.systemDirectory = watched;
    // The baseline lands beside the watched directory, not in it, so a scan does not meet it as an
    // added file.
    state.programDirectory = root.path();
    // Writes the same Berlin wall-clock stamps each time and varies only the zone named in the
    // header, so a different scan result comes from that name alone. For A.TXT, 09:45:13 UTC plus
    // 3600 seconds is the stored 10:45:13 AM.
    const auto save = [&](const std::string& zone) {
        const BaselineEntry entries[] = {BaselineEntry::FromCells("A.TXT", "        3", "11/28/03  10:45:13 AM"),
                                         BaselineEntry::FromCells("B.TXT", "        4", "07/15/03  02:00:00 PM")};
        ASSERT_TRUE(WriteBaselineFile(
            state.BaselinePath(), 2, [&](int i) { return entries[i]; }, EncodeHeader({zone, "en-US", watched})));
    };
    // Scans through the loaded listing and through the baseline file's records, which must agree.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a lambda that returns a
    // value.
    const auto changes = [&] {
        Session window(state);
        window.startUp();
        Grid report(kReportColumns);
        const int windowCount = window.scan(report).changeCount;
        Session cli(state);
        EXPECT_EQ(cli.scanBaseline(report, false).result.changeCount, windowCount);
        return windowCount;
    };
    save(kBerlin);
    EXPECT_EQ(changes(), 0);
    // The same stamps said to be of this zone are an hour and two off.
    save(PresentTimeZone());
    // Both files count only where this machine's zone differs from Berlin's offset at both
    // moments.
    EXPECT_EQ(changes(), 2);
}

}  // namespace
}  // namespace kelvarin
