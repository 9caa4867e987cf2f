/*
 * Builds small PE and NE executables and their version blocks in memory, byte by byte. A version
 * block starts as a tree of Record values that Encode flattens; BuildPe and BuildNe copy the
 * finished block into an image and note the file offsets of its main parts. Sizes and offsets that
 * are not known yet are left as zeros and filled in later with Put16 and Put32, so the order of
 * the steps in both builders matters.
 */
#include "support/executable_builder.h"

#include <fstream>
#include <stdexcept>

namespace kelvarin::testing {

namespace {

// Stores the low 16 bits, low byte first, and grows the buffer when the position lies past its
// end: 0x04B0 becomes B0 04. Higher bits of the value are dropped.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The low half goes first, so 0xFEEF04BD becomes BD 04 EF FE.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

void Append16(Bytes& b, std::uint32_t v) { Put16(b, b.size(), v); }
// Rounds the size up to a multiple of four with zero bytes: 6 becomes 8, and 8 stays 8.
void Pad4(Bytes& b) { b.resize((b.size() + 3) & ~std::size_t{3}, 0); }
// Does the same by division, for an alignment that need not be a power of two but must not be
// zero.
void PadTo(Bytes& b, std::size_t alignment) { b.resize((b.size() + alignment - 1) / alignment * alignment, 0); }

// Expects well-formed UTF-8. The lead byte tells how many continuation bytes follow, and each of
// them adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
std::u16string Utf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) cp = c & 0x07, extra = 3;
        else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        // Code points past 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // splits into D83D and DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// A record of either form: lengths, (16-bit form only) type, key and NUL,
// padding, value, padding, children each padded to 4.
struct Record {
    std::string key;
    Bytes value;
    // Set by the caller and not derived from the value, because its unit varies: text in the
    // 16-bit form counts characters, other values count bytes.
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::vector<Record> children;
};

// Works depth first: each child is encoded as a buffer of its own and then appended. A child's
// inner padding is counted from its own start, so it stays aligned only because the parent places
// it at a multiple of four.
Bytes Encode(const Record& r, bool wide) {
    // Reserves the header: two 16-bit lengths, plus the type in the wide form.
    Bytes b(wide ? 6 : 4, 0);
    if (wide) {
        for (char16_t c : Utf16(r.key)) Append16(b, c);
        Append16(b, 0);
    } else {
        for (const char c : r.key) b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(0);
    }
    Pad4(b);
    b.insert(b.end(), r.value.begin(), r.value.end());
    for (const Record& child : r.children) {
        // Padding comes before a child, never after the last one. The parent's length thus ends
        // with its last child's last byte, and a child's length leaves out the gap behind it.
        Pad4(b);
        const Bytes encoded = Encode(child, wide);
        b.insert(b.end(), encoded.begin(), encoded.end());
    }
    // The total covers the header, the value and all children, so it can be written only now. It
    // has to fit in 16 bits.
    Put16(b, 0, static_cast<std::uint32_t>(b.size()));
    Put16(b, 2, r.valueLength);
    if (wide) Put16(b, 4, r.type);
    return b;
}

Bytes FixedFileInfo() {
    Bytes b(52, 0);
    Put32(b, 0, 0xFEEF04BD);
    Put32(b, 4, 0x00010000);
    return b;
}

Record VersionRecord(std::vector<Record> tables, Bytes fixed) {
    Record sfi{"StringFileInfo", {}, 0, 1, std::move(tables)};
    Bytes translation;
    Append16(translation, 0x0409);
    Append16(translation, 0x04B0);
    Record var{"Translation", translation, 4, 0, {}};
    Record vfi{"VarFileInfo", {}, 0, 1, {var}};
    // The size must be read before the next line moves the bytes out of fixed.
    const auto fixedLength = static_cast<std::uint16_t>(fixed.size());
    return Record{"VS_VERSION_INFO", std::move(fixed), fixedLength, 0, {sfi, vfi}};
}

}  // namespace

