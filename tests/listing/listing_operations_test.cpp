/*
 * Checks the three ways a grid and a baseline file are filled from each other: a directory listing
 * into the grid, the grid into a file, and a file back into the grid. The fixture class makes a
 * watched directory whose files match the stored baseline, so a fill followed by a save can be
 * compared with it byte for byte. Cells hold different text by origin: a fresh listing has whole
 * names and unpadded dates, while a load has fields cut or padded to their stored widths. The last
 * test ties the two together by cutting and padding the filled cells itself.
 */
#include "listing/listing_operations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text.h"
#include "listing/listing_row.h"
#include "support/grid_cells.h"
#include "support/grid_recorder.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin {
namespace {

using testsupport::CellsOf;
using testsupport::GridCells;
using testsupport::MakeFile;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

const std::string kFixture = KELVARIN_TEST_FIXTURES "/three_entries.bsl";
constexpr std::int64_t kLongSize = 1234567890;  // sparse, ten digits

class ListingOperations : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseUtc();
        std::filesystem::create_directory(watched);
        // The files the fixture baseline was made from.
        MakeFile(watched + "/a_very_long_name_that_goes_past_forty_bytes.txt", kLongSize, 315532800);
        // 857764628 is 03/07/97 07:57:08 PM only when read as UTC, so UseUtc comes first in this
        // set-up.
        MakeFile(watched + "/AUTOEXEC.BAT", 5, 857764628);
        MakeFile(watched + "/Config.sys", 0, 946684799);
        // Comes after the files exist. Tests that add files call setPath again before they go on.
        ASSERT_TRUE(lister.setPath(watched));
    }

    // Members are initialized in declaration order, and both paths below are built from root, so
    // root has to stay first.
    TempDirectory root;
    const std::string watched = root / "watched";
    const std::string baseline = root / "windows.bsl";
    Lister lister;
    BaselineStore store;
};

TEST_F(ListingOperations, fillFromDirectory_makesTheCellsAfresh) {
    Grid grid(4);
    // Five rows shrink to three, and the stale text sits in a row that stays, in the column a
    // listing leaves blank, and in a row that must go.
    grid.setRows(5);
    grid.setCell(0, 2, "stale");
    grid.setCell(4, 0, "STALE.TXT");
    const double total = FillFromDirectory(grid, lister, DisplayLocale::American());
    // Sizes are right-aligned in nine places, so 5 gets eight blanks, while the ten-digit size is
    // written whole and unpadded.
    const GridCells expected = {
        {"A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BYTES.TXT", "1234567890", "", "01/01/80  12:00:00 AM"},
        {"AUTOEXEC.BAT", "        5", "", "03/07/97  07:57:08 PM"},
        {"CONFIG.SYS", "        0", "", "12/31/99  11:59:59 PM"},
    };
    EXPECT_EQ(CellsOf(grid), expected);
    EXPECT_EQ(total, kLongSize + 5.0);
}

TEST_F(ListingOperations, fillFromDirectory_manyFiles_writesEveryRowAsOneAtATime) {
    // Past the size where the rows are written on several threads, over a
    // grid holding a longer listing with padded cells, as after a load.
    for (int i = 0; i < 4100; ++i) {
        // 7919 and 4100 share no factor, so the numbers 0 to 4099 each come up once, out of order:
        // i = 1 gives 3819 and i = 2 gives 3538.
        MakeFile(watched + "/file_" + std::to_string(i * 7919 % 4100) + (i % 3 ? ".dll" : "_long_enough_to_spill.txt"),
                 i % 13, 315532800 + i * 3601LL);
    }
    ASSERT_TRUE(lister.setPath(watched));
    Grid grid(4);
    grid.setRows(4200);
    for (int r = 0; r < grid.rows(); ++r) grid.setCell(r, 0, std::string(40, 'X'));
    // Attached after the grid is prepared, so the notices of the set-up calls above are not
    // counted below.
    testsupport::GridRecorder recorder(grid);
    const double total = FillFromDirectory(grid, lister, DisplayLocale::American());

    // The fixture's three files and the rows made above, sorted by name:
    // sizes padded to nine, times from 01/01/80 on.
    GridCells expected = {
        {"A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BYTES.TXT", "1234567890", "", "01/01/80  12:00:00 AM"},
        {"AUTOEXEC.BAT", "        5", "", "03/07/97  07:57:08 PM"},
        {"CONFIG.SYS", "        0", "", "12/31/99  11:59:59 PM"}};
    double expectedTotal = 1234567895;
    for (int i = 0; i < 4100; ++i) {
        std::string name = "FILE_" + std::to_string(i * 7919 % 4100) + (i % 3 ? ".DLL" : "_LONG_ENOUGH_TO_SPILL.TXT");
        const std::string size = std::to_string(i % 13);
        // Sizes run from 0 to 12, one or two digits, so the subtraction from nine cannot wrap.
        expected.push_back(
            {name, std::string(9 - size.size(), ' ') + size, "", testsupport::UtcStamp(315532800 + i * 3601LL)});
        expectedTotal += i % 13;
    }
    // The lower-casing matters for '_', which sorts after 'U' but before 'u': A_VERY... precedes
    // AUTOEXEC.BAT only when lower-cased.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return ToLowerAscii(a[0]) < ToLowerAscii(b[0]); });
    EXPECT_EQ(CellsOf(grid), expected);
    EXPECT_EQ(total, expectedTotal);
    EXPECT_EQ(recorder.take().notices, std::vector<Grid::Change>{Grid::Change::Structure}) << "one notice, at the end";
}

