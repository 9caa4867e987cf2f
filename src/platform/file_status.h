#pragma once

#include <cstdint>
#include <string>

namespace kelvarin {

struct FileStatus {
    bool exists = false;    // a plain file (links followed) is there
    bool measured = false;  // its size and time could be read
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};

// One stat of a path; anything that is not a plain file does not exist.
FileStatus StatFile(const std::string& path);

bool PathExists(const std::string& path);

}  // namespace kelvarin
