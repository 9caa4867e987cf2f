/*
 * Splits and joins paths by their text alone, cutting at "\" or "/" but adding only "\".
 */
#include "common/path_join.h"

namespace kelvarin {

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // "C:" names the drive's current directory, so it takes no separator
    // either.
    const bool drive = path.size() == 2 && path[1] == ':';
    // With a separator added, "C:" and "name" would give "C:\name", in the drive's root instead of
    // its current directory.
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && !drive) path += '\\';
    path += name;
    return path;
}

std::string DirectoryOfPath(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string_view::npos) return ".";
    // "C:\name" keeps the root's separator.
    return std::string(separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator));
}

std::string NameOfPath(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

// The colon counts here, though NameOfPath does not cut at it and returns "C:name" whole.
bool HasPathSeparator(std::string_view name) { return name.find_first_of("/\\:") != std::string_view::npos; }

}  // namespace kelvarin
