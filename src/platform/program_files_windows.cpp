/*
 * Asks the shell for the user's local application data folder and leaves the result empty when the
 * call fails or names nothing.
 */
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/program_files.h"
#include "platform/windows_text.h"

namespace kelvarin {

const char* const kNoStateDirectoryReason = "the system names no local application data folder for this user";

// The local (not roaming) application data: baselines describe this machine.
std::string ThisUserStateDirectory() {
    PWSTR folder = nullptr;
    std::string directory;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder)) && folder[0] != L'\0') {
        directory = Utf8Of(folder) + "\\Kelvarin";
    }
    // The caller frees the shell's string even when the call failed; null is accepted.
    CoTaskMemFree(folder);
    return directory;
}

}  // namespace kelvarin
