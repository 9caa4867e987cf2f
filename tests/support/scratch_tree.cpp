/*
 * Keeps a temporary directory for the lifetime of an object, and offers free functions that write
 * files and set their times. The free functions take full paths, so callers build these with at()
 * or makeDirectory() first.
 */
#include "support/scratch_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kelvarin::testing {

ScratchTree::ScratchTree() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvarin-test-XXXXXX";
    // mkdtemp replaces the X's in this buffer, and path_ then takes the finished name from it.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

ScratchTree::~ScratchTree() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchTree::makeDirectory(const std::string& relative) const {
    const std::string directory = at(relative);
    // Creates missing parents too, and accepts a directory that already exists.
    std::filesystem::create_directories(directory);
    return directory;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFileOfSize(const std::string& path, std::int64_t size, std::int64_t mtime) {
    // Really writes the bytes, all 'x', so the size must be non-negative and small enough to hold
    // in memory.
    WriteFileBytes(path, std::string(static_cast<std::size_t>(size), 'x'));
    // The time is set after the writing, which would otherwise replace it with the current time.
    if (mtime != 0) SetModificationTime(path, mtime);
}

void SetModificationTime(const std::string& path, std::int64_t mtime) {
    const timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("cannot date " + path);
}

}  // namespace kelvarin::testing
