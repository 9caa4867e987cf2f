#include <windows.h>

#include <string>
#include <string_view>

#include "common/path_join.h"
#include "platform/windows_text.h"
#include "store/baseline_store.h"
#include "store/baseline_writer.h"
#include "store/save_steps.h"

namespace kelvarin {

namespace {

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
    return Status::Failure("The baseline file " + path + " could not be saved: " + reason + ". " + UnsavedNote(path));
}

Status ExistsAlready(const std::string& path) {
    return Status::Failure("The baseline file " + path + " exists already and was left as it is.");
}

// Every save holds a lock on its temporary file until the file has been
// moved over the baseline, so a temporary file of ours whose lock can be
// taken belongs to no running save: one that was killed. The lock covers one
// byte far past any data, so it hinders no read or write of the file itself.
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

// Creates a file of a fresh name beside the baseline (never one that is
// there already), locked for as long as `lock` stays open, and returns its
// path; empty, with the error, when none can be made.
std::string CreateLockedTemporary(const std::string& stem, Handle& lock, DWORD& error) {
    const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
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
                NoteSaveStep(SaveStep::CreateLockedTemporary, true);
                return candidate;
            }
            lock.reset();
            error = ERROR_SHARING_VIOLATION;
            continue;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

}  // namespace

std::string UnsavedNote(const std::string& path) {
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES ? "The previous baseline is unchanged."
                                                                              : "No baseline was made.";
}

Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt,
                         const std::string& header, SaveMode mode) {
    if (count > kMaxEntries) {
        return Status::Failure("The listing holds " + std::to_string(count) +
                               " files, more than the 32,767 a baseline file can hold. The baseline file " + path +
                               " was not saved.");
    }
    // Windows refuses to replace a read-only file, but not every
    // implementation of the move does (Wine's replaces it): ask first, so that
    // a baseline the user made read-only stays as it is everywhere.
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (mode == SaveMode::CreateNew && attributes != INVALID_FILE_ATTRIBUTES) return ExistsAlready(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return Failed(path, SystemMessage(ERROR_ACCESS_DENIED));
    }
    const std::string directory = DirectoryOfPath(path);
    CreateDirectories(directory);
    std::string prefix(1, '.');
    prefix += NameOfPath(path);
    prefix += '.';
    RemoveStaleTemporaries(directory, prefix);
    DWORD error = 0;
    Handle lock;  // released on every way out, after the move
    const std::string temp = CreateLockedTemporary(JoinPath(directory, prefix), lock, error);
    if (temp.empty()) return Failed(path, SystemMessage(error));
    const std::wstring wideTemp = Widen(temp);

    BaselineStore store;
    store.setHeaderBytes(header);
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
    NoteSaveStep(SaveStep::CloseTemporary, true);
    // Write-through: the move has reached the disk when it returns. Without
    // the replacing flag it fails where a file is, so one of two creations
    // at once makes the baseline.
    const DWORD moveFlags = (mode == SaveMode::Replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
    if (!NoteSaveStep(SaveStep::Rename, MoveFileExW(wideTemp.c_str(), Widen(path).c_str(), moveFlags) != 0,
                      moveFlags)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(wideTemp.c_str());
        if (moveError == ERROR_ALREADY_EXISTS || moveError == ERROR_FILE_EXISTS) return ExistsAlready(path);
        return Failed(path, SystemMessage(moveError));
    }
    return Status::Ok();
}

}  // namespace kelvarin
