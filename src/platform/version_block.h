#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvarin {

// This platform's stand-in for the two version-information calls: the raw
// data of a program file's first version resource (type 16, first name,
// first language), exactly as the file stores it. Understands PE32, PE32+
// and 16-bit NE files; anything else has no block.
//
// The file is untrusted. Every offset, count and size is checked before use
// and only the needed ranges are read. A malformed file gives nullopt, or,
// when the block itself runs past the end of its section or of the file, the
// part of it that is there. An empty resource counts as no block.
std::optional<std::vector<std::uint8_t>> ReadVersionBlock(const std::string& path);

// The same over a file image held in memory.
std::optional<std::vector<std::uint8_t>> ReadVersionBlock(std::span<const std::uint8_t> image);

}  // namespace kelvarin
