#include "platform/version_block.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/version_source.h"

namespace kelvarin {

namespace {

using Block = std::vector<std::uint8_t>;

// A block's own length field is 16 bits wide, so nothing beyond 64 KiB can
// belong to it; a larger declared size is read no further than this.
constexpr std::uint64_t kMaxBlockSize = 64 * 1024;
// Bounds on what a hostile header can make us walk.
constexpr std::uint64_t kMaxSections = 4096;
constexpr std::uint64_t kMaxDirectoryEntries = 4096;
constexpr int kMaxNeTypes = 4096;
constexpr unsigned kMaxNeAlignShift = 24;

constexpr std::uint32_t kVersionType = 16;
constexpr std::uint16_t kNeVersionType = 0x8010;  // integer type 16 with the "numbered" bit
constexpr std::uint32_t kHighBit = 0x80000000u;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class MemorySource final : public VersionSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const override {
        if (!contains(offset, count)) return false;
        if (count > 0) std::memcpy(out, bytes_.data() + offset, count);
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Reads the resource data at [offset, offset + available), at most `declared`
// bytes of it: the part of the block that is there.
std::optional<Block> ReadBlockData(const VersionSource& source, std::uint64_t offset, std::uint64_t available,
                                   std::uint64_t declared) {
    if (offset >= source.size()) return std::nullopt;
    const std::uint64_t count = std::min({declared, available, kMaxBlockSize, source.size() - offset});
    if (count == 0) return std::nullopt;
    Block block(count);
    if (!source.readAt(offset, block.data(), count)) return std::nullopt;
    return block;
}

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// Where an address of the loaded image lies in the file, and how many bytes
// from there on belong to its section's file data.
struct FileRange {
    std::uint64_t offset = 0;
    std::uint64_t available = 0;
};

class PeImage {
  public:
    PeImage(const VersionSource& source, std::vector<Section> sections)
        : source_(source), sections_(std::move(sections)) {}

    std::optional<FileRange> map(std::uint64_t rva) const {
        for (const Section& s : sections_) {
            // The section's extent in memory; the linker may leave VirtualSize 0.
            const std::uint64_t extent = s.virtualSize != 0 ? s.virtualSize : s.rawSize;
            if (rva < s.virtualAddress || rva - s.virtualAddress >= extent) continue;
            const std::uint64_t delta = rva - s.virtualAddress;
            // Past the file data the section is zero-filled memory: nothing to read.
            const std::uint64_t backed = std::min<std::uint64_t>(extent, s.rawSize);
            if (delta >= backed) return std::nullopt;
            const std::uint64_t offset = static_cast<std::uint64_t>(s.rawOffset) + delta;
            if (offset >= source_.size()) return std::nullopt;
            return FileRange{offset, std::min(backed - delta, source_.size() - offset)};
        }
        return std::nullopt;
    }

    // Reads `count` bytes at an address, all of them inside one section's data.
    bool read(std::uint64_t rva, std::uint8_t* out, std::uint64_t count) const {
        const auto range = map(rva);
        return range && range->available >= count && source_.readAt(range->offset, out, count);
    }

    const VersionSource& source() const { return source_; }

  private:
    const VersionSource& source_;
    std::vector<Section> sections_;
};

struct DirectoryEntry {
    std::uint32_t name = 0;  // an id, or (high bit) the offset of a name string
    std::uint32_t data = 0;  // (high bit) a subdirectory's offset, else a data entry's
};

// The entries of the resource directory at `rva`, as many as are whole and
// within the entry bound.
std::vector<DirectoryEntry> ReadDirectory(const PeImage& image, std::uint64_t rva) {
    std::array<std::uint8_t, 16> header{};
    if (!image.read(rva, header.data(), header.size())) return {};
    const std::uint64_t declared = static_cast<std::uint64_t>(Le16(&header[12])) + Le16(&header[14]);
    const auto range = image.map(rva + header.size());
    if (!range) return {};
    const std::uint64_t count = std::min({declared, kMaxDirectoryEntries, range->available / 8});
    std::vector<std::uint8_t> raw(count * 8);
    if (!image.source().readAt(range->offset, raw.data(), raw.size())) return {};
    std::vector<DirectoryEntry> entries(count);
    for (std::uint64_t i = 0; i < count; ++i) entries[i] = {Le32(&raw[i * 8]), Le32(&raw[i * 8 + 4])};
    return entries;
}

// The three levels of the resource tree are type, name and language; the
// walk goes down exactly three, so a directory pointing back at an ancestor
// cannot make it loop.
std::optional<Block> ReadPeVersion(const PeImage& image, std::uint32_t resourceRva) {
    std::optional<std::uint32_t> typeDir;
    for (const DirectoryEntry& e : ReadDirectory(image, resourceRva)) {
        if (e.name == kVersionType && (e.data & kHighBit)) {
            typeDir = e.data & ~kHighBit;
            break;
        }
    }
    if (!typeDir) return std::nullopt;

    const std::vector<DirectoryEntry> names = ReadDirectory(image, std::uint64_t{resourceRva} + *typeDir);
    if (names.empty() || !(names.front().data & kHighBit)) return std::nullopt;
    const std::vector<DirectoryEntry> languages =
        ReadDirectory(image, std::uint64_t{resourceRva} + (names.front().data & ~kHighBit));
    if (languages.empty() || (languages.front().data & kHighBit)) return std::nullopt;

    std::array<std::uint8_t, 16> dataEntry{};
    if (!image.read(std::uint64_t{resourceRva} + languages.front().data, dataEntry.data(), dataEntry.size())) {
        return std::nullopt;
    }
    // Unlike the directory offsets, the data entry holds an image address.
    const auto data = image.map(Le32(&dataEntry[0]));
    if (!data) return std::nullopt;
    return ReadBlockData(image.source(), data->offset, data->available, Le32(&dataEntry[4]));
}

std::optional<Block> ReadPe(const VersionSource& source, std::uint64_t peOffset) {
    std::array<std::uint8_t, 24> headers{};  // signature and file header
    if (!source.readAt(peOffset, headers.data(), headers.size())) return std::nullopt;
    const std::uint64_t sectionCount = std::min<std::uint64_t>(Le16(&headers[6]), kMaxSections);
    const std::uint16_t optionalSize = Le16(&headers[20]);

    std::vector<std::uint8_t> optional(optionalSize);
    const std::uint64_t optionalOffset = peOffset + headers.size();
    if (optionalSize < 2 || !source.readAt(optionalOffset, optional.data(), optional.size())) return std::nullopt;
    std::size_t directories = 0;  // where the data directories begin
    switch (Le16(&optional[0])) {
        case 0x10b:
            directories = 96;
            break;  // PE32
        case 0x20b:
            directories = 112;
            break;  // PE32+
        default:
            return std::nullopt;
    }
    constexpr std::size_t kResourceDirectory = 2;
    const std::size_t resourceField = directories + kResourceDirectory * 8;
    if (optional.size() < resourceField + 8) return std::nullopt;
    if (Le32(&optional[directories - 4]) <= kResourceDirectory) return std::nullopt;
    const std::uint32_t resourceRva = Le32(&optional[resourceField]);
    if (resourceRva == 0 || Le32(&optional[resourceField + 4]) == 0) return std::nullopt;

    std::vector<std::uint8_t> table(sectionCount * 40);
    if (!source.readAt(optionalOffset + optionalSize, table.data(), table.size())) return std::nullopt;
    std::vector<Section> sections(sectionCount);
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* s = &table[i * 40];
        sections[i] = {Le32(s + 12), Le32(s + 8), Le32(s + 16), Le32(s + 20)};
    }
    return ReadPeVersion(PeImage(source, std::move(sections)), resourceRva);
}

std::optional<Block> ReadNe(const VersionSource& source, std::uint64_t neOffset) {
    std::array<std::uint8_t, 64> header{};
    if (!source.readAt(neOffset, header.data(), header.size())) return std::nullopt;
    const std::uint16_t tableOffset = Le16(&header[0x24]);
    // A resource table starting where the resident-name table starts is empty.
    if (tableOffset == 0 || tableOffset == Le16(&header[0x26])) return std::nullopt;

    std::uint64_t pos = neOffset + tableOffset;
    std::array<std::uint8_t, 2> shiftField{};
    if (!source.readAt(pos, shiftField.data(), shiftField.size())) return std::nullopt;
    const unsigned shift = Le16(shiftField.data());
    if (shift > kMaxNeAlignShift) return std::nullopt;
    pos += 2;

    for (int types = 0; types < kMaxNeTypes; ++types) {
        std::array<std::uint8_t, 8> typeInfo{};
        if (!source.readAt(pos, typeInfo.data(), 2)) return std::nullopt;
        const std::uint16_t type = Le16(&typeInfo[0]);
        if (type == 0) return std::nullopt;  // end of the table
        if (!source.readAt(pos, typeInfo.data(), typeInfo.size())) return std::nullopt;
        const std::uint16_t count = Le16(&typeInfo[2]);
        pos += typeInfo.size();
        if (type == kNeVersionType) {
            std::array<std::uint8_t, 12> nameInfo{};
            if (count == 0 || !source.readAt(pos, nameInfo.data(), nameInfo.size())) return std::nullopt;
            // Offset and length count in units of 2^shift bytes.
            const std::uint64_t offset = static_cast<std::uint64_t>(Le16(&nameInfo[0])) << shift;
            const std::uint64_t length = static_cast<std::uint64_t>(Le16(&nameInfo[2])) << shift;
            return ReadBlockData(source, offset, length, length);
        }
        pos += static_cast<std::uint64_t>(count) * 12;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionBlockFrom(const VersionSource& source) {
    std::array<std::uint8_t, 64> dosHeader{};
    if (!source.readAt(0, dosHeader.data(), dosHeader.size())) return std::nullopt;
    if (dosHeader[0] != 'M' || dosHeader[1] != 'Z') return std::nullopt;
    const std::uint64_t newHeader = Le32(&dosHeader[0x3c]);
    std::array<std::uint8_t, 4> signature{};
    if (!source.readAt(newHeader, signature.data(), 2)) return std::nullopt;
    if (signature[0] == 'N' && signature[1] == 'E') return ReadNe(source, newHeader);
    if (!source.readAt(newHeader, signature.data(), signature.size())) return std::nullopt;
    if (std::memcmp(signature.data(), "PE\0\0", 4) == 0) return ReadPe(source, newHeader);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadVersionBlock(std::span<const std::uint8_t> image) {
    return ReadVersionBlockFrom(MemorySource(image));
}

}  // namespace kelvarin
