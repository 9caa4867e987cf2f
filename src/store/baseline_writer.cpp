#include "store/baseline_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "store/baseline_store.h"

namespace kelvarin {

namespace {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
    return Status::Failure("The baseline file " + path + " could not be saved: " + reason +
                           ". The previous baseline is unchanged.");
}

}  // namespace

Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt) {
    if (count > kMaxEntries) {
        return Status::Failure("The listing holds " + std::to_string(count) +
                               " files, more than the 32,767 a baseline file can hold. The baseline file " + path +
                               " was not saved.");
    }
    const std::string directory = DirectoryOf(path);
    CreateDirectories(directory);
    std::string temp = directory + "/." + NameOf(path) + ".XXXXXX";
    std::vector<char> templ(temp.begin(), temp.end());
    templ.push_back('\0');
    const int fd = mkstemp(templ.data());
    if (fd < 0) return Failed(path, std::strerror(errno));
    temp.assign(templ.data());
    fchmod(fd, 0644);
    close(fd);

    BaselineStore store;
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
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed(path, std::strerror(error));
    }
    // The rename itself must reach the disk for the new baseline to last.
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return Status::Ok();
}

}  // namespace kelvarin
