/*
 * Checks how the six version strings of an executable are read from its version block, whose
 * layout BlockForm() tells from the header. Blocks with 16-bit text are walked record by record,
 * while 8-bit and unknown ones are searched for the key text. ReadVersionStrings() returns one
 * optional string per key in a fixed order: no value means that the key was not found, and an
 * empty string that it was there without text. The blocks come from the builders in testsupport,
 * and some are then damaged byte by byte.
 */
#include "listing/version_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/executable_builder.h"

namespace kelvarin {
namespace {

using testsupport::Bytes;
using testsupport::StringTableSpec;

// Positions in VersionStrings. The tests that compare a whole VersionStrings list their values in
// this same order without naming the keys.
constexpr std::size_t kCompany = 0, kDescription = 1, kVersion = 2, kInternal = 3, kCopyright = 4, kOriginal = 5;

// The length comes from the view, so NUL bytes inside a std::string argument are kept.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(VersionStrings, FormIsToldFromTheHeader) {
    // The form depends on where the key VS_VERSION_INFO starts: byte 4 with 8-bit text, byte 6
    // with 16-bit text. In the "one byte late" case it starts at byte 5, which fits neither, so
    // the form is Unknown although the key text is there.
    const struct {
        const char* name;
        Bytes block;
        VersionBlockForm form;
    } cases[] = {
        {"8-bit", testsupport::EightBitVersionBlock({}), VersionBlockForm::EightBit},
        {"16-bit", testsupport::SixteenBitVersionBlock({}), VersionBlockForm::SixteenBit},
        {"key one byte late", Text(std::string("\x10\x00\x00\x00\x00VS_VERSION_INFO", 20)), VersionBlockForm::Unknown},
        {"too short for a key", Text("\x10\x00\x00\x00VS_"), VersionBlockForm::Unknown},
        {"empty", {}, VersionBlockForm::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlockForm(c.block), c.form);
    }
}

TEST(VersionStrings, SixteenBitBlocksAreWalkedToTheFirstStringTable) {
    const StringTableSpec allSix{"040904B0",
                                 {{"CompanyName", "Acme Tools"},
                                  {"FileDescription", "Setup program"},
                                  {"FileVersion", "4.00.950"},
                                  {"InternalName", "SETUP"},
                                  {"LegalCopyright", "Copyright (C) Acme 1995"},
                                  {"OriginalFilename", "SETUP.EXE"}}};
    const VersionStrings six = ReadVersionStrings(testsupport::SixteenBitVersionBlock({allSix}));
    EXPECT_EQ(six[kCompany], "Acme Tools");
    EXPECT_EQ(six[kDescription], "Setup program");
    EXPECT_EQ(six[kVersion], "4.00.950");
    EXPECT_EQ(six[kInternal], "SETUP");
    EXPECT_EQ(six[kCopyright], "Copyright (C) Acme 1995");
    EXPECT_EQ(six[kOriginal], "SETUP.EXE");

    // "Comments" is none of the six keys, so it is passed over and leaves no trace in the result.
    const VersionStrings versionOnly = ReadVersionStrings(
        testsupport::SixteenBitVersionBlock({{"040904B0", {{"FileVersion", "1.0"}, {"Comments", ""}}}}));
    EXPECT_EQ(versionOnly[kVersion], "1.0");
    EXPECT_EQ(versionOnly[kCompany], std::nullopt);

    // The result is UTF-8. The emoji lies outside the 16-bit range and takes two UTF-16 units,
    // which have to be joined into one character.
    const VersionStrings foreign = ReadVersionStrings(testsupport::SixteenBitVersionBlock(
        {{"040704B0", {{"LegalCopyright", "© Grüße Ltd. 😀"}, {"FileDescription", ""}}}}));
    EXPECT_EQ(foreign[kCopyright], "© Grüße Ltd. 😀");
    EXPECT_EQ(foreign[kDescription], "");  // present but empty: a blank row, not an absent one

    // Only the first table counts, even for keys it lacks: CompanyName stands in the second one
    // and is still absent from the result.
    const VersionStrings twoTables = ReadVersionStrings(testsupport::SixteenBitVersionBlock(
        {{"040904B0", {{"FileVersion", "first"}}}, {"040704B0", {{"FileVersion", "second"}, {"CompanyName", "B"}}}}));
    EXPECT_EQ(twoTables[kVersion], "first");
    EXPECT_EQ(twoTables[kCompany], std::nullopt);
}

TEST(VersionStrings, KeyTextEarlierInA16BitBlockIsNotTakenForTheKey) {
    // The fixed info carries 8-bit key text and a value carries a key's
    // UTF-16 text, both before the real records: a text search would take them.
    Bytes fixed(52, 0);
    const std::string planted = "CompanyName\0Planted";
    std::copy(planted.begin(), planted.end(), fixed.begin());
    const VersionStrings values = ReadVersionStrings(testsupport::SixteenBitVersionBlock(
        {{"040904B0", {{"FileDescription", "See InternalName"}, {"InternalName", "real"}, {"CompanyName", "Acme"}}}},
        fixed));
    EXPECT_EQ(values[kCompany], "Acme");
    EXPECT_EQ(values[kDescription], "See InternalName");
    EXPECT_EQ(values[kInternal], "real");
}

TEST(VersionStrings, EightBitAndUnknownBlocksAreSearchedAsText) {
    const VersionStrings ne = ReadVersionStrings(testsupport::EightBitVersionBlock(
        {"040904E4", {{"CompanyName", "Acme \xA9 1993"}, {"OriginalFilename", "SETUP.EXE"}}}));
    EXPECT_EQ(ne[kCompany], "Acme © 1993");  // the byte A9 is the copyright sign
    EXPECT_EQ(ne[kOriginal], "SETUP.EXE");
    EXPECT_EQ(ne[kVersion], std::nullopt);

    // Every key read at its own offset from the table.
    const VersionStrings allSix =
        ReadVersionStrings(testsupport::EightBitVersionBlock({"040904E4",
                                                              {{"CompanyName", "Acme"},
                                                               {"FileDescription", "Setup"},
                                                               {"FileVersion", "3.10"},
                                                               {"InternalName", "SETUP"},
                                                               {"LegalCopyright", "(C) 1993"},
                                                               {"OriginalFilename", "SETUP.EXE"}}}));
    EXPECT_EQ(allSix, (VersionStrings{"Acme", "Setup", "3.10", "SETUP", "(C) 1993", "SETUP.EXE"}));

    // No header at all: the first occurrence, the value at the table's offset.
    using namespace std::string_literals;
    // The s suffix keeps the NULs and the text behind them. The literal is broken after each \0
    // because a digit following directly would be read as part of the octal escape. The value
    // starts right after the key's NUL, and the second FileVersion with "9.9" is not looked at.
    const VersionStrings raw =
        ReadVersionStrings(Text("junk FileVersion\0"
                                "2.5\0 FileVersion\0"
                                "9.9\0 CompanyName"s));
    EXPECT_EQ(raw[kVersion], "2.5");
    EXPECT_EQ(raw[kCompany], "");  // the key ends the block: its value is empty
    EXPECT_EQ(raw[kDescription], std::nullopt);
}

struct CodePageCase {
    // Eight hex digits, the language and then the code page: in "040904E4" the last four, 04E4,
    // are 1252.
    const char* translation;  // the string table's key
    std::string copyright;    // as stored, 8-bit
    const char* shown;        // UTF-8
};

TEST(VersionStrings, EightBitStringsDecodeByTheirCodePage) {
    // Some literals are broken after a hex escape because \x takes in every hex digit that
    // follows: "\x96" joined to "1995" would be a single, far too large number.
    const CodePageCase cases[] = {
        // 0x80 euro, 0x96 en dash, 0x99 trade mark, 0xA9 copyright.
        {"040904E4",
         "\xA9 1993\x96"
         "1995 Acme\x99 \x80"
         "5",
         "© 1993–1995 Acme™ €5"},
        {"04090000", "\x96\x99\x80", "–™€"},                // no code page: Windows-1252
        {"0409FFFF", "\x96\x99\x80", "–™€"},                // one the system does not know: Windows-1252
        {"041904E3", "\xC0\xE1\xE2 \x96 \xB9", "Абв – №"},  // 1251, Cyrillic
        {"040504E2", "\x8A\xE8\x9E", "Ščž"},                // 1250, Central European
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.translation);
        const VersionStrings v =
            ReadVersionStrings(testsupport::EightBitVersionBlock({c.translation, {{"LegalCopyright", c.copyright}}}));
        EXPECT_EQ(v[kCopyright], c.shown);
    }
}

