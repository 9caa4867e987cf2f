#pragma once

#include <cstdint>
#include <string>

namespace kelvarin::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of `size` bytes (sparse, so sizes cost nothing) and sets
    // its modification time; returns its path.
    std::string makeFile(const std::string& name, std::int64_t size, std::int64_t mtime) const;

private:
    std::string path_;
};

}  // namespace kelvarin::testing
