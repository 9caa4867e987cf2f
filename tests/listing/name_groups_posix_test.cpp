// Rows and files that share a stored name (a 40-byte cut, names that differ
// only in case) pair by what the rows remember; a name ending in a blank
// matches its trimmed stored name. POSIX file names carry case and blanks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "listing/session.h"
#include "support/grid_cells.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

constexpr std::int64_t kMorning = 1070012713;   // 11/28/03  09:45:13 AM UTC
constexpr std::int64_t kAfternoon = -14114540;  // 07/21/69  03:17:40 PM UTC

const std::string kStem(40, 'p');
const std::string kStoredStem(40, 'P');

using Entries = std::vector<std::vector<std::string>>;

class NameGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseUtc();
        std::filesystem::create_directory(watched);
        std::filesystem::create_directory(data);
        state.windowsDirectory = watched;
        state.systemDirectory = watched;
        state.programDirectory = data;
    }

    void makeBaseline() { ASSERT_TRUE(Session(state).startUp().created); }

    // The report of a scan of the saved baseline, its entries' five cells;
    // the window's scan and the command-line tool's must agree.
    Entries report() const {
        Entries entries[2];
        for (int path = 0; path < 2; ++path) {
            Session session(state);
            Grid report(kReportColumns);
            int count = 0;
            if (path == 0) {
                session.startUp();
                count = session.scan(report).changeCount;
            } else {
                count = session.scanBaseline(report, false).result.changeCount;
            }
            for (int j = 0; j < count; ++j) {
                entries[path].push_back(
                    {report.cell(j, 0), report.cell(j, 1), report.cell(j, 2), report.cell(j, 3), report.cell(j, 4)});
            }
        }
        EXPECT_EQ(entries[0], entries[1]) << "the window's scan and kelvarin-cli's differ";
        return entries[0];
    }

    TempDirectory root;
    const std::string watched = root / "windows";
    const std::string data = root / "data";
    ProgramState state;
};

void MakeCutFile(const std::string& dir, int k) {
    MakeFile(dir + "/" + kStem + "_" + std::to_string(k), k, k % 2 ? kMorning : kAfternoon);
}

TEST_F(NameGroups, thirtyFilesOfOneCut_deleteAddRestore_reportExactlyTheFileConcerned) {
    for (int k = 1; k <= 30; ++k) MakeCutFile(watched, k);
    makeBaseline();

    std::filesystem::remove(watched + "/" + kStem + "_15");
    EXPECT_EQ(report(), (Entries{{kStoredStem, "       15 ", "", "11/28/03  09:45:13 AM         ", "MISSING"}}));

    MakeCutFile(watched, 15);
    EXPECT_EQ(report(), Entries{});

    MakeFile(watched + "/" + kStem + "_0", 31, kMorning);
    EXPECT_EQ(report(), (Entries{{kStoredStem + "_0", "       31", "", "11/28/03  09:45:13 AM", "NEW"}}));

    std::filesystem::remove(watched + "/" + kStem + "_0");
    EXPECT_EQ(report(), Entries{});
}

TEST_F(NameGroups, namesDifferingOnlyInCase_deleteOne_reportsThatOne) {
    MakeFile(watched + "/Case", 2, kMorning);
    MakeFile(watched + "/case", 3, kAfternoon);
    makeBaseline();

    std::filesystem::remove(watched + "/Case");
    const std::string stored = "CASE" + std::string(36, ' ');
    EXPECT_EQ(report(), (Entries{{stored, "        2 ", "", "11/28/03  09:45:13 AM         ", "MISSING"}}));

    MakeFile(watched + "/Case", 2, kMorning);
    EXPECT_EQ(report(), Entries{});
    // The other one changed: it alone.
    MakeFile(watched + "/case", 4, kAfternoon);
    EXPECT_EQ(report(), (Entries{{stored, "        3 ", "", "07/21/69  03:17:40 PM         ", "CHANGED"}}));
}

TEST_F(NameGroups, nameEndingInBlanks_isSilentWhenUnchanged) {
    MakeFile(watched + "/notes  ", 5, kAfternoon);
    MakeFile(watched + "/notes", 6, kMorning);
    makeBaseline();
    EXPECT_EQ(report(), Entries{});

    MakeFile(watched + "/notes  ", 7, kAfternoon);
    EXPECT_EQ(
        report(),
        (Entries{{"NOTES" + std::string(35, ' '), "        5 ", "", "07/21/69  03:17:40 PM         ", "CHANGED"}}));
}

}  // namespace
}  // namespace kelvarin