// Without fixedInfo the default block is used; an empty one passed explicitly gives a root record
// with no value.
Bytes SixteenBitVersionBlock(const std::vector<StringTableSpec>& tables, std::optional<Bytes> fixedInfo) {
    std::vector<Record> tableRecords;
    for (const StringTableSpec& t : tables) {
        Record table{t.language, {}, 0, 1, {}};
        for (const auto& [key, text] : t.strings) {
            Bytes value;
            const std::u16string wide = Utf16(text);
            for (char16_t c : wide) Append16(value, c);
            Append16(value, 0);
            // The length counts 16-bit units with the NUL: "1.0" gives 4, although its value takes
            // 8 bytes.
            table.children.push_back({key, value, static_cast<std::uint16_t>(wide.size() + 1), 1, {}});
        }
        tableRecords.push_back(std::move(table));
    }
    return Encode(VersionRecord(std::move(tableRecords), fixedInfo.value_or(FixedFileInfo())), true);
}

// Text is copied byte for byte without conversion, so here the length is in bytes: "1.0" gives 4
// for a value of 4 bytes.
Bytes EightBitVersionBlock(const StringTableSpec& t) {
    Record table{t.language, {}, 0, 0, {}};
    for (const auto& [key, text] : t.strings) {
        Bytes value(text.begin(), text.end());
        value.push_back(0);
        table.children.push_back({key, value, static_cast<std::uint16_t>(value.size()), 0, {}});
    }
    return Encode(VersionRecord({table}, FixedFileInfo()), false);
}

