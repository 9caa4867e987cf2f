/*
 * Settles where a copy's help document and baselines live by probing the executable's directory,
 * first for marker files and then for the bin and share layout. The first test that decides
 * returns, so a build tree marker outranks an installer's. The overload without arguments supplies
 * this process's directories to the same rule.
 */
#include "platform/program_files.h"

#include <filesystem>
#include <system_error>

#include "platform/directory_queries.h"

namespace kelvarin {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    // With an error_code a missing or unreadable path answers false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

ProgramFiles LocateProgramFiles(const std::string& executableDirectory, const std::string& userStateDirectory) {
    ProgramFiles files;
    files.helpDirectory = executableDirectory;
    files.dataDirectory = executableDirectory;
    const fs::path here(executableDirectory);
    if (IsFile(here / kBuildTreeMarker)) return files;
    const fs::path shared = here.parent_path() / "share" / "kelvarin";
    const bool byInstaller = IsFile(here / kInstallerMarker);
    // With /opt/k/share/kelvarin present, a program in /opt/k/bin goes on as installed; one in
    // /opt/k/tools returns here and keeps both directories beside itself.
    if (!byInstaller && (here.filename() != "bin" || !IsDirectory(shared))) return files;
    files.installed = true;
    if (!byInstaller) files.helpDirectory = shared.lexically_normal().string();
    files.dataDirectory = userStateDirectory;
    // dataDirectory is empty too in this case, so problem must be looked at before a path is built
    // from it.
    if (userStateDirectory.empty()) {
        files.problem = std::string("there is no directory for the baselines: ") + kNoStateDirectoryReason +
                        ", and an installed program keeps nothing beside itself; give one with --data-dir";
    }
    return files;
}

ProgramFiles LocateProgramFiles() { return LocateProgramFiles(ProgramDirectory(), ThisUserStateDirectory()); }

std::string UserStateDirectory(const char* xdgStateHome, const char* home) {
    if (IsAbsolute(xdgStateHome)) return WithoutTrailingSlash(xdgStateHome) + "/kelvarin";
    if (IsAbsolute(home)) return WithoutTrailingSlash(home) + "/.local/state/kelvarin";
    return {};
}

}  // namespace kelvarin
