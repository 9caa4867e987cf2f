#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvarin {

// The baseline file's descriptor calls, one implementation per platform (the
// C library's descriptors on POSIX, the C runtime's over wide-character paths
// on Windows); the store's record logic is shared above them. Failures leave
// the reason in errno.
struct RecordFileOpening {
    int fd = -1;
    // Asked for writing, but the file may only be read: opened for reading.
    bool readOnly = false;
    // The path is a link, so nothing was opened or created through it: how
    // the link is named in a reason ("a symbolic link to x") and in a message
    // (that, and whether it dangles).
    std::string link;
    std::string linkInMessage;
    // The path is something other than a regular file ("a FIFO", "a
    // directory", "a character device"): nothing was opened, so nothing
    // blocks on it and no device is read.
    std::string notRegular;
};

// For writing, an existing file is opened as it is and a new one created only
// where nothing is. Only ever a regular file, and never through a link.
RecordFileOpening OpenRecordFile(const std::string& path, bool forWriting);
bool RecordFileLength(int fd, std::int64_t& length);
// Exactly `size` bytes at `offset`; false on an error or a short file.
bool ReadRecordBytes(int fd, char* data, std::size_t size, std::int64_t offset);
bool WriteRecordBytes(int fd, const char* data, std::size_t size, std::int64_t offset);
bool SyncRecordFile(int fd);
bool CloseRecordFile(int fd);

}  // namespace kelvarin
