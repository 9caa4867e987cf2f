#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvarin {

// A row of `VersionKeyTable`. `offset` is the key's length plus its NUL,
// rounded up to 4: the distance from a key to its value in an 8-bit block.
struct VersionKey {
    std::string_view key;
    int offset;
    int valueLabel;  // `lblValue` index
};

// Searched in this order.
inline constexpr std::array<VersionKey, 6> kVersionKeyTable{{
    {"CompanyName", 12, 2},
    {"FileDescription", 16, 3},
    {"FileVersion", 12, 4},
    {"InternalName", 16, 5},
    {"LegalCopyright", 16, 6},
    {"OriginalFilename", 20, 7},
}};

// How a version-information block stores its texts, told from its header:
// 8-bit blocks (16-bit programs) have two length fields and then the key
// "VS_VERSION_INFO" in single bytes; 16-bit blocks (32- and 64-bit programs)
// have three fields and then the key in UTF-16LE.
enum class VersionBlockForm { EightBit, SixteenBit, Unknown };
VersionBlockForm BlockForm(std::span<const std::uint8_t> block);

// The values of the table's keys, in table order, as UTF-8; nullopt for a
// key the block does not hold. An 8-bit block (or one of neither form) is
// searched as single-byte text, the first occurrence of each key from the
// start, and its values decoded by the code page its string table names
// (Windows-1252 when none or an unknown one); a 16-bit block is walked to its first string table, every length
// checked against the block, so that a value holding a key's text is never
// taken for that key.
using VersionStrings = std::array<std::optional<std::string>, kVersionKeyTable.size()>;
VersionStrings ReadVersionStrings(std::span<const std::uint8_t> block);

}  // namespace kelvarin
