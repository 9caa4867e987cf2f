#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "common/on_threads.h"
#include "common/text.h"
#include "platform/lister.h"

namespace kelvarin {

namespace {

// Below this many entries the stat calls are cheaper on one thread than the
// cost of starting a measuring one.
constexpr std::size_t kMeasureAsideFrom = 256;
// Measuring threads beside the reading one, which joins them once the
// directory is read: all four (one fewer than the cores at most) from
// kMeasureAsideFrom entries. Started one by one as the directory proved
// large, the first thousands of entries waited for stat calls that the
// later threads could have made; more than four lost here.
constexpr int kMaxHelpers = 4;
// Below this many entries sorting and freeing are done on one thread.
constexpr std::size_t kParallelThreshold = 4000;
// Entries are read and measured in batches of this many.
constexpr std::size_t kBatchSize = 256;

struct Candidate {
    ListedFile file;  // realName from the directory, the rest once measured
    unsigned char type = DT_UNKNOWN;
    bool listed = false;
    int lookedUp = Lister::kNotLookedUp;
};

struct Batch {
    Candidate* entries = nullptr;
    std::size_t size = 0;
    std::size_t* listed = nullptr;  // set to how many of its entries are listed, once measured
};

std::uint64_t Pack(std::string_view name, std::size_t from) {
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        packed = (packed << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    }
    return packed;
}

// What the lister's caller asks of each entry: a test's fault, a look-up.
struct EntryHooks {
    const Lister::MeasureFault& fault;
    const Lister::LookUp& lookUp;
};

// Everything an entry needs beyond its name as read happens here, on the
// measuring threads, so that the reading thread only reads.
void Measure(int dirFd, Candidate& c, const EntryHooks& hooks) {
    c.file.name = c.file.realName;
    LowerAsciiInPlace(c.file.name);
    struct stat st {};
    const int injected = hooks.fault ? hooks.fault(c.file.realName) : 0;
    // A link is measured as itself, never followed.
    if (injected == 0 && fstatat(dirFd, c.file.realName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        c.listed = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
        c.file.measured = c.listed;
        c.file.size = st.st_size;
        c.file.mtime = st.st_mtim.tv_sec;
        if (c.listed && hooks.lookUp) c.lookedUp = hooks.lookUp(c.file);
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

// Orders by lower-cased name, then by real name (names differing only in
// case), bytewise. The leading 16 bytes, packed big-endian, decide most
// comparisons without touching the strings.
struct SortKey {
    std::uint64_t head = 0;
    std::uint64_t next = 0;
    std::string_view name;
    Candidate* entry = nullptr;
    bool listed = false;  // the entry's, so that the merge need not look
};

bool Before(const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.entry->file.realName < b.entry->file.realName;
}

// One thread's measured entries in listing order: each measuring thread
// sorts what it measured once the queue is empty (beside the others still
// measuring), so that only a merge of a few runs is left for the end.
using Run = std::vector<SortKey>;

void SortRun(Run& run) {
    std::sort(run.begin(), run.end(), [](const SortKey& a, const SortKey& b) { return Before(a, b); });
}

// Measures a batch; with a run, adds its entries' keys for the sort.
void MeasureBatch(int dirFd, const Batch& batch, const EntryHooks& hooks, Run* run) {
    std::size_t listed = 0;
    for (std::size_t i = 0; i < batch.size; ++i) {
        Candidate& c = batch.entries[i];
        Measure(dirFd, c, hooks);
        listed += c.listed ? 1 : 0;
        // The sort key's leading 16 bytes packed while the name is at hand.
        if (run != nullptr) run->push_back({Pack(c.file.name, 0), Pack(c.file.name, 8), c.file.name, &c, c.listed});
    }
    *batch.listed = listed;
}

// Measuring threads for a directory of which `entries` have been read (a
// requested count is used from the start).
int HelpersFor(int requested, std::size_t entries) {
    if (requested > 0) return requested - 1;
    if (entries <= kMeasureAsideFrom) return 0;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(kMaxHelpers), cores - 1));
}

// Measures batches on helper threads while the directory is still being
// read; the reading thread joins in once it is done.
class MeasuringPool {
  public:
    // With `sorting`, each thread keeps the keys of what it measured, sorted.
    MeasuringPool(int dirFd, const EntryHooks& hooks, bool sorting) : dirFd_(dirFd), hooks_(hooks), sorting_(sorting) {}

    // Starts helpers until `helpers` run (one that cannot start leaves fewer;
    // the reading thread measures the rest).
    void grow(int helpers) {
        while (!failedToStart_ && static_cast<int>(threads_.size()) < helpers) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                failedToStart_ = true;
            }
        }
    }

