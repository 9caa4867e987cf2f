/*
 * Keeps, replaces, lists and removes history files through wide-character Windows calls, widening
 * each path just before use. Functions that take a reason return false through Fail, which stores
 * the system's text for the error. KeepFileAs refuses a name already taken, while ReplaceFileWith
 * overwrites it. PlainFileNamesIn reports no error: a directory it cannot open gives an empty
 * list.
 */
#include <windows.h>

#include "common/path_join.h"
#include "platform/windows_text.h"
#include "store/history_files.h"

namespace kelvarin {

namespace {

bool Fail(std::string& reason, DWORD error) {
    reason = SystemMessage(error);
    return false;
}

// A copy's data reach the disk before the copy may stand for the baseline.
bool FlushFile(const std::wstring& path, std::string& reason) {
    // FlushFileBuffers needs a handle with write access, though nothing is written here.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(reason, GetLastError());
    const bool flushed = FlushFileBuffers(file) != 0;
    // Taken before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = GetLastError();
    CloseHandle(file);
    return flushed || Fail(reason, error);
}

}  // namespace

bool IsPlainFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool MakeHistoryDirectory(const std::string& directory, std::string& reason) {
    const std::wstring wide = Widen(directory);
    if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return Fail(reason, error);
    // The name is taken, perhaps by a plain file, so an existing entry counts as success only if
    // it is a directory.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ||
           Fail(reason, ERROR_DIRECTORY);
}

bool KeepFileAs(const std::string& from, const std::string& to, std::string& reason) {
    const std::wstring wideFrom = Widen(from);
    const std::wstring wideTo = Widen(to);
    // A link's directory entry is written through by the file system itself.
    if (CreateHardLinkW(wideTo.c_str(), wideFrom.c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    // A copy could not succeed either when the name is taken or the source is missing, so these
    // errors end the call. Any other error falls through to the copy, whose TRUE argument likewise
    // refuses an existing target.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS || error == ERROR_FILE_NOT_FOUND ||
        error == ERROR_PATH_NOT_FOUND) {
        return Fail(reason, error);
    }
    // FAT and shares have no hard links: a copy, which keeps the file's time.
    if (!CopyFileW(wideFrom.c_str(), wideTo.c_str(), TRUE)) return Fail(reason, GetLastError());
    if (!FlushFile(wideTo, reason)) {
        // A copy that may not be on disk must not remain under the kept name. The reason stays
        // that of the failed flush.
        DeleteFileW(wideTo.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileWith(const std::string& from, const std::string& to, std::string& reason) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of turning into a copy
    // and delete.
    if (!MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Fail(reason, GetLastError());
    }
    return true;
}

bool RemoveKeptFile(const std::string& path, std::string& reason) {
    if (!DeleteFileW(Widen(path).c_str())) {
        const DWORD error = GetLastError();
        // A file already gone counts as removed, so a repeated call succeeds.
        if (error != ERROR_FILE_NOT_FOUND) return Fail(reason, error);
    }
    return true;
}

std::vector<std::string> PlainFileNamesIn(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileExW(Widen(JoinPath(directory, "*")).c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        // In a do-while loop, continue still runs FindNextFileW, so a skipped entry advances the
        // search.
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        names.push_back(Utf8Of(data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

}  // namespace kelvarin
