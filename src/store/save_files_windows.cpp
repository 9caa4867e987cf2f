#include <windows.h>

#include <string>
#include <string_view>

#include "common/path_join.h"
#include "platform/windows_text.h"
#include "store/save_files.h"

namespace kelvarin {

namespace {

// The lock covers one byte far past any data, so it hinders no read or
// write of the file itself.
constexpr DWORD kLockOffsetHigh = 0x40000000;

bool TryLock(HANDLE file) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

bool DeletePending(HANDLE file) {
    FILE_STANDARD_INFO info{};
    return GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info) && info.DeletePending;
}

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

  private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kDigits = 6;
constexpr std::string_view kSuffix = ".tmp";

// `prefix` followed by six digits and ".tmp": a temporary name of ours.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kDigits + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    for (const char c : name.substr(prefix.size(), kDigits)) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

SaveTarget InspectSaveTarget(const std::string& path) {
    SaveTarget target;
    // Windows refuses to replace a read-only file, but not every
    // implementation of the move does (Wine's replaces it): ask first, so that
    // a baseline the user made read-only stays as it is everywhere.
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    target.occupied = attributes != INVALID_FILE_ATTRIBUTES;
    if (target.occupied && (attributes & FILE_ATTRIBUTE_READONLY)) target.refusal = SystemMessage(ERROR_ACCESS_DENIED);
    return target;
}

bool SomethingAt(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeSaveDirectories(const std::string& directory) {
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

void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileExW(Widen(JoinPath(directory, prefix + "*" + std::string(kSuffix))).c_str(),
                                         FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::string name = Utf8Of(data.cFileName);
        if (!IsTemporaryName(name, prefix)) continue;
        // The file itself, never what a link there points to; deleted through
        // the handle that holds the lock, so it is the file that was locked.
        const Handle file(CreateFileW(Widen(JoinPath(directory, name)).c_str(), GENERIC_READ | DELETE, kShareAll,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.valid() || !TryLock(file.get())) continue;
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

LockedTemporary::~LockedTemporary() {
    const HANDLE handle = reinterpret_cast<HANDLE>(lock);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

// Never a name that is there already.
bool CreateLockedTemporary(const std::string& directory, const std::string& prefix, LockedTemporary& temp,
                           std::string& reason) {
    const std::string stem = JoinPath(directory, prefix);
    const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
    DWORD error = 0;
    Handle lock;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string digits = std::to_string((seed + attempt * 7919u) % 1000000u);
        digits.insert(0, kDigits - digits.size(), '0');
        const std::string candidate = stem + digits + std::string(kSuffix);
        lock.reset(CreateFileW(Widen(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (lock.valid()) {
            // Between the creation and the lock another save may take the
            // file for a leftover and remove it: then it is not ours to use.
            if (TryLock(lock.get()) && !DeletePending(lock.get())) {
                temp.path = candidate;
                temp.lock = reinterpret_cast<std::intptr_t>(lock.release());
                return true;
            }
            lock.reset();
            error = ERROR_SHARING_VIOLATION;
            continue;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    reason = SystemMessage(error);
    return false;
}

void TakeOverAttributes(const LockedTemporary&, const SaveTarget&) {}

void RemoveTemporary(const std::string& temp) { DeleteFileW(Widen(temp).c_str()); }

MoveOutcome MoveOverBaseline(const std::string& temp, const std::string& path, SaveMode mode) {
    MoveOutcome outcome;
    // Write-through: the move has reached the disk when it returns. Without
    // the replacing flag it fails where a file is, so one of two creations
    // at once makes the baseline.
    outcome.flags = (mode == SaveMode::Replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
    outcome.moved = MoveFileExW(Widen(temp).c_str(), Widen(path).c_str(), outcome.flags) != 0;
    if (!outcome.moved) {
        const DWORD error = GetLastError();
        outcome.existsAlready = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
        outcome.reason = SystemMessage(error);
    }
    return outcome;
}

// The move is written through.
bool SyncSaveDirectory(const std::string&, bool& tried) {
    tried = false;
    return true;
}

}  // namespace kelvarin
