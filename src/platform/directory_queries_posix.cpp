/*
 * Finds the directories by asking the running process: the loader for the C library's path, and
 * /proc for the executable's. Each path is cut to its parent, with a fixed answer if the question
 * fails.
 */
#include "platform/directory_queries.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace kelvarin {

namespace {

// "/usr/lib/x" gives "/usr/lib", "/x" gives "/", and a bare "x" gives ".".
std::string Parent(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string WindowsDirectory() { return "/etc"; }

std::string SystemDirectory() {
    Dl_info info{};
    // Any function of the C library tells where that library was loaded from.
    if (dladdr(reinterpret_cast<void*>(&std::fopen), &info) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] == '/') {
        return WithoutTrailingSlash(Parent(info.dli_fname));
    }
    // Also reached when the loader reports a relative path.
    return "/usr/lib";
}

std::string ProgramDirectory() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating NUL, so the length comes from n.
    return Parent(std::string(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace kelvarin
