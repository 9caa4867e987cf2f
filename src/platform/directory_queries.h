#pragma once

#include <string>

namespace kelvarin {

// Stand-ins for the two system directory queries on this platform: the
// directory of system settings, and the directory that holds the C library
// the program runs with. Neither ends in a slash.
std::string WindowsDirectory();
std::string SystemDirectory();

// The directory of the running executable.
std::string ProgramDirectory();

// Drops trailing slashes, keeping a lone "/".
std::string WithoutTrailingSlash(std::string path);

}  // namespace kelvarin
