#pragma once

#include <string>

namespace kelvarin {

// The two system directory queries. Where there are none (POSIX), stand-ins:
// the directory of system settings, and the directory that holds the C
// library the program runs with. Neither ends in a separator.
std::string WindowsDirectory();
std::string SystemDirectory();

// The directory of the running executable.
std::string ProgramDirectory();

// Drops trailing separators, keeping a root ("/"; on Windows "\" and a
// drive's "C:\").
std::string WithoutTrailingSlash(std::string path);

}  // namespace kelvarin