TEST_F(ListingOperations, saveBaseline_writesExactlyTheGridRows) {
    Grid grid(4);
    FillFromDirectory(grid, lister, DisplayLocale::American());
    // The directory changing after the grid was filled changes nothing saved.
    MakeFile(watched + "/later.txt", 9, 857764628);
    // The lister now knows of later.txt but the grid does not, so a save that read the lister
    // would store four entries instead of three.
    ASSERT_TRUE(lister.setPath(watched));
    ASSERT_TRUE(SaveBaseline(grid, store, baseline, DisplayLocale::American()));
    EXPECT_EQ(ReadBytes(baseline), ReadBytes(kFixture));
    EXPECT_EQ(store.count(), 3);
}

TEST_F(ListingOperations, saveBaseline_emptyGrid_writesTheCountAlone) {
    // The file starts out with three entries, so leftovers of a longer baseline would show in the
    // comparison.
    WriteBytes(baseline, ReadBytes(kFixture));
    Grid grid(4);
    ASSERT_TRUE(SaveBaseline(grid, store, baseline, DisplayLocale::American()));
    EXPECT_EQ(ReadBytes(baseline), std::string(2, '\0'));
    EXPECT_EQ(store.count(), 0);
}

TEST_F(ListingOperations, loadFromBaseline_holdsTheStoredFieldsWhole) {
    WriteBytes(baseline, ReadBytes(kFixture));
    Grid grid(4);
    grid.setRows(7);
    grid.setCell(6, 2, "stale");
    const LoadResult loaded = LoadFromBaseline(grid, store, baseline);
    ASSERT_TRUE(loaded.status);
    EXPECT_TRUE(loaded.damage.empty());
    // Stored widths are 40 for the name, 10 for the size and 30 for the date: the long name loses
    // "TES.TXT", and a nine-place size gains one blank.
    const GridCells expected = {
        {"A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BY", "1234567890", "", "01/01/80  12:00:00 AM         "},
        {"AUTOEXEC.BAT                            ", "        5 ", "", "03/07/97  07:57:08 PM         "},
        {"CONFIG.SYS                              ", "        0 ", "", "12/31/99  11:59:59 PM         "},
    };
    EXPECT_EQ(CellsOf(grid), expected);
    EXPECT_EQ(loaded.totalBytes, kLongSize + 5.0);
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(ReadBytes(baseline), ReadBytes(kFixture));
}

TEST_F(ListingOperations, loadFromBaseline_damagedFile_saysHowManyWereRead) {
    // Records are 80 bytes and the count takes up the first, so these 280 bytes keep the count,
    // two whole entries and half of the third.
    WriteBytes(baseline, ReadBytes(kFixture).substr(0, 80 * 3 + 40));  // last record cut
    Grid grid(4);
    const LoadResult loaded = LoadFromBaseline(grid, store, baseline);
    // Damage is not a failed load: the status holds, and the damage text alone tells of the loss.
    ASSERT_TRUE(loaded.status);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(store.count(), 2);
    EXPECT_NE(loaded.damage.find(baseline), std::string::npos) << loaded.damage;
    EXPECT_NE(loaded.damage.find("2 entries"), std::string::npos) << loaded.damage;
    EXPECT_EQ(ReadBytes(baseline), ReadBytes(kFixture).substr(0, 80 * 3 + 40));
}

TEST_F(ListingOperations, saveThenLoad_roundTrip) {
    Grid filled(4);
    FillFromDirectory(filled, lister, DisplayLocale::American());
    ASSERT_TRUE(SaveBaseline(filled, store, baseline, DisplayLocale::American()));

    Grid loaded(4);
    ASSERT_TRUE(LoadFromBaseline(loaded, store, baseline).status);
    ASSERT_EQ(loaded.rows(), filled.rows());
    // The widths add up to one 80-byte record. The third column has no stored bytes, so it must
    // load as empty.
    const std::size_t widths[] = {40, 10, 0, 30};
    for (int r = 0; r < filled.rows(); ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
            // Cut first, then pad: AUTOEXEC.BAT gains 28 blanks, while the long name is only cut.
            std::string padded = filled.cell(r, c).substr(0, widths[c]);
            padded.resize(widths[c], ' ');
            EXPECT_EQ(loaded.cell(r, c), padded);
        }
    }
    // Loaded rows save back to the same bytes.
    const std::string again = root / "again.bsl";
    ASSERT_TRUE(SaveBaseline(loaded, store, again, DisplayLocale::American()));
    EXPECT_EQ(ReadBytes(again), ReadBytes(baseline));
}

}  // namespace
}  // namespace kelvarin
