#include "platform/lister.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "common/text.h"

namespace kelvarin {

namespace {

// Below this many entries the stat calls are cheaper on one thread than the
// cost of starting workers.
constexpr std::size_t kParallelThreshold = 4000;
// Four measuring threads beside the reading one, which joins them once the
// directory is read: with fewer, the stat calls still run well after the
// last entry has been read.
constexpr int kMaxThreads = 5;
// Entries are read and measured in batches of this many.
constexpr std::size_t kBatchSize = 256;

struct Candidate {
    ListedFile file;  // realName from the directory, the rest once measured
    unsigned char type = DT_UNKNOWN;
    bool listed = false;
};

struct Batch {
    Candidate* entries = nullptr;
    std::size_t size = 0;
};

// Everything an entry needs beyond its name as read happens here, on the
// measuring threads, so that the reading thread only reads.
void Measure(int dirFd, Candidate& c, const Lister::MeasureFault* fault) {
    c.file.name = c.file.realName;
    LowerAsciiInPlace(c.file.name);
    struct stat st {};
    const int injected = fault != nullptr && *fault ? (*fault)(c.file.realName) : 0;
    // A link is measured as itself, never followed.
    if (injected == 0 && fstatat(dirFd, c.file.realName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        c.listed = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
        c.file.measured = c.listed;
        c.file.size = st.st_size;
        c.file.mtime = st.st_mtim.tv_sec;
        return;
    }
    const int error = injected != 0 ? injected : errno;
    // Gone since the directory was read: it is simply not there.
    if (error == ENOENT) return;
    // The entry says it is a plain file or a link but cannot be measured (a
    // search permission missing, an I/O error): listed, unmeasured, with the
    // reason.
    c.listed = c.type == DT_REG || c.type == DT_LNK;
    c.file.failure = std::strerror(error);
}

void MeasureBatch(int dirFd, const Batch& batch, const Lister::MeasureFault* fault) {
    for (std::size_t i = 0; i < batch.size; ++i) Measure(dirFd, batch.entries[i], fault);
}

int ThreadCount(int requested) {
    if (requested > 0) return requested;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<unsigned>(kMaxThreads, cores));
}

// Measures batches on helper threads while the directory is still being
// read; the reading thread joins in once it is done.
class MeasuringPool {
  public:
    MeasuringPool(int dirFd, int helpers, const Lister::MeasureFault* fault) : dirFd_(dirFd), fault_(fault) {
        for (int i = 0; i < helpers; ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers; the reading thread measures the rest
            }
        }
    }

    ~MeasuringPool() { finish(); }

    void add(Batch batch) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(batch);
        }
        ready_.notify_one();
    }

    // No more batches come: helpers stop once the queue is empty.
    void close() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }

    // Measures what is left alongside the helpers, then waits for them.
    void finish() {
        close();
        if (joined_) return;
        joined_ = true;
        Batch batch;
        while (take(batch, false)) MeasureBatch(dirFd_, batch, fault_);
        for (std::thread& t : threads_) t.join();
    }

  private:
    bool take(Batch& batch, bool wait) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wait) ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        if (queue_.empty()) return false;
        batch = queue_.front();
        queue_.pop_front();
        return true;
    }

    void work() {
        // A descriptor of its own: fstatat on one shared descriptor from
        // several threads makes them contend for its reference count.
        const int own = openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd = own >= 0 ? own : dirFd_;
        Batch batch;
        while (take(batch, true)) MeasureBatch(fd, batch, fault_);
        if (own >= 0) ::close(own);
    }

    int dirFd_;
    const Lister::MeasureFault* fault_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Batch> queue_;
    bool closed_ = false;
    bool joined_ = false;
    std::vector<std::thread> threads_;
};

// Orders by lower-cased name, then by real name (names differing only in
// case), bytewise. The leading 16 bytes, packed big-endian, decide most
// comparisons without touching the strings.
struct SortKey {
    std::uint64_t head = 0;
    std::uint64_t next = 0;
    std::string_view name;
    Candidate* entry = nullptr;
};

std::uint64_t Pack(std::string_view name, std::size_t from) {
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        packed = (packed << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    }
    return packed;
}

bool Before(const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.entry->file.realName < b.entry->file.realName;
}

