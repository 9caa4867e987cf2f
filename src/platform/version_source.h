#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvarin {

// Random-access bytes of a program file. readAt succeeds only for a range
// wholly inside the source.
class VersionSource {
  public:
    virtual ~VersionSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual bool readAt(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const = 0;

    bool contains(std::uint64_t offset, std::uint64_t count) const {
        return count <= size() && offset <= size() - count;
    }
};

// The version block of the program file `source` holds (version_block.h).
std::optional<std::vector<std::uint8_t>> ReadVersionBlockFrom(const VersionSource& source);

}  // namespace kelvarin
