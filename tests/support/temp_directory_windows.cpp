/*
 * Does the scratch-directory and file work of the tests through the Win32 API. Path strings go
 * through Widen on the way into system calls, and names come back through Utf8Of. Times are whole
 * seconds since 1970 outside and 100-ns ticks since 1601 inside: FileTimeOf converts one way,
 * SizeAndTime the other. MakeFile leaves its last step to SetModificationTime, and setup failures
 * end in Fail, which throws with the text for GetLastError.
 */
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/windows_text.h"
#include "support/temp_directory.h"

namespace kelvarin::testsupport {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + SystemMessage(GetLastError()));
}

FILETIME FileTimeOf(std::int64_t secondsSinceEpoch) {
    // Both terms are in 100-ns ticks, the second being the gap from 1601 to 1970. Second 0 gives
    // 116444736000000000 and second 1 gives 116444736010000000; times before 1970 work too, down
    // to -11644473600, which gives 0.
    const std::uint64_t ticks = static_cast<std::uint64_t>(secondsSinceEpoch * 10000000LL + 116444736000000000LL);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

}  // namespace

TempDirectory::TempDirectory() {
    wchar_t base[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, base);
    // On success n leaves out the terminating null and so is at most MAX_PATH; a larger n is the
    // size a bigger buffer would need.
    if (n == 0 || n > MAX_PATH) Fail("cannot find", "the temporary directory");
    std::string stem = Utf8Of(std::wstring_view(base, n));  // ends in a backslash
    stem += "kelvarin-test-";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        // The process id keeps test processes running side by side apart; the tick count plus
        // attempt varies the name within one process. With process 42 and 1234567 ticks, attempt 0
        // ends in 42-34567.
        const std::string candidate =
            stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string((GetTickCount64() + attempt) % 100000);
        if (CreateDirectoryW(Widen(candidate).c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) Fail("cannot create", candidate);
    }
    Fail("cannot create", stem);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // Tests may leave read-only entries; removal is best effort.
    for (const auto& entry : std::filesystem::directory_iterator(Widen(path_), ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(Widen(path_), ignored);
}

void MakeFile(const std::string& path, std::int64_t size, std::int64_t mtime) {
    const HANDLE file =
        CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("cannot create", path);
    LARGE_INTEGER end;
    end.QuadPart = size;
    // SetEndOfFile cuts or extends the file at the current pointer, so the pointer has to move
    // first.
    const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    if (!sized) Fail("cannot size", path);
    SetModificationTime(path, mtime);
}

bool SizeAndTime(const std::string& path, std::uint64_t& size, std::int64_t& mtime) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // This call reports on a link itself, not on its target. On failure size and mtime are left
    // alone.
    if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
    // The cast comes before the shift because shifting a 32-bit DWORD by 32 is undefined; high 1
    // and low 5 make 4294967301.
    size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    // 100-ns ticks since 1601; 11,644,473,600 s lie between 1601 and 1970.
    mtime = static_cast<std::int64_t>(ticks / 10000000u) - 11644473600LL;
    return true;
}

void SetModificationTime(const std::string& path, std::int64_t mtime) {
    const HANDLE file = CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("cannot open", path);
    const FILETIME time = FileTimeOf(mtime);
    // The null leaves the creation time alone; last access and last write both get the new time.
    const bool set = SetFileTime(file, nullptr, &time, &time);
    CloseHandle(file);
    if (!set) Fail("cannot set the time of", path);
}

void MakeLink(const std::string& target, const std::string& path, std::int64_t mtime) {
    if (!CreateSymbolicLinkW(Widen(path).c_str(), Widen(target).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        Fail("cannot link", path);
    }
    // The link's own time, not its target's.
    const HANDLE link = CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (link == INVALID_HANDLE_VALUE) Fail("cannot open", path);
    const FILETIME time = FileTimeOf(mtime);
    const bool set = SetFileTime(link, nullptr, &time, &time);
    CloseHandle(link);
    if (!set) Fail("cannot set the time of", path);
}

std::string ReadBytes(const std::string& path) {
    // A wide path is opened because a narrow name would be read in the active code page.
    std::ifstream in(std::filesystem::path(Widen(path)), std::ios::binary);
    if (!in) Fail("cannot read", path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(Widen(path)), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write", path);
}

std::vector<std::string> DirectoryNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Widen(path))) {
        names.push_back(Utf8Of(entry.path().filename().wstring()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kelvarin::testsupport