// Sorts on up to `threads` threads: slices are sorted apart, then merged.
// The order is a total one, so the result is that of one std::sort.
void SortKeys(std::vector<SortKey>& keys, int threads) {
    const auto less = [](const SortKey& a, const SortKey& b) { return Before(a, b); };
    const std::size_t parts = static_cast<std::size_t>(std::max(1, threads));
    if (parts == 1 || keys.size() < kParallelThreshold) {
        std::sort(keys.begin(), keys.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t i = 0; i <= parts; ++i) bounds[i] = keys.size() * i / parts;
    const auto sortSlice = [&](std::size_t i) {
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(bounds[i]),
                  keys.begin() + static_cast<std::ptrdiff_t>(bounds[i + 1]), less);
    };
    std::vector<std::thread> sorters;
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            sorters.emplace_back(sortSlice, i);
        } catch (const std::system_error&) {
            sortSlice(i);
        }
    }
    sortSlice(0);
    for (std::thread& t : sorters) t.join();
    for (std::size_t width = 1; width < parts; width *= 2) {
        for (std::size_t i = 0; i + width < parts; i += 2 * width) {
            const auto at = [&](std::size_t b) { return keys.begin() + static_cast<std::ptrdiff_t>(bounds[b]); };
            std::inplace_merge(at(i), at(i + width), at(std::min(i + 2 * width, parts)), less);
        }
    }
}

// Frees the names of a listing, keeping its storage for the next one. A
// large listing is freed on a thread of its own (joined at the latest when
// the returned thread goes), which must end before the listing is touched.
std::jthread ReleaseNames(std::vector<ListedFile>& files) {
    const auto release = [&files] {
        for (ListedFile& f : files) {
            std::string().swap(f.name);
            std::string().swap(f.realName);
        }
    };
    if (files.size() >= kParallelThreshold) {
        try {
            return std::jthread(release);
        } catch (const std::system_error&) {
            // Freed here instead.
        }
    }
    release();
    return {};
}

}  // namespace

Status Lister::setPath(const std::string& directory) {
    path_ = directory;
    statCalls_ = 0;

    const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int error = errno;
        files_.clear();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        const int error = errno;
        close(dirFd);
        files_.clear();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    const int fd = dirfd(dir);

    // Batches never move once filled, so helpers can measure them while the
    // directory is still being read. Helpers start only once the directory
    // proves large (at once when a thread count was chosen).
    const int threads = ThreadCount(threads_);
    const std::size_t threshold = threads_ > 0 ? 0 : kParallelThreshold;
    std::vector<std::unique_ptr<Candidate[]>> batches;
    std::size_t filled = kBatchSize;  // of the last batch
    std::size_t total = 0;
    std::unique_ptr<MeasuringPool> pool;
    std::size_t handedOut = 0;  // batches given to the pool
    auto handOut = [&](std::size_t upTo) {
        for (; handedOut < upTo; ++handedOut) pool->add({batches[handedOut].get(), kBatchSize});
    };
    while (const dirent* entry = readdir(dir)) {
        // Directories, devices, sockets and pipes are never listed; plain
        // files, links and what unknown types turn out to be are measured.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        if (filled == kBatchSize) {
            if (pool) handOut(batches.size());
            batches.push_back(std::make_unique<Candidate[]>(kBatchSize));
            filled = 0;
        }
        Candidate& c = batches.back()[filled++];
        c.file.realName = entry->d_name;
        c.type = entry->d_type;
        ++total;
        if (!pool && threads > 1 && total > threshold) {
            pool = std::make_unique<MeasuringPool>(fd, threads - 1, &fault_);
            handOut(batches.size() - 1);
        }
    }
    if (pool) {
        handOut(batches.size() - (batches.empty() ? 0 : 1));
        if (!batches.empty()) pool->add({batches.back().get(), filled});
        pool->finish();
    } else {
        for (std::size_t b = 0; b < batches.size(); ++b) {
            MeasureBatch(fd, {batches[b].get(), b + 1 == batches.size() ? filled : kBatchSize}, &fault_);
        }
    }
    // The previous listing is freed while the keys are built and sorted,
    // which allocate next to nothing: beside the reading or the measuring,
    // the freeing would wait on the heap's lock.
    std::jthread releasing = ReleaseNames(files_);
    std::vector<SortKey> order;
    order.reserve(total);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const std::size_t size = b + 1 == batches.size() ? filled : kBatchSize;
        for (std::size_t i = 0; i < size; ++i) {
            Candidate& c = batches[b][i];
            order.push_back({Pack(c.file.name, 0), Pack(c.file.name, 8), c.file.name, &c});
        }
    }
    SortKeys(order, pool ? threads : 1);
    statCalls_ = static_cast<std::int64_t>(total);
    closedir(dir);

    if (releasing.joinable()) releasing.join();
    files_.clear();
    files_.reserve(order.size());
    for (const SortKey& key : order) {
        if (key.entry->listed) files_.push_back(std::move(key.entry->file));
    }
    return Status::Ok();
}

}  // namespace kelvarin
