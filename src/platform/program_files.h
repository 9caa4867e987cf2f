#pragma once

#include <string>

namespace kelvarin {

// Where the program's own files are, decided from where the executable is,
// never from which help documents happen to exist:
//   - a build tree (the build's marker file kelvarin-build-tree beside the
//     executable) keeps its help document and its baselines beside it;
//   - a copy laid down by the Windows installer (its marker file
//     kelvarin.installed beside the executable, with the help document) is
//     installed, its state directory %LOCALAPPDATA%\Kelvarin;
//   - an installed copy in <prefix>/bin, with <prefix>/share/kelvarin as
//     `cmake --install` lays them out, reads its help from share/kelvarin;
//   - any other copy (a program directory of its own, the portable zip)
//     keeps both beside itself.
// An installed copy keeps its baselines in the user's state directory (made
// when a baseline is first written), since it may not write beside itself.
struct ProgramFiles {
    bool installed = false;
    std::string helpDirectory;  // holds kelvarin.html
    std::string dataDirectory;  // the baselines' home unless --data-dir says otherwise
    // Non-empty: there is no data directory (an installed copy without a
    // usable state directory), and this says why. Nothing is ever written
    // beside an installed executable instead.
    std::string problem;
};

inline constexpr const char* kBuildTreeMarker = "kelvarin-build-tree";

// The rule above for an executable in `executableDirectory`, with the user's
// state directory (empty: none is usable).
ProgramFiles LocateProgramFiles(const std::string& executableDirectory, const std::string& userStateDirectory);

// The rule for this process and this user's environment.
ProgramFiles LocateProgramFiles();

// The installer's marker file, beside the executable of an installed copy.
inline constexpr const char* kInstallerMarker = "kelvarin.installed";

// This user's state directory for the program: UserStateDirectory of the
// environment on POSIX, %LOCALAPPDATA%\Kelvarin on Windows; empty when there
// is none.
std::string ThisUserStateDirectory();
// Why ThisUserStateDirectory may be empty, for the message.
extern const char* const kNoStateDirectoryReason;

// $XDG_STATE_HOME/kelvarin; ~/.local/state/kelvarin when that variable is
// unset, empty or not an absolute path (which the XDG rules say to ignore);
// empty when HOME is no absolute path either. Either argument may be null.
std::string UserStateDirectory(const char* xdgStateHome, const char* home);

}  // namespace kelvarin
