#pragma once

#include <cstdint>
#include <string>

namespace kelvarin {

struct FileStatus {
    bool exists = false;    // a plain file or a symbolic link is there
    bool measured = false;  // its size and time could be read
    std::int64_t size = 0;  // of a link: the length of its target text
    std::int64_t mtime = 0;
    std::string failure = {};  // why a name that may be there could not be measured
};

// One lstat of a path: a link is measured as itself, as the lister lists it.
// Anything that is neither a plain file nor a link does not exist; a name
// that is gone (ENOENT) does not exist and has no failure.
FileStatus StatFile(const std::string& path);

bool PathExists(const std::string& path);

}  // namespace kelvarin
