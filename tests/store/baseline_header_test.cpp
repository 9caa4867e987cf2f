/*
 * Pins down the optional header that shares record 1 with the entry count. A header goes through
 * EncodeHeader into WriteBaselineFile, comes back through the store's headerBytes, and is decoded
 * and compared. The remaining checks cover files without a header, and values wider than their
 * fields, which NamesZone and NamesDirectory must still recognise although the decoded text is no
 * longer the original.
 */
#include "store/baseline_header.h"

#include <gtest/gtest.h>

#include <string>

#include "store/baseline_store.h"
#include "store/baseline_writer.h"
#include "store/fixture_entries.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// Longer than the 30 bytes left for the directory (offsets 48 to 77 of the header), so it cannot
// be stored literally.
const std::string kLongDirectory = "/usr/lib/x86_64-linux-gnu/kelvarin-watched";  // 42 bytes

TEST(BaselineHeader, writtenIntoRecordOne_readBack_andIgnoredByAReaderOfTheCountAlone) {
    TempDirectory dir;
    const std::string path = dir / "windows.bsl";
    const BaselineHeader header{"Europe/Berlin", "de_DE.UTF-8", "/etc"};
    ASSERT_TRUE(WriteBaselineFile(path, 3, FixtureEntry, EncodeHeader(header)));

    const std::string bytes = ReadBytes(path);
    const std::string plain = ReadBytes(kFixture);
    // Bytes 2-79 are the header, literally; every other byte is the format's.
    std::string expected(78, '\0');
    // Offsets here count from file byte 2, so the zone at 4 sits at file byte 6. Unused room stays
    // zero.
    expected.replace(0, 4, "KLV1");
    expected.replace(4, 13, "Europe/Berlin");
    expected.replace(36, 11, "de_DE.UTF-8");
    expected.replace(48, 4, "/etc");
    EXPECT_EQ(bytes.substr(2, 78), expected);
    EXPECT_EQ(bytes.substr(0, 2), plain.substr(0, 2));
    EXPECT_EQ(bytes.substr(80), plain.substr(80));

    // The store reads the count from bytes 0-1 and the entries as ever.
    BaselineStore store;
    ASSERT_TRUE(store.OpenForReading(path));
    EXPECT_EQ(store.count(), 3);
    EXPECT_FALSE(store.damaged());
    EXPECT_EQ(store.GetEntry(2).stampText, "03/07/97  07:57:08 PM         ");
    EXPECT_EQ(DecodeHeader(store.headerBytes()), header);
    ASSERT_TRUE(store.CloseStore());
    EXPECT_EQ(ReadBytes(path), bytes) << "reading leaves the header";
}

TEST(BaselineHeader, baselinesWithoutOne_andFieldsTooLongForTheirRoom) {
    TempDirectory dir;
    // Earlier builds left bytes 2-79 zero; an empty baseline has no record 1.
    WriteBytes(dir / "old.bsl", ReadBytes(kFixture));
    WriteBytes(dir / "empty.bsl", std::string(2, '\0'));
    for (const char* name : {"old.bsl", "empty.bsl"}) {
        SCOPED_TRACE(name);
        BaselineStore store;
        ASSERT_TRUE(store.OpenForReading(dir / name));
        EXPECT_EQ(DecodeHeader(store.headerBytes()), std::nullopt);
        store.CloseStore();
    }

    // The zone has 34 bytes for a room of 32 and the locale 20 for a room of 12, so both overflow
    // along with the directory.
    const BaselineHeader header{"America/Argentina/ComodRivadavia/x", "ca_ES.UTF-8@valencia", kLongDirectory};
    const std::optional<BaselineHeader> read = DecodeHeader(EncodeHeader(header));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->locale, "ca_ES.UTF-8@");
    EXPECT_EQ(read->directory.size(), 17u);
    EXPECT_EQ(read->directory[0], '#');
    EXPECT_TRUE(NamesDirectory(*read, kLongDirectory));
    // The two paths agree in their first 42 bytes, so a path merely cut to fit would match both.
    EXPECT_FALSE(NamesDirectory(*read, kLongDirectory + "2"));
    EXPECT_TRUE(NamesZone(*read, header.zone));
    EXPECT_FALSE(NamesZone(*read, "UTC"));
    // A path that fits is stored as it is, trailing blank included.
    const std::optional<BaselineHeader> blank = DecodeHeader(EncodeHeader({"UTC", "C", "/srv/notes "}));
    ASSERT_TRUE(blank);
    // Zero fill, unlike blank padding, lets the trailing blank survive.
    EXPECT_EQ(blank->directory, "/srv/notes ");
    EXPECT_FALSE(NamesDirectory(*blank, "/srv/notes"));
}

}  // namespace
}  // namespace kelvarin
