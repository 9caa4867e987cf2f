#pragma once

#include <cstdint>
#include <string>

namespace kelvarin::testing {

// A temporary directory removed with everything in it at scope end.
class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    const std::string& path() const { return path_; }
    // A path inside the tree (not created).
    std::string at(const std::string& relative) const { return path_ + "/" + relative; }
    // Makes a directory inside the tree and returns its path.
    std::string makeDirectory(const std::string& relative) const;

private:
    std::string path_;
};

// Writes a file of `size` bytes and sets its modification time (seconds
// since the epoch; 0 keeps the time of writing).
void WriteFileOfSize(const std::string& path, std::int64_t size, std::int64_t mtime = 0);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void SetModificationTime(const std::string& path, std::int64_t mtime);

}  // namespace kelvarin::testing
