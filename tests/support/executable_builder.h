#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvarin::testsupport {

using Bytes = std::vector<std::uint8_t>;

// One string table of a version block: its language/code-page key
// ("040904B0") and its key/value strings, UTF-8 here.
struct StringTableSpec {
    std::string language = "040904B0";
    std::vector<std::pair<std::string, std::string>> strings;
};

// A version-information block with UTF-16LE texts, as 32- and 64-bit
// programs store it. `fixedInfo` replaces the 52-byte fixed file info (its
// bytes are written as given, so a test can plant 8-bit text there).
Bytes SixteenBitVersionBlock(const std::vector<StringTableSpec>& tables, std::optional<Bytes> fixedInfo = {});

// The same with single-byte texts, as 16-bit programs store it; the strings'
// bytes are written as given.
Bytes EightBitVersionBlock(const StringTableSpec& table);

struct PeSpec {
    bool pe32Plus = false;
    std::optional<Bytes> versionBlock;  // none: an image without resources
    // The resource section's image address minus its file position; 0 lays
    // the section out 1:1.
    std::uint32_t rsrcAddressShift = 0;
};

// A minimal PE image and where its parts lie in it, for tests that damage one.
struct PeImage {
    Bytes bytes;
    std::size_t peHeader = 0;  // "PE\0\0"
    std::size_t optionalHeader = 0;
    std::size_t sectionTable = 0;
    std::size_t resourceSection = 0;  // file position of the resource root directory
    std::size_t dataEntry = 0;        // the version resource's data entry
    std::size_t block = 0;            // the version block
};
PeImage BuildPe(const PeSpec& spec);

struct NeImage {
    Bytes bytes;
    std::size_t resourceTable = 0;  // the alignment shift field
    std::size_t block = 0;
};
NeImage BuildNe(const Bytes& versionBlock);

void WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace kelvarin::testsupport
