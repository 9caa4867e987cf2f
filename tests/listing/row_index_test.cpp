#include "listing/row_index.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/listing_row.h"
#include "platform/grid.h"

namespace kelvarin {
namespace {

// Name cells as a load writes them (whole 40-byte fields) or as a refresh
// does (bare names).
Grid RowsNamed(const std::vector<std::string>& names) {
    Grid grid(4);
    grid.setRows(static_cast<int>(names.size()));
    for (int r = 0; r < grid.rows(); ++r) grid.setCell(r, kNameColumn, names[static_cast<std::size_t>(r)]);
    return grid;
}

const std::string kField = "PROGRAM_FILES_COMMON_SHARED_COMPONENT_LI";  // a whole stored field
const std::string kBlanked = "ABC" + std::string(37, ' ');              // a short name as stored
const std::string kBare = "PROGRAM_FILES_COMMON_SHARED_COMPONENT_LIBRARY_V1.DLL";
// A byte outside ASCII (a sign without case in any code page) before letters.
const std::string kDegrees = "DEG\xB0.TXT" + std::string(32, ' ');

TEST(RowIndex, findsTheGroupOfAFileAndWhetherItsRowWouldClaimIt) {
    const Grid grid = RowsNamed({"AUTOEXEC.BAT", kField, "README", "ReadMe", kBlanked, "WIN386.SWP", "INTERNET.LOG",
                                 "A/B", "Z" + kBare, kDegrees});
    RowIndex index;
    EXPECT_FALSE(index.ready());
    // The last row is a later one: it answers for files, but is not compared.
    index.build(RememberedRows(grid, grid.rows() - 1));
    ASSERT_TRUE(index.ready());

    const struct {
        std::string file;  // lower-cased, as listed
        int first;
        bool claimable;
        bool lone;  // the group is one compared row that looks for its file
    } cases[] = {
        {"autoexec.bat", 0, true, true},
        {"autoexec.bak", -1, false, false},
        {"program_files_common_shared_component_li", 1, true, true},              // the field's own name
        {"program_files_common_shared_component_library_v1.dll", 1, true, true},  // longer: the field is its cut
        {"readme", 2, true, false},  // the first row of the two of that name
        {"abc", 4, true, true},
        {"abc" + std::string(37, ' ') + "x", 4, true, true},  // the cut of a name with blanks
        {"abc  x", -1, false, false},
        {"win386.swp", 5, true, false},  // never checked
        {"a/b", 7, true, false},         // no file's name
        // A refreshed row's whole name is no cut: a file sharing only its
        // first 40 bytes is in its group, but not its file.
        {"zprogram_files_common_shared_component_library_v2.dll", 8, false, true},
        {"zprogram_files_common_shared_component_library_v1.dll", 8, true, true},
        {"deg\xb0.txt", 9, true, false},  // the later row
        {"deg\xb0.txt" + std::string(32, ' ') + "x", 9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const RowIndex::Found found = index.find(c.file);
        EXPECT_EQ(found.first, c.first);
        EXPECT_EQ(found.claimable, c.claimable);
        EXPECT_EQ(found.lone, c.lone);
    }

    // Rows of one name are one group, in row order.
    EXPECT_EQ(index.firstOfGroup(3), 2);
    EXPECT_EQ(index.next(2), 3);
    EXPECT_EQ(index.next(3), -1);
    EXPECT_EQ(index.next(0), -1) << "a group of one row";

    EXPECT_TRUE(index.looksForItsFile(0));
    EXPECT_TRUE(index.looksForItsFile(4));
    EXPECT_FALSE(index.looksForItsFile(5)) << "win386.swp is never checked";
    EXPECT_FALSE(index.looksForItsFile(6)) << "internet* is never checked";
    EXPECT_FALSE(index.looksForItsFile(7)) << "no file of the directory has that name";
}

TEST(RowIndex, noRows_findsNothing) {
    const Grid grid = RowsNamed({});
    RowIndex index;
    index.build(RememberedRows(grid, 0));
    EXPECT_EQ(index.find("autoexec.bat").first, -1);
}

}  // namespace
}  // namespace kelvarin
