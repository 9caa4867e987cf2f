/*
 * Checks that the version block is read from PE and NE programs as stored, and that foreign or
 * damaged files give nothing or what is left of the block, not stray bytes. Builders make small
 * images in memory and report where headers, tables and block start; the damage cases cut or
 * overwrite bytes at such positions. Images are read through a temporary file, and the intact ones
 * also straight from memory.
 */
#include "platform/version_block.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/executable_builder.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::Bytes;

Bytes SampleBlock() {
    return testsupport::SixteenBitVersionBlock({{"040904B0", {{"CompanyName", "Acme"}, {"FileVersion", "1.2.3"}}}});
}

Bytes Prefix(const Bytes& bytes, std::size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

// Stores the low byte first, as both program formats do: 0xFFFFFFF0 becomes F0 FF FF FF. The four
// bytes must already exist, since the vector is not grown.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
    // The top byte is widened before the shift, because 0x80 or more shifted by 24 does not fit in
    // a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::optional<Bytes> ReadThroughFile(const Bytes& image) {
    testsupport::TempDirectory dir;
    const std::string path = (dir / "program.exe");
    testsupport::WriteBytes(path, image);
    // The result is built before dir goes out of scope, so the file is still there while it is
    // read.
    return ReadVersionBlock(path);
}

TEST(VersionBlock, WellFormedProgramsGiveTheirBlockAsStored) {
    const Bytes block = SampleBlock();
    const testsupport::NeImage ne =
        testsupport::BuildNe(testsupport::EightBitVersionBlock({"040904E4", {{"FileVersion", "3.10"}}}));
    struct Case {
        const char* name;
        Bytes image;
        Bytes expected;
    };
    const Case cases[] = {
        {"PE32", testsupport::BuildPe({false, block, 0}).bytes, block},
        {"PE32+", testsupport::BuildPe({true, block, 0}).bytes, block},
        {"resource addresses differ from file positions", testsupport::BuildPe({false, block, 0x3C00}).bytes, block},
        // A 16-bit program's resource spans whole alignment units.
        {"NE", ne.bytes, Bytes(ne.bytes.begin() + static_cast<long>(ne.block), ne.bytes.end())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadThroughFile(c.image), c.expected);
        EXPECT_EQ(ReadVersionBlock(std::span<const std::uint8_t>(c.image)), c.expected);
    }
}

TEST(VersionBlock, FilesThatAreNoProgramHaveNoBlock) {
    const Bytes elf = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The signatures stand in the middle of the text, where they must not count.
    const std::string script = "#!/bin/sh\necho MZ PE VS_VERSION_INFO\n";
    // The header offset at 0x3C lies within these 128 bytes and is 0, so it leads back to the MZ
    // bytes, which are neither a PE nor an NE signature.
    Bytes dosOnly(128, 0);
    dosOnly[0] = 'M';
    dosOnly[1] = 'Z';
    const struct {
        const char* name;
        Bytes image;
    } cases[] = {
        {"PE without resources", testsupport::BuildPe({false, std::nullopt, 0}).bytes},
        {"ELF", elf},
        {"script", Bytes(script.begin(), script.end())},
        {"DOS program without a new header", dosOnly},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadThroughFile(c.image), std::nullopt);
    }

    testsupport::TempDirectory dir;
    EXPECT_EQ(ReadVersionBlock(dir.path()), std::nullopt);
    EXPECT_EQ(ReadVersionBlock((dir / "vanished.exe")), std::nullopt);
}

