/*
 * Asks Windows for its directories as UTF-16, growing the buffer until the answer fits, and
 * returns them as UTF-8. The two system queries share Queried and lose trailing separators; the
 * program's directory is cut from the executable's path in its own loop, because that call reports
 * a short buffer differently.
 */
#include <windows.h>

#include <vector>

#include "platform/directory_queries.h"
#include "platform/windows_text.h"

namespace kelvarin {

namespace {

// No byte of a multi-byte UTF-8 character equals an ASCII one, so testing single bytes is enough.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A query that fills a buffer and returns the length it wrote (or needs).
template <typename Query>
std::string Queried(Query query) {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const UINT n = query(buffer.data(), static_cast<UINT>(buffer.size()));
        if (n == 0) return {};
        // On success n leaves out the NUL and is below the buffer size; otherwise it is the size
        // needed.
        if (n < buffer.size()) return Utf8Of(std::wstring_view(buffer.data(), n));
        buffer.resize(n + 1);
    }
}

}  // namespace

std::string WithoutTrailingSlash(std::string path) {
    for (;;) {
        if (path.empty() || !IsSeparator(path.back())) break;
        if (path.size() == 1) break;                    // "\"
        if (path.size() == 3 && path[1] == ':') break;  // "C:\"
        path.pop_back();
    }
    return path;
}

std::string WindowsDirectory() {
    return WithoutTrailingSlash(Queried([](wchar_t* b, UINT n) { return GetWindowsDirectoryW(b, n); }));
}

std::string SystemDirectory() {
    return WithoutTrailingSlash(Queried([](wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); }));
}

std::string ProgramDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return ".";
        if (n < buffer.size()) {
            std::wstring path(buffer.data(), n);
            const auto separator = path.find_last_of(L"\\/");
            if (separator == std::wstring::npos) return ".";
            // The root keeps its separator: "C:\".
            path.resize(separator == 2 && path[1] == L':' ? 3 : separator);
            return Utf8Of(path);
        }
        // A truncated path returns just the buffer size, not the size needed, so the buffer
        // doubles.
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace kelvarin
