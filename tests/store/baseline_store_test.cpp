/*
 * Exercises BaselineStore against real files in temporary directories, mostly by comparing raw
 * bytes before and after a session. A session runs from OpenStore through PutEntry or GetEntry to
 * CloseStore, and the file is inspected only after the close. The layout behind the offsets is a
 * sequence of 80-byte records: the first holds the count, and entry k starts at byte 80 * k.
 * Damaged input is expected to yield its complete entries without being repaired on disk.
 */
#include "store/baseline_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "store/open_for_reading_check.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using baseline_store_test::CheckOpenForReading;
using baseline_store_test::ReadOnlyCase;
using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const std::string kFixture = KELVARIN_TEST_FIXTURES "/three_entries.bsl";

// The cells the fixture was made from, as a listing filled from the
// directory holds them (unpadded).
std::vector<BaselineEntry> FixtureCells() {
    // The first name has 47 characters, to force the cut at 40, and its size fills the 10-byte
    // field. The other sizes have 9 characters and gain one blank.
    return {{"A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BYTES.TXT", "1234567890", "01/01/80  12:00:00 AM"},
            {"AUTOEXEC.BAT", "        5", "03/07/97  07:57:08 PM"},
            {"CONFIG.SYS", "        0", "12/31/99  11:59:59 PM"}};
}

// The count is a signed 16-bit number, low byte first: 5 gives 05 00 and -2 gives FE FF. The other
// 78 bytes are zero, as in a baseline without a header.
std::string CountRecord(std::int16_t count) {
    std::string record(80, '\0');
    record[0] = static_cast<char>(count & 0xFF);
    record[1] = static_cast<char>((count >> 8) & 0xFF);
    return record;
}

// Builds an entry as stored: 40 bytes of name, 10 of size and 30 of stamp, blank-padded to 80. The
// stamp is left blank.
std::string Record(const std::string& name) {
    std::string record = name;
    record.resize(40, ' ');
    record += "        1           ";  // size field, then the first of the stamp
    record.resize(80, ' ');
    return record;
}

TEST(BaselineStore, appendingToAFreshStore_writesTheFixtureBytes) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    EXPECT_EQ(store.count(), 0);
    // Any index past the last entry appends directly behind it. count() + 2 therefore leaves no
    // gap: with one entry stored, index 3 still becomes entry 2.
    for (const BaselineEntry& e : FixtureCells()) store.PutEntry(store.count() + 2, e);
    EXPECT_EQ(store.count(), 3);
    ASSERT_TRUE(store.CloseStore());

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 80u * 4);
    EXPECT_EQ(bytes.substr(0, 80), CountRecord(3));  // bytes 2-79 zero
    EXPECT_EQ(bytes, ReadBytes(kFixture));
    EXPECT_EQ(store.count(), 3) << "N outlives the close";
}

TEST(BaselineStore, entriesReadBackWhole_andIndexesAreClamped) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, ReadBytes(kFixture));
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    ASSERT_EQ(store.count(), 3);

    const BaselineEntry first = store.GetEntry(1);
    EXPECT_EQ(first.fileName, "A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BY");  // cut at 40
    EXPECT_EQ(first.sizeText, "1234567890");                                // 10 digits fill it
    EXPECT_EQ(first.stampText, "01/01/80  12:00:00 AM         ");
    EXPECT_EQ(store.GetEntry(2).fileName, "AUTOEXEC.BAT                            ");
    EXPECT_EQ(store.GetEntry(2).sizeText, "        5 ");

    // With three entries, indexes below 1 read the first and indexes above 3 read the last, so an
    // index out of range is no error.
    const struct {
        int asked;
        int read;
    } clamps[] = {{0, 1}, {-7, 1}, {3, 3}, {4, 3}, {3 + 5, 3}};
    for (const auto& c : clamps) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(store.GetEntry(c.asked).fileName, store.GetEntry(c.read).fileName);
    }
    ASSERT_TRUE(store.CloseStore());
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixture)) << "reading never changes the file";
}

TEST(BaselineStore, missingPath_closedAtOnce_leavesTheCountAlone) {
    TempDirectory dir;
    const std::string path = dir / "system.bsl";
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    EXPECT_EQ(store.count(), 0);
    ASSERT_TRUE(store.CloseStore());
    // Opening creates the missing file, and a close without entries leaves just the two count
    // bytes, not a full 80-byte record.
    EXPECT_EQ(ReadBytes(path), std::string(2, '\0'));
}

TEST(BaselineStore, zeroLengthFile_opensEmpty) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, "");
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    EXPECT_EQ(store.count(), 0);
    // Zero bytes count as a new, empty baseline, whereas a file of one byte is reported as
    // damaged.
    EXPECT_FALSE(store.damaged());
    ASSERT_TRUE(store.CloseStore());
}

