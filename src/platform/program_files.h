#pragma once

#include <string>

namespace kelvarin {

// Where the program's own files are, decided from the executable's
// directory. A program run from its build tree has its help document
// kelvarin.html beside it and keeps its baselines there too. An installed one
// (no help document beside it, but one in ../share/kelvarin, as `cmake
// --install` lays out <prefix>/bin and <prefix>/share) reads its help from
// there and keeps its baselines in the user's state directory (made when a
// baseline is first written), since it may not write beside itself. A copy
// laid down by the Windows installer (its marker file kelvarin.installed
// beside the executable, with the help document) is installed too, its state
// directory %LOCALAPPDATA%\Kelvarin; a portable copy has no marker.
struct ProgramFiles {
    bool installed = false;
    std::string helpDirectory;  // holds kelvarin.html
    std::string dataDirectory;  // the baselines' home unless --data-dir says otherwise
};

// The rule above for an executable in `executableDirectory`; an installed
// program without a state directory (empty) falls back to the executable's.
ProgramFiles LocateProgramFiles(const std::string& executableDirectory, const std::string& userStateDirectory);

// The rule for this process and this user's environment.
ProgramFiles LocateProgramFiles();

// The installer's marker file, beside the executable of an installed copy.
inline constexpr const char* kInstallerMarker = "kelvarin.installed";

// This user's state directory for the program: UserStateDirectory of the
// environment on POSIX, %LOCALAPPDATA%\Kelvarin on Windows; empty when there
// is none.
std::string ThisUserStateDirectory();

// $XDG_STATE_HOME/kelvarin; ~/.local/state/kelvarin when that variable is
// unset, empty or not an absolute path (which the XDG rules say to ignore);
// empty when HOME is no absolute path either. Either argument may be null.
std::string UserStateDirectory(const char* xdgStateHome, const char* home);

}  // namespace kelvarin
