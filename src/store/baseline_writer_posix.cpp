#include "store/baseline_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/path_join.h"
#include "store/baseline_store.h"
#include "store/save_steps.h"

namespace kelvarin {

namespace {

// Makes `directory` and any missing parents (as mkdir -p), so that a data
// directory named for the first time can hold its baseline. They are made
// readable by their user alone, as the XDG rules ask of a state directory
// (~/.local/state/kelvarin) made when first needed. An error is left for the
// temporary file's creation to report.
void CreateDirectories(const std::string& directory) {
    struct stat st;
    if (directory.empty() || stat(directory.c_str(), &st) == 0) return;
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

Status Failed(const std::string& path, const std::string& reason) {
    return Status::Failure("The baseline file " + path + " could not be saved: " + reason + ". " + UnsavedNote(path));
}

Status ExistsAlready(const std::string& path) {
    return Status::Failure("The baseline file " + path + " exists already and was left as it is.");
}

// Puts the finished temporary file at `path` only where nothing is there,
// in one step: RENAME_NOREPLACE, or a hard link where the file system has no
// such rename.
bool MoveIntoPlaceIfFree(const std::string& temp, const std::string& path) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(temp.c_str(), path.c_str()) != 0) return false;
    unlink(temp.c_str());
    return true;
}

// mkstemp's six characters.
bool IsTemporarySuffix(std::string_view suffix) {
    if (suffix.size() != 6) return false;
    for (const char c : suffix) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Every save holds a lock on its temporary file until it has renamed it, so
// a temporary file of ours whose lock can be taken belongs to no running
// save: one that was killed. It is removed; a locked one is left alone.
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        close(dirFd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix ||
            !IsTemporarySuffix(name.substr(prefix.size()))) {
            continue;
        }
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        // Still the file we locked (not a link, not replaced) when it goes.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
        close(fd);
    }
    closedir(dir);
}

// A fresh temporary file beside the baseline, locked for as long as the
// returned descriptor is open; -1 on failure (errno set).
int CreateLockedTemporary(std::string& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::vector<char> templ(temp.begin(), temp.end());
        templ.push_back('\0');
        const int fd = mkstemp(templ.data());
        if (fd < 0) return -1;
        // Between mkstemp and the lock another save may take the file for a
        // leftover and remove it: then it is not ours to use.
        struct stat st {};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
            temp.assign(templ.data());
            NoteSaveStep(SaveStep::CreateLockedTemporary, true);
            return fd;
        }
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

std::string UnsavedNote(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? "The previous baseline is unchanged." : "No baseline was made.";
}

Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt,
                         const std::string& header, SaveMode mode) {
    if (count > kMaxEntries) {
        return Status::Failure("The listing holds " + std::to_string(count) +
                               " files, more than the 32,767 a baseline file can hold. The baseline file " + path +
                               " was not saved.");
    }
    struct stat old {};
    const bool replacing = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (mode == SaveMode::CreateNew && replacing) return ExistsAlready(path);
    const std::string directory = DirectoryOfPath(path);
    CreateDirectories(directory);
    // Built in steps: GCC 12 warns falsely on "." + std::string here.
    std::string prefix(1, '.');
    prefix += NameOfPath(path);
    prefix += '.';
    RemoveStaleTemporaries(directory, prefix);
    std::string temp = directory + "/" + prefix + "XXXXXX";
    const int lockFd = CreateLockedTemporary(temp);
    if (lockFd < 0) return Failed(path, std::strerror(errno));
    if (replacing) {
        // The user's choice of who may read the baseline outlives the save;
        // the group only where we may give it.
        fchmod(lockFd, old.st_mode & 07777);
        if (fchown(lockFd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the file stays in ours.
        }
    } else {
        fchmod(lockFd, 0644);
    }
    // The lock goes with the descriptor, on every way out.
    struct LockHolder {
        int fd;
        ~LockHolder() { close(fd); }
    } holder{lockFd};

    BaselineStore store;
    store.setHeaderBytes(header);
    Status status = store.OpenStore(temp);
    if (status) {
        try {
            for (int i = 0; i < count; ++i) store.PutEntry(store.count() + 2, entryAt(i));
        } catch (const std::exception& e) {
            store.CloseStore();
            unlink(temp.c_str());
            return Failed(path, e.what());
        }
        status = store.CloseStore(/*sync=*/true);
    }
    if (!status) {
        unlink(temp.c_str());
        return Failed(path, store.failureReason());
    }
    NoteSaveStep(SaveStep::CloseTemporary, true);
    const bool moved =
        mode == SaveMode::CreateNew ? MoveIntoPlaceIfFree(temp, path) : rename(temp.c_str(), path.c_str()) == 0;
    if (!NoteSaveStep(SaveStep::Rename, moved)) {
        const int error = errno;
        unlink(temp.c_str());
        if (mode == SaveMode::CreateNew && error == EEXIST) return ExistsAlready(path);
        return Failed(path, std::strerror(error));
    }
    // The rename itself must reach the disk for the new baseline to last.
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        NoteSaveStep(SaveStep::SyncDirectory, fsync(dirFd) == 0);
        close(dirFd);
    }
    return Status::Ok();
}

}  // namespace kelvarin
