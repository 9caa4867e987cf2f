#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/windows_text.h"
#include "store/record_file.h"
#include "store/save_steps.h"

namespace kelvarin {

// The C runtime's descriptors over the wide-character path: names are UTF-8
// here, and the runtime's narrow calls would take them in the ANSI code page.
// Only one thread uses a store, so seeking then reading stands in for pread.

RecordFileOpening OpenRecordFile(const std::string& path, bool forWriting) {
    RecordFileOpening o;
    const std::wstring wide = Widen(path);
    // The runtime's open would follow a link (a reparse point).
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        o.link = "a link";
        o.linkInMessage = "a link (a reparse point)";
        return o;
    }
    if (forWriting) {
        o.fd = _wopen(wide.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
        if (o.fd < 0 && errno == ENOENT) {
            o.fd = _wopen(wide.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        }
        if (o.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A baseline we may not write can still be shown.
            o.fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
            o.readOnly = o.fd >= 0;
        }
    } else {
        o.fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    }
    struct _stat64 st {};
    if (o.fd >= 0 && _fstat64(o.fd, &st) == 0 && (st.st_mode & _S_IFMT) != _S_IFREG) {
        o.notRegular = (st.st_mode & _S_IFMT) == _S_IFIFO ? "a pipe" : "a device";
        _close(o.fd);
        o.fd = -1;
        errno = EINVAL;
    }
    return o;
}

bool RecordFileLength(int fd, std::int64_t& length) {
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0) return false;
    length = st.st_size;
    return true;
}

bool ReadRecordBytes(int fd, char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
        const int n = _read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool WriteRecordBytes(int fd, const char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
        const int n = _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return NoteSaveStep(SaveStep::Write, true);
}

// _commit is FlushFileBuffers on the descriptor's handle.
bool SyncRecordFile(int fd) { return NoteSaveStep(SaveStep::SyncFile, _commit(fd) == 0); }

bool CloseRecordFile(int fd) { return _close(fd) == 0; }

}  // namespace kelvarin
