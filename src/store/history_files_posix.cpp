/*
 * Carries out the baseline history's file operations with POSIX calls. Keeping, replacing and
 * removing a file each end with an fsync of the directory concerned, since a changed name lasts
 * only once its directory is on disk. Failures pass through Fail, which turns an errno value into
 * the caller's reason.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/path_join.h"
#include "store/history_files.h"

namespace kelvarin {

namespace {

// Always false, so callers can return it directly or after `||`. The error comes as an argument
// because a clean-up call such as close may change errno first.
bool Fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

// Syncs the directory that holds `path`, not `path` itself; for a new directory that is its
// parent.
bool SyncDirectoryOf(const std::string& path, std::string& reason) {
    const int fd = open(DirectoryOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(reason, errno);
    const bool synced = fsync(fd) == 0;
    const int error = errno;
    close(fd);
    return synced || Fail(reason, error);
}

// The fallback where a file system has no hard links: a fresh file (never
// one that is there), written, dated as the original and synced.
bool CopyFile(const std::string& from, const std::string& to, std::string& reason) {
    const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Fail(reason, errno);
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno != 0 ? errno : EINVAL;
        close(in);
        return Fail(reason, error);
    }
    // O_EXCL makes an existing `to` fail here, before the unlink further down could remove it.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        close(in);
        return Fail(reason, error);
    }
    char buffer[65536];
    bool ok = true;
    int error = 0;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) ok = false, error = errno;
            break;
        }
        // A write may take only part: if 40000 of 65536 bytes go out, the next pass writes the
        // other 25536. A write of 0 counts as EIO, which keeps the loop from spinning.
        for (ssize_t done = 0; done < got && ok;) {
            const ssize_t put = write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false, error = put < 0 ? errno : EIO;
            else done += put;
        }
        if (!ok) break;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // The times are set after the last write, which would change them again, and before fsync so
    // that they are synced too.
    if (ok && (futimens(out, times) != 0 || fsync(out) != 0)) ok = false, error = errno;
    if (close(out) != 0 && ok) ok = false, error = errno;
    close(in);
    if (!ok) {
        // No partial copy may stay under the kept name.
        unlink(to.c_str());
        return Fail(reason, error);
    }
    return true;
}

}  // namespace

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeHistoryDirectory(const std::string& directory, std::string& reason) {
    if (mkdir(directory.c_str(), 0700) == 0) return SyncDirectoryOf(directory, reason);
    if (errno != EEXIST) return Fail(reason, errno);
    struct stat st {};
    // stat follows links, so a link to a directory is accepted.
    if (stat(directory.c_str(), &st) != 0) return Fail(reason, errno);
    return S_ISDIR(st.st_mode) || Fail(reason, ENOTDIR);
}

bool KeepFileAs(const std::string& from, const std::string& to, std::string& reason) {
    if (link(from.c_str(), to.c_str()) != 0) {
        // EEXIST is not among the errors below, so a taken `to` fails and is not copied over.
        const int error = errno;
        // No hard links here (or not across these directories): a copy.
        if (error != EPERM && error != EXDEV && error != ENOTSUP && error != EOPNOTSUPP && error != EMLINK &&
            error != ENOSYS) {
            return Fail(reason, error);
        }
        if (!CopyFile(from, to, reason)) return false;
    }
    return SyncDirectoryOf(to, reason);
}

bool ReplaceFileWith(const std::string& from, const std::string& to, std::string& reason) {
    if (rename(from.c_str(), to.c_str()) != 0) return Fail(reason, errno);
    std::string ignored;
    // Both directory entries changed; the baseline's is the one that matters.
    SyncDirectoryOf(from, ignored);
    return SyncDirectoryOf(to, reason);
}

bool RemoveKeptFile(const std::string& path, std::string& reason) {
    // A file already gone counts as removed, though its directory must still open and sync.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(reason, errno);
    return SyncDirectoryOf(path, reason);
}

std::vector<std::string> PlainFileNamesIn(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        // Links are not followed, and "." and ".." drop out as directories. Names keep readdir's
        // order, which is unsorted.
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    return names;
}

}  // namespace kelvarin
