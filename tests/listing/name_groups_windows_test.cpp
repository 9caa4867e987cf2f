// Names the ANSI code page (1252 under Wine here) spells alike: each row
// pairs with its own file, and a report row's Properties open that file.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "listing/file_properties.h"
#include "listing/session.h"
#include "platform/windows_text.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

// Both files get this one time, so only their sizes, 3 and 5, can tell their rows apart.
constexpr std::int64_t kMorning = 1070012713;                              // 11/28/03  09:45:13 AM UTC
const std::string kChinese = "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97.txt";   // 中文字.txt
const std::string kJapanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt";  // 日本語.txt
// Code page 1252 has none of these characters, so each becomes '?' and both names are stored
// alike: 7 bytes and 33 blanks make the 40-byte field.
const std::string kStored = "???.TXT" + std::string(33, ' ');

// The wide call is needed because the ANSI one could not spell these names.
void Remove(const std::string& path) { ASSERT_TRUE(DeleteFileW(Widen(path).c_str())) << path; }

struct Entry {
    std::vector<std::string> cells;
    std::string openName;  // of the file the entry reports; "" for none

    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print entries that differ.
void PrintTo(const Entry& e, std::ostream* os) {
    for (const std::string& cell : e.cells) *os << '[' << cell << ']';
    *os << " -> " << e.openName;
}

TEST(NameGroupsWindows, namesTheCodePageSpellsAlike_pairEachRowWithItsOwnFile) {
    TempDirectory root;
    const std::string watched = root / "windows";
    CreateDirectoryW(Widen(watched).c_str(), nullptr);
    ProgramState state;
    state.windowsDirectory = watched;
    state.systemDirectory = watched;
    state.programDirectory = root.path();
    MakeFile(watched + "\\" + kChinese, 3, kMorning);
    MakeFile(watched + "\\" + kJapanese, 5, kMorning);
    ASSERT_TRUE(Session(state).startUp().created);

    // Each call starts a new session from the saved baseline, so no scan sees a listing left by an
    // earlier one. The always blank third column is left out.
    const auto report = [&state] {
        Session session(state);
        session.startUp();
        Grid grid(kReportColumns);
        const ScanResult result = session.scan(grid);
        std::vector<Entry> entries;
        for (int j = 0; j < result.changeCount; ++j) {
            Entry e{{grid.cell(j, 0), grid.cell(j, 1), grid.cell(j, 3), grid.cell(j, 4)}, ""};
            // An index into this session's lister, negative when no file answers, as for a missing
            // one. The name is therefore taken before the session ends.
            const int f = result.entryFiles[static_cast<std::size_t>(j)];
            if (f >= 0) e.openName = session.lister().file(f).openName();
            entries.push_back(e);
        }
        return entries;
    };

    EXPECT_EQ(report(), std::vector<Entry>{});
    Remove(watched + "\\" + kChinese);
    EXPECT_EQ(report(),
              (std::vector<Entry>{{{kStored, "        3 ", "11/28/03  09:45:13 AM         ", "MISSING"}, ""}}));
    // With its old size and time back, the file pairs with its row again and nothing is reported.
    MakeFile(watched + "\\" + kChinese, 3, kMorning);
    EXPECT_EQ(report(), std::vector<Entry>{});

    // The one that changed is reported, and its Properties are its own.
    MakeFile(watched + "\\" + kJapanese, 6, kMorning);
    // The cells show the remembered 5 bytes, not the new 6. The Chinese file still fits its own
    // row exactly, which leaves this row to the changed file.
    const std::vector<Entry> changed = report();
    EXPECT_EQ(changed,
              (std::vector<Entry>{{{kStored, "        5 ", "11/28/03  09:45:13 AM         ", "CHANGED"}, kJapanese}}));
    // The stored name fits both files, so the open name is what selects the right one.
    state.selectedFileName = kStored;
    state.selectedOpenName = kJapanese;
    const PropertyValues shown = SelectedFileProperties(state, DisplayLocale::American());
    EXPECT_EQ(shown[kPathValue], " " + watched + "\\" + kJapanese);
    EXPECT_EQ(shown[kSizeValue], " 6 bytes (0K)");
}

}  // namespace
}  // namespace kelvarin
