/*
 * Splits and joins paths by searching their text for "/", without asking the file system; a
 * backslash is an ordinary character of a name.
 */
#include "common/path_join.h"

namespace kelvarin {

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string DirectoryOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // For "/etc" the slash is at 0: cutting there would leave an empty directory.
    return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

std::string NameOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool HasPathSeparator(std::string_view name) { return name.find('/') != std::string_view::npos; }

}  // namespace kelvarin
