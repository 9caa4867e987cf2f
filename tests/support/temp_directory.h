#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvarin::testsupport {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it
// when the object goes out of scope.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Creates (or replaces) a file of `size` bytes whose modification time is
// `mtime` seconds since the epoch. Large sizes are sparse, so they cost no disk.
void MakeFile(const std::string& path, std::int64_t size, std::int64_t mtime);
void SetModificationTime(const std::string& path, std::int64_t mtime);
// Creates a symbolic link to `target` with a modification time of its own.
void MakeLink(const std::string& target, const std::string& path, std::int64_t mtime);

// The size and modification time (seconds since the epoch) of the file at
// `path` (a link's own, not its target's); false when there is nothing there.
bool SizeAndTime(const std::string& path, std::uint64_t& size, std::int64_t& mtime);

// Whole-file bytes; ReadBytes fails the test when the file cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Names in a directory (no "." or ".."), sorted.
std::vector<std::string> DirectoryNames(const std::string& path);

}  // namespace kelvarin::testsupport
