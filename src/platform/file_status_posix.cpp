#include "platform/file_status.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kelvarin {

FileStatus StatFile(const std::string& path) {
    FileStatus status;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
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

bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace kelvarin
