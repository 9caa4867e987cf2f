/*
 * Measures names without following links, either by full path or relative to a directory held open
 * by DirectoryLookUps. Both ways end in StatusOf, which turns the call's result and errno into a
 * FileStatus, so they report alike.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/path_join.h"
#include "platform/file_status.h"

namespace kelvarin {

namespace {

// What an lstat-like call that returned `result` found.
FileStatus StatusOf(int result, const struct stat& st) {
    FileStatus status;
    if (result != 0) {
        // ENOTDIR means a parent in the path is no directory, so the name cannot be there. errno
        // must be read before another call changes it.
        if (errno != ENOENT && errno != ENOTDIR) status.failure = std::strerror(errno);
        return status;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return status;
    status.exists = true;
    status.measured = true;
    status.size = st.st_size;
    status.mtime = st.st_mtim.tv_sec;
    return status;
}

}  // namespace

FileStatus StatFile(const std::string& path) {
    struct stat st {};
    const int result = lstat(path.c_str(), &st);
    return StatusOf(result, st);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // Unlike StatFile, this also counts directories and other special files.
    return lstat(path.c_str(), &st) == 0;
}

DirectoryLookUps::DirectoryLookUps(std::string directory) : directory_(std::move(directory)) {
    // One that cannot be opened is looked up by path, with what that finds.
    fd_ = open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

DirectoryLookUps::~DirectoryLookUps() {
    if (fd_ >= 0) close(fd_);
}

FileStatus DirectoryLookUps::stat(std::string_view name) const {
    if (fd_ < 0) return StatFile(JoinPath(directory_, name));
    // The view need not end in a NUL, which fstatat requires.
    const std::string path(name);
    struct stat st {};
    const int result = fstatat(fd_, path.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    return StatusOf(result, st);
}

}  // namespace kelvarin
