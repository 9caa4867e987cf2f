#include "platform/lister.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/text.h"

namespace kelvarin {

namespace {

// Below this many entries the stat calls are cheaper on one thread than the
// cost of starting workers.
constexpr std::size_t kParallelThreshold = 4000;
constexpr int kMaxWorkers = 4;

struct Candidate {
    std::string realName;
    unsigned char type = DT_UNKNOWN;
    bool regular = false;
    bool measured = false;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};

void Measure(int dirFd, Candidate& c) {
    struct stat st {};
    if (fstatat(dirFd, c.realName.c_str(), &st, 0) == 0) {
        c.regular = S_ISREG(st.st_mode);
        c.measured = c.regular;
        c.size = st.st_size;
        c.mtime = st.st_mtim.tv_sec;
    } else {
        // The entry said it is a plain file but cannot be measured (a search
        // permission missing, say): still listed, unmeasured.
        c.regular = c.type == DT_REG;
    }
}

int WorkerCount(std::size_t entries, int requested) {
    if (requested > 0) return requested;
    if (entries < kParallelThreshold) return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<unsigned>(kMaxWorkers, cores));
}

}  // namespace

Status Lister::setPath(const std::string& directory) {
    path_ = directory;
    files_.clear();
    statCalls_ = 0;

    const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(errno));
    }
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        const int error = errno;
        close(dirFd);
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }

    std::vector<Candidate> candidates;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        // Directories, devices, sockets and pipes are never listed; only
        // plain files and what links and unknown types turn out to be are
        // measured.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        Candidate c;
        c.realName = entry->d_name;
        c.type = entry->d_type;
        candidates.push_back(std::move(c));
    }

    const int workers = std::max(1, std::min<int>(WorkerCount(candidates.size(), threads_),
                                                  static_cast<int>(candidates.size())));
    const int fd = dirfd(dir);
    if (workers <= 1) {
        for (Candidate& c : candidates) Measure(fd, c);
    } else {
        // Contiguous slices keep each worker on its own part of the vector.
        std::vector<std::thread> pool;
        const std::size_t slice = (candidates.size() + workers - 1) / workers;
        for (int w = 0; w < workers; ++w) {
            const std::size_t begin = std::min(candidates.size(), w * slice);
            const std::size_t end = std::min(candidates.size(), begin + slice);
            pool.emplace_back([&candidates, fd, begin, end] {
                for (std::size_t i = begin; i < end; ++i) Measure(fd, candidates[i]);
            });
        }
        for (std::thread& t : pool) t.join();
    }
    statCalls_ = static_cast<std::int64_t>(candidates.size());
    closedir(dir);

    files_.reserve(candidates.size());
    for (Candidate& c : candidates) {
        if (!c.regular) continue;
        ListedFile f;
        f.name = ToLowerAscii(c.realName);
        f.realName = std::move(c.realName);
        f.size = c.size;
        f.mtime = c.mtime;
        f.measured = c.measured;
        files_.push_back(std::move(f));
    }
    std::sort(files_.begin(), files_.end(), [](const ListedFile& a, const ListedFile& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.realName < b.realName;  // names differing only in case: a fixed order
    });
    return Status::Ok();
}

}  // namespace kelvarin
