#include <windows.h>

#include <string>

#include "common/path_join.h"
#include "platform/windows_text.h"
#include "store/baseline_store.h"
#include "store/baseline_writer.h"

namespace kelvarin {

namespace {

std::string DirectoryOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return ".";
    // "C:\name" keeps the root's separator.
    return separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator);
}

std::string NameOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Makes `directory` and any missing parents, so that a data directory named
// for the first time can hold its baseline. An error is left for the
// temporary file's creation to report.
void CreateDirectories(const std::string& directory) {
    const std::wstring wide = Widen(directory);
    if (wide.empty() || GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    // Past a drive ("C:\") or a share (\\server\share\), which cannot be made.
    std::size_t from = 0;
    if (wide.size() >= 2 && wide[1] == L':') from = 3;
    if (wide.rfind(L"\\\\", 0) == 0) {
        from = wide.find_first_of(L"\\/", 2);
        if (from != std::wstring::npos) from = wide.find_first_of(L"\\/", from + 1);
        if (from == std::wstring::npos) return;
        ++from;
    }
    for (std::size_t at = wide.find_first_of(L"\\/", from);; at = wide.find_first_of(L"\\/", at + 1)) {
        const std::wstring prefix = wide.substr(0, at);
        if (!prefix.empty() && !CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return;
        }
        if (at == std::wstring::npos) return;
    }
}

Status Failed(const std::string& path, const std::string& reason) {
    return Status::Failure("The baseline file " + path + " could not be saved: " + reason +
                           ". The previous baseline is unchanged.");
}

// Creates a file of a fresh name beside the baseline (never one that is
// there already) and returns its path; empty, with the error, when none can
// be made.
std::string CreateTemporary(const std::string& path, DWORD& error) {
    std::string hidden = ".";
    hidden += NameOf(path);
    hidden += '.';
    const std::string stem = JoinPath(DirectoryOf(path), hidden);
    const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + std::to_string((seed + attempt * 7919u) % 1000000u) + ".tmp";
        const HANDLE file = CreateFileW(Widen(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return candidate;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

}  // namespace

Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt) {
    if (count > kMaxEntries) {
        return Status::Failure("The listing holds " + std::to_string(count) +
                               " files, more than the 32,767 a baseline file can hold. The baseline file " + path +
                               " was not saved.");
    }
    // Windows refuses to replace a read-only file, but not every
    // implementation of the move does (Wine's replaces it): ask first, so that
    // a baseline the user made read-only stays as it is everywhere.
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return Failed(path, SystemMessage(ERROR_ACCESS_DENIED));
    }
    CreateDirectories(DirectoryOf(path));
    DWORD error = 0;
    const std::string temp = CreateTemporary(path, error);
    if (temp.empty()) return Failed(path, SystemMessage(error));
    const std::wstring wideTemp = Widen(temp);

    BaselineStore store;
    Status status = store.OpenStore(temp);
    if (status) {
        try {
            for (int i = 0; i < count; ++i) store.PutEntry(store.count() + 2, entryAt(i));
        } catch (const std::exception& e) {
            store.CloseStore();
            DeleteFileW(wideTemp.c_str());
            return Failed(path, e.what());
        }
        // Written, then FlushFileBuffers, before it may replace the old file.
        status = store.CloseStore(/*sync=*/true);
    }
    if (!status) {
        DeleteFileW(wideTemp.c_str());
        return Failed(path, store.failureReason());
    }
    // Write-through: the move has reached the disk when it returns.
    if (!MoveFileExW(wideTemp.c_str(), Widen(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(wideTemp.c_str());
        return Failed(path, SystemMessage(moveError));
    }
    return Status::Ok();
}

}  // namespace kelvarin