TEST(VersionBlock, DamagedCopiesGiveNoBlockOrTheWholePart) {
    const Bytes block = SampleBlock();
    // Addresses and file positions differ in this image, so mixing up the two shows.
    const testsupport::PeImage pe = testsupport::BuildPe({false, block, 0x3C00});
    const testsupport::NeImage ne =
        testsupport::BuildNe(testsupport::EightBitVersionBlock({"040904E4", {{"FileVersion", "3.10"}}}));
    const std::size_t neBlockSize = ne.bytes.size() - ne.block;
    // In a PE32 optional header the data directories start at byte 96, 8 bytes each, with their
    // count in the 4 bytes before. The resource directory is number 2, counted from 0, hence
    // directories + 16 below; a count of 2 leaves it out.
    const std::size_t directories = pe.optionalHeader + 96;
    struct Case {
        const char* name;
        Bytes base;
        std::function<void(Bytes&)> damage;
        std::optional<Bytes> expected;
    };
    // A resource directory has a 16-byte header and 8-byte entries, so byte 28 of the root is the
    // offset field of its second entry. The top bit there marks a subdirectory, and 0x80000000
    // means one at offset 0, the root itself. An overstated entry count or data size does not lose
    // the block: both cases expect it back exactly.
    const Case cases[] = {
        {"cut in the DOS header", pe.bytes, [](Bytes& b) { b.resize(40); }, std::nullopt},
        {"cut in the optional header", pe.bytes, [&](Bytes& b) { b.resize(pe.optionalHeader + 50); }, std::nullopt},
        {"cut in the section table", pe.bytes, [&](Bytes& b) { b.resize(pe.sectionTable + 60); }, std::nullopt},
        {"cut in the resource tree", pe.bytes, [&](Bytes& b) { b.resize(pe.resourceSection + 0x30); }, std::nullopt},
        {"cut in the block", pe.bytes, [&](Bytes& b) { b.resize(pe.block + 40); }, Prefix(block, 40)},
        {"new header past the end", pe.bytes, [](Bytes& b) { Put32(b, 0x3C, 0xFFFFFFF0u); }, std::nullopt},
        {"65535 sections", pe.bytes, [&](Bytes& b) { b[pe.peHeader + 6] = b[pe.peHeader + 7] = 0xFF; }, std::nullopt},
        {"optional header smaller than its fields", pe.bytes, [&](Bytes& b) { b[pe.peHeader + 20] = 100; },
         std::nullopt},
        {"optional header size of 0", pe.bytes, [&](Bytes& b) { b[pe.peHeader + 20] = 0; }, std::nullopt},
        {"ROM image magic", pe.bytes,
         [&](Bytes& b) {
             // With the next line this makes the magic 0x0107, low byte first; PE32 has 0x010B and
             // PE32+ 0x020B.
             b[pe.optionalHeader] = 0x07;
             b[pe.optionalHeader + 1] = 0x01;
         },
         std::nullopt},
        {"no resource directory slot", pe.bytes, [&](Bytes& b) { Put32(b, directories - 4, 2); }, std::nullopt},
        // The file position of the resources read as an image address lies in no section.
        {"resource address not mapped", pe.bytes,
         [&](Bytes& b) { Put32(b, directories + 16, static_cast<std::uint32_t>(pe.resourceSection)); }, std::nullopt},
        {"subdirectory past the section", pe.bytes, [&](Bytes& b) { Put32(b, pe.resourceSection + 28, 0x8FFFFFF0u); },
         std::nullopt},
        {"version type pointing back at the root", pe.bytes,
         [&](Bytes& b) { Put32(b, pe.resourceSection + 28, 0x80000000u); }, std::nullopt},
        {"65535 root entries", pe.bytes,
         [&](Bytes& b) { b[pe.resourceSection + 14] = b[pe.resourceSection + 15] = 0xFF; }, block},
        {"data beyond the end of the file", pe.bytes, [&](Bytes& b) { Put32(b, pe.dataEntry, 0x7FFFFFF0u); },
         std::nullopt},
        {"data size of 4 GiB", pe.bytes, [&](Bytes& b) { Put32(b, pe.dataEntry + 4, 0xFFFFFFFFu); }, block},
        // Past its file data a section is zero-filled memory, not the bytes that follow.
        {"data in a section's zero-filled tail", pe.bytes,
         [&](Bytes& b) {
             const std::size_t rsrc = pe.sectionTable + 40;  // the second section's header
             // Bytes 8, 12 and 16 of a section header hold its size in memory, its address and its
             // size in the file.
             const std::uint32_t address = Get32(b, rsrc + 12), raw = Get32(b, rsrc + 16);
             Put32(b, rsrc + 8, 2 * raw);  // twice as large in memory as in the file
             // The data now start 16 bytes past the section's file data but inside its doubled
             // memory size, so the address belongs to the section and yet has no bytes in the
             // file.
             Put32(b, pe.dataEntry, address + raw + 16);
             b.resize(b.size() + raw, 'x');  // bytes after the section the address must not reach
         },
         std::nullopt},
        {"empty data", pe.bytes, [&](Bytes& b) { Put32(b, pe.dataEntry + 4, 0); }, std::nullopt},
        {"NE cut in the block", ne.bytes, [&](Bytes& b) { b.resize(ne.block + 10); },
         Prefix(Bytes(ne.bytes.begin() + static_cast<long>(ne.block), ne.bytes.end()), 10)},
        {"NE alignment shift of 200", ne.bytes, [&](Bytes& b) { b[ne.resourceTable] = 200; }, std::nullopt},
        {"NE resource table past the end", ne.bytes,
         [](Bytes& b) {
             // The resource table's offset is at byte 0x24 of the NE header, which starts at 0x40;
             // the two bytes make it 0xFFF0.
             b[0x40 + 0x24] = 0xF0;
             b[0x40 + 0x25] = 0xFF;
         },
         std::nullopt},
        {"NE cut in the resource table", ne.bytes, [&](Bytes& b) { b.resize(ne.resourceTable + 12); }, std::nullopt},
    };
    // The NE block must be longer than the 10 bytes kept above, or that case would cut nothing.
    ASSERT_GT(neBlockSize, 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = c.base;
        c.damage(damaged);
        EXPECT_EQ(ReadThroughFile(damaged), c.expected);
    }
}

}  // namespace
}  // namespace kelvarin