    int helpers() const { return static_cast<int>(threads_.size()); }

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
        Run run;
        Batch batch;
        while (take(batch, false)) MeasureBatch(dirFd_, batch, hooks_, sorting_ ? &run : nullptr);
        handIn(std::move(run));
        for (std::thread& t : threads_) t.join();
    }

    // Once finished: every thread's run, each in listing order.
    std::vector<Run>& runs() { return runs_; }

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
        Run run;
        Batch batch;
        while (take(batch, true)) MeasureBatch(fd, batch, hooks_, sorting_ ? &run : nullptr);
        if (own >= 0) ::close(own);
        handIn(std::move(run));
    }

    void handIn(Run run) {
        if (!sorting_) return;
        SortRun(run);
        std::lock_guard<std::mutex> lock(mutex_);
        runs_.push_back(std::move(run));
    }

    int dirFd_;
    const EntryHooks hooks_;
    const bool sorting_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Batch> queue_;
    std::vector<Run> runs_;
    bool closed_ = false;
    bool joined_ = false;
    bool failedToStart_ = false;
    std::vector<std::thread> threads_;
};

// Frees a listing, keeping its storage, and makes room for `entries` in it,
// on a thread of its own for a large directory (joined at the latest when
// the returned thread goes; the listing must not be touched before). The
// fresh memory's first touch is most of the cost, and it is then borne
// while the last entries are measured and the runs sorted, which allocate
// next to nothing.
std::jthread PrepareListing(std::vector<ListedFile>& files, std::size_t entries, std::exception_ptr& failure) {
    const auto prepare = [&files, entries, &failure]() noexcept {
        try {
            for (ListedFile& f : files) {
                std::string().swap(f.name);
                std::string().swap(f.realName);
            }
            files.clear();
            files.resize(entries);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    if (entries >= kParallelThreshold) {
        try {
            return std::jthread(prepare);
        } catch (const std::system_error&) {
            // Prepared here instead.
        }
    }
    prepare();
    return {};
}

}  // namespace

Status Lister::setPath(const std::string& directory, Order order) {
    path_ = directory;
    byName_ = order == Order::ByName;
    statCalls_ = 0;

    const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int error = errno;
        files_.clear();
        lookedUp_.clear();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        const int error = errno;
        close(dirFd);
        files_.clear();
        lookedUp_.clear();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    const int fd = dirfd(dir);
    const EntryHooks hooks{fault_, lookUp_};

    // Batches never move once filled, so helpers can measure them while the
    // directory is still being read. Helpers start once the directory proves
    // large (from the first entry when a thread count was chosen).
    std::vector<std::unique_ptr<Candidate[]>> batches;
    std::deque<std::size_t> listedIn;  // per batch; a deque keeps each count in place
    std::size_t filled = kBatchSize;   // of the last batch
    std::size_t total = 0;
    std::unique_ptr<MeasuringPool> pool;
    std::size_t handedOut = 0;  // batches given to the pool
    auto batch = [&](std::size_t b) -> Batch {
        return {batches[b].get(), b + 1 == batches.size() ? filled : kBatchSize, &listedIn[b]};
    };
    auto handOut = [&](std::size_t upTo) {
        for (; handedOut < upTo; ++handedOut) pool->add(batch(handedOut));
    };
    while (const dirent* entry = readdir(dir)) {
        // Directories, devices, sockets and pipes are never listed; plain
        // files, links and what unknown types turn out to be are measured.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        if (filled == kBatchSize) {
            if (pool) handOut(batches.size());
            batches.push_back(std::make_unique<Candidate[]>(kBatchSize));
            listedIn.push_back(0);
            filled = 0;
        }
        Candidate& c = batches.back()[filled++];
        c.file.realName = entry->d_name;
        c.type = entry->d_type;
        ++total;
        if (filled == 1) {
            const int helpers = HelpersFor(threads_, total);
            if (helpers > 0 && !pool) {
                pool = std::make_unique<MeasuringPool>(fd, hooks, byName_);
                handOut(batches.size() - 1);
            }
            if (pool && helpers > pool->helpers()) pool->grow(helpers);
        }
    }
    std::exception_ptr unprepared;
    std::jthread preparing = PrepareListing(files_, total, unprepared);
    std::vector<Run> ownRuns;
    std::vector<Run>& runs = pool ? pool->runs() : ownRuns;
    const std::size_t measuringThreads = pool ? static_cast<std::size_t>(pool->helpers()) + 1 : 1;
    if (pool) {
        handOut(batches.size());
        pool->finish();
    } else {
        Run& run = ownRuns.emplace_back();
        if (byName_) run.reserve(total);
        for (std::size_t b = 0; b < batches.size(); ++b) MeasureBatch(fd, batch(b), hooks, byName_ ? &run : nullptr);
        if (byName_) SortRun(run);
    }
    statCalls_ = static_cast<std::int64_t>(total);
    closedir(dir);

    // The listed entries are then moved into the listing by several threads
    // at once, each its own stretch: the entries were measured on other
    // cores, and the moves mostly wait for them to arrive.
    const auto moveInto = [this, &preparing, &unprepared, &pool, measuringThreads](std::size_t count,
                                                                                   const auto& movePart) {
        if (preparing.joinable()) preparing.join();
        if (unprepared) std::rethrow_exception(unprepared);
        files_.resize(count);  // the entries gone or not files
        lookedUp_.assign(count, kNotLookedUp);
        const std::size_t parts = count >= kParallelThreshold && pool ? measuringThreads : 1;
        OnThreads(parts, [&movePart, parts](std::size_t part) noexcept { movePart(part, parts); });
    };
    if (!byName_) {
        // In the order read: each batch's listed entries after the last's.
        std::vector<std::size_t> startOf(batches.size() + 1, 0);
        for (std::size_t b = 0; b < batches.size(); ++b) startOf[b + 1] = startOf[b] + listedIn[b];
        moveInto(startOf.back(), [&](std::size_t part, std::size_t parts) {
            for (std::size_t b = batches.size() * part / parts; b < batches.size() * (part + 1) / parts; ++b) {
                const Batch entries = batch(b);
                std::size_t k = startOf[b];
                for (std::size_t i = 0; i < entries.size; ++i) {
                    Candidate& c = entries.entries[i];
                    if (!c.listed) continue;
                    lookedUp_[k] = c.lookedUp;
                    files_[k++] = std::move(c.file);
                }
            }
        });
        return Status::Ok();
    }

    // The runs are merged by their keys alone. The order is a total one, so
    // the result is that of one sort of all the entries.
    std::vector<Candidate*> merged;
    merged.reserve(total);
    std::vector<std::size_t> at(runs.size(), 0);
    for (;;) {
        std::size_t best = runs.size();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (at[r] < runs[r].size() && (best == runs.size() || Before(runs[r][at[r]], runs[best][at[best]]))) {
                best = r;
            }
        }
        if (best == runs.size()) break;
        const SortKey& key = runs[best][at[best]++];
        if (key.listed) merged.push_back(key.entry);
    }
    // The keys are done with: their memory goes before the listing's peak.
    std::vector<Run>().swap(runs);
    moveInto(merged.size(), [this, &merged](std::size_t part, std::size_t parts) {
        const std::size_t end = merged.size() * (part + 1) / parts;
        constexpr std::size_t kAhead = 8;
        for (std::size_t k = merged.size() * part / parts; k < end; ++k) {
            if (k + kAhead < end) __builtin_prefetch(merged[k + kAhead]);
            lookedUp_[k] = merged[k]->lookedUp;
            files_[k] = std::move(merged[k]->file);
        }
    });
    // What is left of the entries (the batches, their names moved out) is
    // freed here: starting threads for it costs more than the frees.
    return Status::Ok();
}

}  // namespace kelvarin