// Lays out the headers, a code section and, if a version block is given, a resource section. The
// headers stay below 0x200 in every variant, so the code starts at file offset 0x200 and the
// resources at 0x400.
PeImage BuildPe(const PeSpec& spec) {
    constexpr std::uint32_t kFileAlignment = 0x200;
    PeImage image;
    Bytes& b = image.bytes;
    b.assign(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    image.peHeader = 0x40;
    Put32(b, 0x3C, static_cast<std::uint32_t>(image.peHeader));
    b.insert(b.end(), {'P', 'E', 0, 0});

    const bool hasResources = spec.versionBlock.has_value();
    const std::uint16_t sectionCount = hasResources ? 2 : 1;
    const std::uint16_t optionalSize = spec.pe32Plus ? 240 : 224;
    Append16(b, spec.pe32Plus ? 0x8664 : 0x014C);
    Append16(b, sectionCount);
    b.resize(b.size() + 12, 0);
    Append16(b, optionalSize);
    Append16(b, 0x0102);

    image.optionalHeader = b.size();
    b.resize(b.size() + optionalSize, 0);
    Put16(b, image.optionalHeader, spec.pe32Plus ? 0x20B : 0x10B);
    // The directory table takes up the rest of the optional header: 16 entries of 8 bytes are 128,
    // and 112 + 128 is 240 just as 96 + 128 is 224. The entry count sits in the four bytes before
    // it.
    const std::size_t directories = image.optionalHeader + (spec.pe32Plus ? 112 : 96);
    Put32(b, directories - 4, 16);

    image.sectionTable = b.size();
    b.resize(b.size() + sectionCount * 40, 0);
    auto section = [&](int index, const char* name, std::uint32_t va, std::uint32_t size, std::uint32_t raw) {
        const std::size_t s = image.sectionTable + static_cast<std::size_t>(index) * 40;
        for (int i = 0; name[i] != 0; ++i) b[s + i] = static_cast<std::uint8_t>(name[i]);
        Put32(b, s + 8, size);
        Put32(b, s + 12, va);
        // The size in the file is rounded up to the file alignment, while the exact size is kept
        // at offset 8: 0x250 is stored here as 0x400.
        Put32(b, s + 16, (size + kFileAlignment - 1) / kFileAlignment * kFileAlignment);
        Put32(b, s + 20, raw);
    };

    // A code section first, so that address lookups must choose.
    PadTo(b, kFileAlignment);
    const auto textRaw = static_cast<std::uint32_t>(b.size());
    b.resize(b.size() + kFileAlignment, 0x90);
    section(0, ".text", textRaw, kFileAlignment, textRaw);
    // Without a version block the resource offsets of the image keep their initial values.
    if (!hasResources) return image;

    const auto rsrcRaw = static_cast<std::uint32_t>(b.size());
    // A shift other than zero makes addresses in this section differ from file offsets, so a
    // reader has to translate them through the section table.
    const std::uint32_t rsrcVa = rsrcRaw + spec.rsrcAddressShift;
    image.resourceSection = rsrcRaw;
    // Root: a string-table type (never followed) and the version type.
    Bytes r(16, 0);
    Put16(r, 14, 2);
    Put32(r, 16, 6);
    // The high bit says that the offset leads to another directory. Such offsets count from the
    // start of the section, and both types share the directory at 0x28.
    Put32(r, 20, 0x80000000u | 0x28);
    Put32(r, 24, 16);
    Put32(r, 28, 0x80000000u | 0x28);
    // Name level (id 1), then language level (0x409), then the data entry.
    Put16(r, 0x28 + 14, 1);
    Put32(r, 0x28 + 16, 1);
    Put32(r, 0x28 + 20, 0x80000000u | 0x40);
    Put16(r, 0x40 + 14, 1);
    Put32(r, 0x40 + 16, 0x409);
    // No high bit here: 0x58 is the data entry itself, not a further directory.
    Put32(r, 0x40 + 20, 0x58);
    image.dataEntry = rsrcRaw + 0x58;
    // Unlike the directory offsets, the data entry holds an address in the loaded image, hence the
    // added rsrcVa.
    Put32(r, 0x58, rsrcVa + 0x68);
    Put32(r, 0x5C, static_cast<std::uint32_t>(spec.versionBlock->size()));
    r.resize(0x68, 0);
    r.insert(r.end(), spec.versionBlock->begin(), spec.versionBlock->end());
    image.block = rsrcRaw + 0x68;

    // Taken before the file is padded, so the section and the directory entry both state the exact
    // size.
    const auto rsrcSize = static_cast<std::uint32_t>(r.size());
    b.insert(b.end(), r.begin(), r.end());
    PadTo(b, kFileAlignment);
    section(1, ".rsrc", rsrcVa, rsrcSize, rsrcRaw);
    Put32(b, directories + 16, rsrcVa);
    Put32(b, directories + 20, rsrcSize);
    return image;
}

// Places the NE header at 0x40 and the resource table at 0x80, with the version block behind them
// on a 16-byte boundary.
NeImage BuildNe(const Bytes& versionBlock) {
    constexpr unsigned kShift = 4;
    NeImage image;
    Bytes& b = image.bytes;
    b.assign(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, 0x40);
    b.resize(0x80, 0);
    b[0x40] = 'N';
    b[0x41] = 'E';
    image.resourceTable = 0x80;
    // Shift, an icon-group type with no entries, the version type with one.
    Append16(b, kShift);
    Append16(b, 0x800E);
    Append16(b, 0);
    b.resize(b.size() + 4, 0);
    Append16(b, 0x8010);
    Append16(b, 1);
    b.resize(b.size() + 4, 0);
    // Remembers where the resource's entry lies, since the block's position is known only after
    // the tables are complete.
    const std::size_t nameInfo = b.size();
    b.resize(b.size() + 12, 0);
    Append16(b, 0);  // end of the types
    const std::size_t residentNames = b.size();
    b.push_back(0);
    // Both table offsets count from the NE header, not from the file's start: 0x80 is stored as
    // 0x40.
    Put16(b, 0x40 + 0x24, static_cast<std::uint32_t>(image.resourceTable - 0x40));
    Put16(b, 0x40 + 0x26, static_cast<std::uint32_t>(residentNames - 0x40));

    PadTo(b, 1u << kShift);
    image.block = b.size();
    b.insert(b.end(), versionBlock.begin(), versionBlock.end());
    PadTo(b, 1u << kShift);
    // Position and length are stored in units of 16 bytes, which is why the block is padded at
    // both ends: 0xB0 is stored as 0x0B, and a 100-byte block takes 112 bytes, or 7 units.
    Put16(b, nameInfo, static_cast<std::uint32_t>(image.block >> kShift));
    Put16(b, nameInfo + 2, static_cast<std::uint32_t>((b.size() - image.block) >> kShift));
    Put16(b, nameInfo + 4, 0x0030);
    Put16(b, nameInfo + 6, 0x8001);
    return image;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, because the stream stays in its failed state through the
    // write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace kelvarin::testing
