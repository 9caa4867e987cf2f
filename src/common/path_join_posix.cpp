/*
 * Joins and checks names by "/" alone; a backslash is an ordinary character in a name here.
 */
#include "common/path_join.h"

namespace kelvarin {

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool HasPathSeparator(std::string_view name) { return name.find('/') != std::string_view::npos; }

}  // namespace kelvarin