TEST(BaselineStore, putEntry_appendsBeyondNAndReplacesWithin) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    WriteBytes(path, ReadBytes(kFixture));
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    store.PutEntry(store.count() + 2, {"NEW.TXT", "        7", "03/07/97  07:57:08 PM"});
    EXPECT_EQ(store.count(), 4);
    store.PutEntry(0, {"FIRST.TXT", "        1", "03/07/97  07:57:08 PM"});  // raised to 1
    EXPECT_EQ(store.count(), 4);
    ASSERT_TRUE(store.CloseStore());

    const std::string fixture = ReadBytes(kFixture);
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 80u * 5);
    // The explicit length keeps the zero byte, which would otherwise end the literal after one
    // character.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(bytes.substr(80, 40), "FIRST.TXT" + std::string(31, ' '));
    // Entries 2 and 3 occupy bytes 160 to 319 and must survive both the replacement before them
    // and the append behind them.
    EXPECT_EQ(bytes.substr(160, 160), fixture.substr(160, 160));
    EXPECT_EQ(bytes.substr(320),
              "NEW.TXT" + std::string(33, ' ') + "        7 " + "03/07/97  07:57:08 PM" + std::string(9, ' '));
}

TEST(BaselineStore, fullestFile_holds32767Entries_andRefusesOneMore) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    BaselineStore store;
    ASSERT_TRUE(store.OpenStore(path));
    for (int i = 0; i < 32767; ++i) store.PutEntry(store.count() + 2, {"A.TXT", "        1", ""});
    // 32,767 is the largest value the signed count can hold. The refused entry must change neither
    // the count nor the file, whose last record is still A.TXT.
    EXPECT_THROW(store.PutEntry(store.count() + 2, {"B.TXT", "        1", ""}), std::length_error);
    EXPECT_EQ(store.count(), 32767);
    ASSERT_TRUE(store.CloseStore());

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 80u * 32768);
    EXPECT_EQ(bytes.substr(0, 80), CountRecord(32767));
    EXPECT_EQ(bytes.substr(bytes.size() - 80), Record("A.TXT"));
    // The same store object is opened again after its close, and the largest count must not be
    // read back as negative or as damage.
    ASSERT_TRUE(store.OpenStore(path));
    EXPECT_EQ(store.count(), 32767);
    EXPECT_FALSE(store.damaged()) << store.damage();
    ASSERT_TRUE(store.CloseStore());
}

struct DamageCase {
    const char* title;
    std::string bytes;
    int entries;  // complete entries to be read
    bool damaged;
};

TEST(BaselineStore, damagedFiles_loadTheCompleteEntriesAndStayUnchanged) {
    const std::string a = Record("A.TXT"), b = Record("B.TXT"), c = Record("C.TXT");
    // A positive count yields the smaller of itself and the number of whole records; a zero or
    // negative one yields all whole records. Count 5 before two and a half records thus gives 2
    // entries. Damage means a count that is negative, larger than the whole records, or 0 with
    // whole records present, or a file too short to hold a count. Surplus bytes behind a positive
    // count that is met are no damage.
    const DamageCase cases[] = {
        {"length 1", "\x03", 0, true},
        {"count record alone, count 2", std::string("\x02\x00", 2), 0, true},
        {"negative count", CountRecord(-2) + a + b, 2, true},
        {"count larger than the records", CountRecord(5) + a + b + c.substr(0, 40), 2, true},
        {"count 1 cut inside record 1", CountRecord(1).substr(0, 60), 0, true},
        {"count smaller than the records", CountRecord(1) + a + b, 1, false},
        // No save leaves whole records behind a count of 0: a lost count.
        {"count 0 before two whole records", CountRecord(0) + a + b, 2, true},
        {"count 0 before a half record", CountRecord(0) + a.substr(0, 40), 0, false},
        {"count matches, trailing half record", CountRecord(2) + a + b + c.substr(0, 40), 2, false},
    };
    // Two names suffice because no case yields more than two entries; C.TXT appears only as a cut
    // record.
    const std::string names[] = {"A.TXT", "B.TXT"};
    for (const DamageCase& d : cases) {
        SCOPED_TRACE(d.title);
        TempDirectory dir;
        const std::string path = dir / "windows.bsl";
        WriteBytes(path, d.bytes);
        BaselineStore store;
        ASSERT_TRUE(store.OpenStore(path));
        EXPECT_EQ(store.count(), d.entries);
        EXPECT_EQ(store.damaged(), d.damaged) << store.damage();
        for (int k = 1; k <= store.count(); ++k) {
            EXPECT_EQ(store.GetEntry(k).fileName, names[k - 1] + std::string(35, ' '));
        }
        EXPECT_TRUE(store.CloseStore());
        // The store was opened for writing, yet the corrected count stays in memory: opening and
        // closing alone must not write it back.
        EXPECT_EQ(ReadBytes(path), d.bytes);
    }
}

// The second case is where this differs from OpenStore, which creates a missing file: here the
// open must fail with the system's reason. An existing empty file is still accepted.
TEST(BaselineStore, openForReading_neverWritesOrCreates) {
    const ReadOnlyCase cases[] = {
        {"a 0-byte file", [](const TempDirectory& d) { WriteBytes(d / "data/windows.bsl", ""); }, true, ""},
        {"no file", [](const TempDirectory&) {}, false, " could not be opened: No such file or directory"},
    };
    CheckOpenForReading(cases, std::size(cases));
}

}  // namespace
}  // namespace kelvarin
