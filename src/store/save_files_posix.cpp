#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "store/save_files.h"

namespace kelvarin {

namespace {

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

}  // namespace

SaveTarget InspectSaveTarget(const std::string& path) {
    SaveTarget target;
    struct stat old {};
    target.replacing = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    target.occupied = target.replacing;
    target.permissions = old.st_mode & 07777;
    target.group = old.st_gid;
    return target;
}

bool SomethingAt(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// As mkdir -p. They are made readable by their user alone, as the XDG rules
// ask of a state directory (~/.local/state/kelvarin) made when first needed.
void MakeSaveDirectories(const std::string& directory) {
    struct stat st;
    if (directory.empty() || stat(directory.c_str(), &st) == 0) return;
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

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

LockedTemporary::~LockedTemporary() {
    if (lock >= 0) close(static_cast<int>(lock));
}

bool CreateLockedTemporary(const std::string& directory, const std::string& prefix, LockedTemporary& temp,
                           std::string& reason) {
    const std::string pattern = directory + "/" + prefix + "XXXXXX";
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::vector<char> templ(pattern.begin(), pattern.end());
        templ.push_back('\0');
        const int fd = mkstemp(templ.data());
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        // Between mkstemp and the lock another save may take the file for a
        // leftover and remove it: then it is not ours to use.
        struct stat st {};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
            temp.path.assign(templ.data());
            temp.lock = fd;
            return true;
        }
        close(fd);
    }
    reason = std::strerror(EAGAIN);
    return false;
}

void TakeOverAttributes(const LockedTemporary& temp, const SaveTarget& target) {
    const int fd = static_cast<int>(temp.lock);
    if (target.replacing) {
        // The user's choice of who may read the baseline outlives the save;
        // the group only where we may give it.
        fchmod(fd, static_cast<mode_t>(target.permissions));
        if (fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(target.group)) != 0) {
            // Not a member of that group: the file stays in ours.
        }
    } else {
        fchmod(fd, 0644);
    }
}

void RemoveTemporary(const std::string& temp) { unlink(temp.c_str()); }

MoveOutcome MoveOverBaseline(const std::string& temp, const std::string& path, SaveMode mode) {
    MoveOutcome outcome;
    outcome.moved =
        mode == SaveMode::CreateNew ? MoveIntoPlaceIfFree(temp, path) : rename(temp.c_str(), path.c_str()) == 0;
    if (!outcome.moved) {
        const int error = errno;
        outcome.existsAlready = mode == SaveMode::CreateNew && error == EEXIST;
        outcome.reason = std::strerror(error);
    }
    return outcome;
}

bool SyncSaveDirectory(const std::string& directory, bool& tried) {
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    tried = dirFd >= 0;
    if (!tried) return true;
    const bool synced = fsync(dirFd) == 0;
    close(dirFd);
    return synced;
}

}  // namespace kelvarin