// Reading stops at the first record that cannot be whole and keeps what came before it. The
// InternalName record behind a damaged FileVersion is intact but stays absent, since its start is
// only known from the length of the record before it.
TEST(VersionStrings, Damaged16BitBlocksKeepTheWholeStrings) {
    const Bytes block = testsupport::SixteenBitVersionBlock(
        {{"040904B0", {{"CompanyName", "Acme"}, {"FileVersion", "1.0"}, {"InternalName", "setup"}}}});
    // Gives the offset of a key's record. The key's UTF-16 units are compared as they lie in
    // memory, so this needs a little-endian machine, and the key must be in the block: a failed
    // find would yield a meaningless huge offset.
    const auto find = [&](std::u16string_view key) {
        const std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
        const std::string_view wide(reinterpret_cast<const char*>(key.data()), key.size() * 2);
        return bytes.find(wide) - 6;  // the record starts 6 bytes before its key
    };
    const std::size_t versionRecord = find(u"FileVersion");
    const std::size_t internalRecord = find(u"InternalName");

    struct Case {
        const char* name;
        Bytes block;
        // An empty pair of braces in these lists is an absent value, not an empty string.
        VersionStrings expected;
    };
    std::vector<Case> cases;
    // Of the 20 bytes left of this record, 6 are its header and 14 hold the first seven letters of
    // the key.
    cases.push_back({"cut inside InternalName",
                     Bytes(block.begin(), block.begin() + internalRecord + 20),
                     {"Acme", {}, "1.0", {}, {}, {}}});
    Bytes overrun = block;
    // The length is stored low byte first, so these two bytes make 0xFFF0, or 65520.
    overrun[versionRecord] = 0xF0;  // FileVersion's length runs past its table
    overrun[versionRecord + 1] = 0xFF;
    cases.push_back({"length past the table", overrun, {"Acme", {}, {}, {}, {}, {}}});
    Bytes zero = block;
    // A walk that moved on by this length would stay on the same record forever, so zero has to
    // end it.
    zero[versionRecord] = zero[versionRecord + 1] = 0;
    cases.push_back({"zero length", zero, {"Acme", {}, {}, {}, {}, {}}});
    Bytes unterminated = block;
    // 12 bytes are the 6 of the header and three letters of the key, "Fil".
    unterminated[versionRecord] = 12;  // ends inside its own key
    unterminated[versionRecord + 1] = 0;
    cases.push_back({"key without its NUL", unterminated, {"Acme", {}, {}, {}, {}, {}}});
    Bytes keyFillsRecord = block;
    // 28 bytes, which hold all eleven letters; the key's NUL would need two more. Reading on for
    // it would leave the record.
    keyFillsRecord[versionRecord] = 6 + 2 * 11;  // "FileVersion" up to the end, no NUL
    keyFillsRecord[versionRecord + 1] = 0;
    cases.push_back({"key filling its record without a NUL", keyFillsRecord, {"Acme", {}, {}, {}, {}, {}}});
    // The first 40 bytes are the 6 of the header, 32 for the key with its NUL and 2 of padding, so
    // no string table is left to walk and all six values are absent.
    cases.push_back({"header only", Bytes(block.begin(), block.begin() + 40), {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadVersionStrings(c.block), c.expected);
    }
}

}  // namespace
}  // namespace kelvarin
