#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// `name` inside `directory`, with this platform's separator ("/" here, "\"
// on Windows). A directory that already ends in a separator (a root, "C:\")
// gets none added; an empty directory is the current one, so the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// Whether `name` holds anything that makes it more than a name inside a
// directory: "/" here; on Windows also "\" and ":" (a drive, or a stream of
// a file).
bool HasPathSeparator(std::string_view name);

}  // namespace kelvarin
