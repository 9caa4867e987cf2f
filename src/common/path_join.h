#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// `name` inside `directory`, with this platform's separator ("/" here, "\"
// on Windows). A directory that already ends in a separator (a root, "C:\")
// gets none added; an empty directory is the current one, so the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory part of a path ("." for a bare name; a root keeps its
// separator) and its last name.
std::string DirectoryOfPath(std::string_view path);
std::string NameOfPath(std::string_view path);

// Whether `name` holds anything that makes it more than a name inside a
// directory: "/" here; on Windows also "\" and ":" (a drive, or a stream of
// a file).
bool HasPathSeparator(std::string_view name);

}  // namespace kelvarin
