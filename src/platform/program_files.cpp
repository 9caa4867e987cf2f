#include "platform/program_files.h"

#include <filesystem>
#include <system_error>

#include "platform/directory_queries.h"

namespace kelvarin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelpDocument = "kelvarin.html";

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

ProgramFiles LocateProgramFiles(const std::string& executableDirectory, const std::string& userStateDirectory) {
    ProgramFiles files;
    files.helpDirectory = executableDirectory;
    files.dataDirectory = executableDirectory;
    // A help document beside the executable wins, so a build tree that happens
    // to sit in a bin/ directory beside a share/kelvarin keeps its own files.
    if (IsFile(fs::path(executableDirectory) / kInstallerMarker)) {
        files.installed = true;
        if (!userStateDirectory.empty()) files.dataDirectory = userStateDirectory;
        return files;
    }
    const fs::path beside = fs::path(executableDirectory) / kHelpDocument;
    const fs::path shared = fs::path(executableDirectory).parent_path() / "share" / "kelvarin";
    if (IsFile(beside) || !IsFile(shared / kHelpDocument)) return files;
    files.installed = true;
    files.helpDirectory = shared.lexically_normal().string();
    if (!userStateDirectory.empty()) files.dataDirectory = userStateDirectory;
    return files;
}

ProgramFiles LocateProgramFiles() { return LocateProgramFiles(ProgramDirectory(), ThisUserStateDirectory()); }

std::string UserStateDirectory(const char* xdgStateHome, const char* home) {
    if (IsAbsolute(xdgStateHome)) return WithoutTrailingSlash(xdgStateHome) + "/kelvarin";
    if (IsAbsolute(home)) return WithoutTrailingSlash(home) + "/.local/state/kelvarin";
    return {};
}

}  // namespace kelvarin
