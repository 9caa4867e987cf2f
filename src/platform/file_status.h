#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// Names looked up in one directory, each as StatFile(JoinPath(directory,
// name)) would (a name holds no separator). Where the system allows, the
// directory is held open and each look-up walks only the name, not the
// whole path again.
class DirectoryLookUps {
  public:
    explicit DirectoryLookUps(std::string directory);
    ~DirectoryLookUps();
    DirectoryLookUps(const DirectoryLookUps&) = delete;
    DirectoryLookUps& operator=(const DirectoryLookUps&) = delete;

    FileStatus stat(std::string_view name) const;

  private:
    std::string directory_;
    int fd_ = -1;  // the open directory (POSIX), or -1: looked up by path
};

}  // namespace kelvarin
