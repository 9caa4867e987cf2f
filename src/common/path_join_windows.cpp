#include "common/path_join.h"

namespace kelvarin {

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // "C:" names the drive's current directory, so it takes no separator
    // either.
    const bool drive = path.size() == 2 && path[1] == ':';
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && !drive) path += '\\';
    path += name;
    return path;
}

bool HasPathSeparator(std::string_view name) { return name.find_first_of("/\\:") != std::string_view::npos; }

}  // namespace kelvarin
