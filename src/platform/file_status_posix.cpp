#include "platform/file_status.h"

#include <sys/stat.h>

namespace kelvarin {

FileStatus StatFile(const std::string& path) {
    FileStatus status;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return status;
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
