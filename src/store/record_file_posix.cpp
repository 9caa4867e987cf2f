/*
 * Opens, measures, reads, writes and syncs a record file through POSIX descriptors. OpenRecordFile
 * supplies the descriptor the other calls take, and turns away links and anything but regular
 * files with a description of what was found. Reads and writes carry their own offset, so they
 * neither use nor move the descriptor's position.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "store/record_file.h"
#include "store/save_steps.h"

namespace kelvarin {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

RecordFileOpening OpenRecordFile(const std::string& path, bool forWriting) {
    RecordFileOpening o;
    // Asked first, so that no device is opened at all; O_NONBLOCK keeps a
    // FIFO put there in between from blocking the open, and fstat below
    // refuses it.
    struct stat named {};
    // lstat looks at the name itself. A missing path, a regular file and a link all go on to the
    // open, where O_NOFOLLOW stops the link.
    if (lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISLNK(named.st_mode)) {
        o.notRegular = KindOf(named.st_mode);
        errno = EINVAL;
        return o;
    }
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (forWriting) {
        // O_EXCL fails on a dangling link, O_NOFOLLOW on any other.
        o.fd = ::open(path.c_str(), O_RDWR | kFlags);
        // Reached only when nothing was there. If another process creates the file in between,
        // O_EXCL makes this fail with EEXIST rather than open that file.
        if (o.fd < 0 && errno == ENOENT) o.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
        if (o.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A baseline we may not write can still be shown.
            o.fd = ::open(path.c_str(), O_RDONLY | kFlags);
            o.readOnly = o.fd >= 0;
        }
    } else {
        o.fd = ::open(path.c_str(), O_RDONLY | kFlags);
    }
    if (o.fd >= 0) {
        struct stat opened {};
        if (fstat(o.fd, &opened) == 0 && S_ISREG(opened.st_mode)) return o;
        o.notRegular = KindOf(opened.st_mode);
        ::close(o.fd);
        o.fd = -1;
        // Set after the close, which could change errno.
        errno = EINVAL;
        return o;
    }
    // Saved because lstat, readlink and stat below may overwrite it; it is restored before
    // returning.
    const int error = errno;
    struct stat link {};
    const bool throughLink = error == ENOENT || error == EEXIST || error == ELOOP || error == EMLINK;
    if (throughLink && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // For a link, st_size is the length of its target: 5 bytes give a buffer of 6 and a
        // readlink limit of 5. readlink adds no terminator, so the string is built from the count
        // it returns.
        std::vector<char> target(static_cast<std::size_t>(link.st_size) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
        const std::string to = n >= 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : "?";
        o.link = "a symbolic link to " + to;
        struct stat pointedTo {};
        // stat follows the link, unlike lstat, so ENOENT here means the target is missing.
        const bool dangles = stat(path.c_str(), &pointedTo) != 0 && errno == ENOENT;
        o.linkInMessage = o.link + (dangles ? ", which does not exist" : "");
    }
    errno = error;
    return o;
}

bool RecordFileLength(int fd, std::int64_t& length) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    length = st.st_size;
    return true;
}

bool ReadRecordBytes(int fd, char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        const ssize_t n = pread(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before size bytes were read.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool WriteRecordBytes(int fd, const char* data, std::size_t size, std::int64_t offset) {
    // A short write continues where it stopped: 100 bytes at offset 40, of which 60 are taken,
    // leave 40 to write at offset 100.
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    // Noted once for the whole call, after the last byte, however many writes it took.
    return NoteSaveStep(SaveStep::Write, true);
}

bool SyncRecordFile(int fd) { return NoteSaveStep(SaveStep::SyncFile, fsync(fd) == 0); }

bool CloseRecordFile(int fd) { return close(fd) == 0; }

}  // namespace kelvarin
