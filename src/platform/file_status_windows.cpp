#include <windows.h>

#include <utility>

#include "common/path_join.h"
#include "platform/file_status.h"
#include "platform/file_time_windows.h"
#include "platform/windows_text.h"

namespace kelvarin {

FileStatus StatFile(const std::string& path) {
    FileStatus status;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A reparse point (a link) gives its own attributes, size and time here,
    // as the lister records it.
    if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME) {
            status.failure = SystemMessage(error);
        }
        return status;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return status;
    status.exists = true;
    status.measured = true;
    status.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    status.mtime = SecondsSinceEpoch(data.ftLastWriteTime);
    return status;
}

bool PathExists(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Windows has no look-up relative to an open directory in its documented
// calls: each name is looked up by its path.
DirectoryLookUps::DirectoryLookUps(std::string directory) : directory_(std::move(directory)) {}

DirectoryLookUps::~DirectoryLookUps() = default;

FileStatus DirectoryLookUps::stat(std::string_view name) const { return StatFile(JoinPath(directory_, name)); }

}  // namespace kelvarin
