#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/text.h"
#include "platform/lister.h"

namespace kelvarin {

namespace {

// Below this many entries the stat calls are cheaper on one thread than the
// cost of starting a measuring one.
constexpr std::size_t kMeasureAsideFrom = 256;
// Measuring threads beside the reading one, which joins them once the
// directory is read (one fewer than the cores at most): four at once from
// kMeasureAsideFrom entries, then one more for every kEntriesPerLaterHelper
// entries read, up to kMaxHelpers. Started one by one from the first, the
// first thousands of entries waited for stat calls that later threads could
// have made. More than four cost a directory of a few thousand entries more
// than they saved. Now that threads share the last batches, five measure
// 10,000 and 32,767 entries as fast as seven on an idle machine, and 4-8%
// faster on a busy one, where every thread more slows the reading one.
constexpr int kFirstHelpers = 4;
constexpr std::size_t kEntriesPerLaterHelper = 2048;
constexpr int kMaxHelpers = 5;
// From this many files a listing is freed on a thread of its own.
constexpr std::size_t kFreeAsideFrom = 4000;
// Entries are read and measured in batches of this many.
constexpr std::size_t kBatchSize = 256;
// A batch's entries are taken for measuring this many at a time, so that
// threads without a batch of their own can share one: the last batches of a
// directory are then measured on every thread rather than on one each.
constexpr std::size_t kShareSize = 32;

// A batch of entries. The reading thread keeps only what the directory
// gives, the names packed one after another (each ending in its NUL) and
// their types, so that it does little more than read; the thread that
// measures the batch makes its files, which then stay where they are as the
// listing's storage.
struct Batch {
    std::string names;  // handed back for a later batch once this one is measured
    std::vector<std::uint32_t> starts;
    std::vector<unsigned char> types;

    std::vector<ListedFile> files;
    std::vector<char> listed;
    std::vector<FileAnswer> answers;
    std::size_t listedCount = 0;
    Lister::Totals totals;    // of its listed files
    bool unanswered = false;  // a listed entry the look-up could not answer yet

    // Once its files are made: the next entry no thread has taken, and how
    // many have been measured.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> measured{0};

    std::size_t size() const { return starts.size(); }
    const char* name(std::size_t i) const { return names.data() + starts[i]; }
    std::size_t nameLength(std::size_t i) const {
        return (i + 1 < size() ? starts[i + 1] : names.size()) - starts[i] - 1;
    }
    void add(const char* name, unsigned char type) {
        starts.push_back(static_cast<std::uint32_t>(names.size()));
        names.append(name);
        names.push_back('\0');
        types.push_back(type);
    }
};

// A batch to fill, in the storage of a measured batch's names if there is
// one.
std::unique_ptr<Batch> NewBatch(std::string spareNames = {}) {
    auto batch = std::make_unique<Batch>();
    batch->names = std::move(spareNames);
    batch->names.clear();
    batch->names.reserve(kBatchSize * 24);
    batch->starts.reserve(kBatchSize);
    batch->types.reserve(kBatchSize);
    return batch;
}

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
void Measure(int dirFd, Batch& batch, std::size_t i, const EntryHooks& hooks) {
    ListedFile& file = batch.files[i];
    const char* realName = batch.name(i);
    file.realName.assign(realName, batch.nameLength(i));
    file.name = file.realName;
    LowerAsciiInPlace(file.name);
    struct stat st;  // read only once a call has filled it
    const int injected = hooks.fault ? hooks.fault(file.realName) : 0;
    // A link is measured as itself, never followed.
    if (injected == 0 && fstatat(dirFd, realName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const bool listed = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
        batch.listed[i] = listed;
        file.measured = listed;
        file.size = st.st_size;
        file.mtime = st.st_mtim.tv_sec;
        return;
    }
    const int error = injected != 0 ? injected : errno;
    // Gone since the directory was read: it is simply not there.
    if (error == ENOENT) return;
    // The entry says it is a plain file or a link but cannot be measured (a
    // search permission missing, an I/O error): listed, unmeasured, with the
    // reason.
    batch.listed[i] = batch.types[i] == DT_REG || batch.types[i] == DT_LNK;
    file.setFailure(std::strerror(error));
}

// Orders by lower-cased name, then by real name (names differing only in
// case), bytewise. The leading 16 bytes, packed big-endian, decide most
// comparisons without touching the strings.
struct SortKey {
    std::uint64_t head = 0;
    std::uint64_t next = 0;
    std::string_view name;
    const ListedFile* file = nullptr;
    const FileAnswer* answer = nullptr;  // the entry's, read once all are in
    bool listed = false;                 // the entry's, so that the merge need not look
};

bool Before(const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.file->realName < b.file->realName;
}

// One thread's measured entries in listing order: each measuring thread
// sorts what it measured once the queue is empty (beside the others still
// measuring), so that only a merge of a few runs is left for the end.
using Run = std::vector<SortKey>;

void SortRun(Run& run) {
    std::sort(run.begin(), run.end(), [](const SortKey& a, const SortKey& b) { return Before(a, b); });
}

// Asks the look-up of a measured batch, or again of what it could not
// answer then (it may have been getting ready). Whether it answered all.
bool AskLookUp(Batch& batch, const EntryHooks& hooks) {
    if (!hooks.lookUp) return true;
    hooks.lookUp(batch.files, batch.answers);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch.files[i].measured && !batch.answers[i].answered) return false;
    }
    return true;
}

// Makes a batch's files, to be measured.
void PrepareBatch(Batch& batch) {
    const std::size_t n = batch.size();
    batch.files.resize(n);
    batch.listed.assign(n, 0);
    batch.answers.assign(n, FileAnswer{});
}

// Measures the batch's entries from `from` to `to`; with a run, adds their
// keys for the sort.
void MeasureEntries(int dirFd, Batch& batch, std::size_t from, std::size_t to, const EntryHooks& hooks, Run* run) {
    for (std::size_t i = from; i < to; ++i) {
        Measure(dirFd, batch, i, hooks);
        // The sort key's leading 16 bytes packed while the name is at hand.
        if (run != nullptr) {
            const ListedFile& file = batch.files[i];
            run->push_back(
                {Pack(file.name, 0), Pack(file.name, 8), file.name, &file, &batch.answers[i], batch.listed[i] != 0});
        }
    }
}

// Once all its entries are measured: what the batch lists, with its totals,
// and the look-up.
void FinishBatch(Batch& batch, const EntryHooks& hooks) {
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!batch.listed[i]) continue;
        ++batch.listedCount;
        batch.totals.add(batch.files[i]);
    }
    batch.unanswered = !AskLookUp(batch, hooks);
}

// Measures a batch on this thread alone.
void MeasureBatch(int dirFd, Batch& batch, const EntryHooks& hooks, Run* run) {
    PrepareBatch(batch);
    MeasureEntries(dirFd, batch, 0, batch.size(), hooks, run);
    FinishBatch(batch, hooks);
}

// The listing's count of cores in `cores`, 0 until asked: asked once per
// listing, since each asking reads a file of the system's (it was a fifth
// of a millisecond per batch).
unsigned Cores(unsigned& cores) {
    if (cores == 0) cores = std::max(1u, std::thread::hardware_concurrency());
    return cores;
}

// Measuring threads for a directory of which `entries` have been read (a
// requested count is used from the start).
int HelpersFor(int requested, std::size_t entries, unsigned& cores) {
    if (requested > 0) return requested - 1;
    if (entries <= kMeasureAsideFrom) return 0;
    const std::size_t wanted =
        std::min<std::size_t>(kMaxHelpers, kFirstHelpers + (entries - kMeasureAsideFrom) / kEntriesPerLaterHelper);
    return static_cast<int>(std::min<std::size_t>(wanted, Cores(cores) - 1));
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

    // Starts a thread for the caller's work beside the listing, which then
    // measures with the helpers (`measures`); false when none can start.
    bool lend(const std::function<void()>& work, bool measures) {
        try {
            lent_ = std::thread([this, &work, measures] {
                work();
                if (measures) this->work();
            });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    ~MeasuringPool() { finish(); }

    void add(Batch* batch) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(batch);
        }
        ready_.notify_one();
    }

    // No more batches come: helpers stop once nothing is left to measure or
    // to ask again.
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
        serve(dirFd_, false);
        for (std::thread& t : threads_) t.join();
        if (lent_.joinable()) lent_.join();
    }

    // Once finished: every thread's run, each in listing order.
    std::vector<Run>& runs() { return runs_; }

    // The storage of a measured batch's names, or none: the reading thread
    // fills it again rather than fresh memory, each page of which costs a
    // fault the first time.
    std::string spareNames() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (spareNames_.empty()) return {};
        std::string names = std::move(spareNames_.back());
        spareNames_.pop_back();
        return names;
    }

  private:
    enum class Work { None, Measure, Share, AskAgain, AskLast };

    // What this thread does next: measure a batch; else share one another
    // thread measures; else ask again of a measured batch what the look-up
    // could not answer then, once it answers in full again (it was getting
    // ready) or the directory is read (the last time: AskLast). Without
    // `wait`, none when there is nothing to do now.
    Work take(Batch*& batch, bool wait) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!queue_.empty()) {
                batch = queue_.front();
                queue_.pop_front();
                return Work::Measure;
            }
            while (!sharing_.empty() &&
                   sharing_.front()->next.load(std::memory_order_relaxed) >= sharing_.front()->size()) {
                sharing_.pop_front();
            }
            if (!sharing_.empty()) {
                batch = sharing_.front();
                return Work::Share;
            }
            if (!askAgain_.empty() && !gaveUp_ && (closed_ || answering_)) {
                batch = askAgain_.front();
                askAgain_.pop_front();
                return closed_ ? Work::AskLast : Work::AskAgain;
            }
            if (closed_ || !wait) return Work::None;
            ready_.wait(lock);
        }
    }

    // Measures batches until none are left, asking again what the look-up
    // could not answer, on the threads at hand: the files measured before
    // the look-up was ready (the first ones, mostly).
    void serve(int fd, bool wait) {
        Run run;
        Run* keys = sorting_ ? &run : nullptr;
        Batch* batch = nullptr;
        for (Work work; (work = take(batch, wait)) != Work::None;) {
            if (work == Work::AskAgain || work == Work::AskLast) {
                if (!AskLookUp(*batch, hooks_)) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (work == Work::AskLast) {
                        gaveUp_ = true;
                    } else {
                        askAgain_.push_back(batch);
                        answering_ = false;
                    }
                }
                continue;
            }
            if (work == Work::Measure) {
                PrepareBatch(*batch);
                std::lock_guard<std::mutex> lock(mutex_);
                sharing_.push_back(batch);
            }
            measureShare(fd, *batch, keys);
        }
        handIn(std::move(run));
    }

    // Measures entries of a batch until none are left to take. The thread
    // that measures its last ones finishes it.
    void measureShare(int fd, Batch& batch, Run* keys) {
        const std::size_t n = batch.size();
        for (;;) {
            const std::size_t from = batch.next.fetch_add(kShareSize, std::memory_order_relaxed);
            if (from >= n) return;
            const std::size_t to = std::min(n, from + kShareSize);
            MeasureEntries(fd, batch, from, to, hooks_, keys);
            if (batch.measured.fetch_add(to - from, std::memory_order_acq_rel) + (to - from) == n) {
                FinishBatch(batch, hooks_);
                std::lock_guard<std::mutex> lock(mutex_);
                if (batch.unanswered) {
                    askAgain_.push_back(&batch);
                } else if (!answering_ && !askAgain_.empty()) {
                    // Ready now, most likely: what it left is asked again
                    // by threads waiting for work.
                    answering_ = true;
                    ready_.notify_all();
                }
                // Its names are in its files now.
                spareNames_.push_back(std::move(batch.names));
                return;
            }
        }
    }

    void work() {
        // A descriptor of its own: fstatat on one shared descriptor from
        // several threads makes them contend for its reference count.
        const int own = openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        serve(own >= 0 ? own : dirFd_, true);
        if (own >= 0) ::close(own);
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
    std::deque<Batch*> queue_;
    std::deque<Batch*> sharing_;  // being measured, maybe with entries left to take
    std::deque<Batch*> askAgain_;
    std::vector<std::string> spareNames_;
    std::vector<Run> runs_;
    bool closed_ = false;
    bool gaveUp_ = false;
    // The look-up answered a batch in full after it had left one unanswered:
    // ready now, most likely.
    bool answering_ = false;
    bool joined_ = false;
    bool failedToStart_ = false;
    std::vector<std::thread> threads_;
    std::thread lent_;  // the caller's work's, not counted among the helpers
};

// Frees a listing's files, on a thread of its own for a large one (their
// names are most of the cost, and the next listing need not wait for it):
// the returned thread owns them.
std::jthread FreeListing(std::vector<std::vector<ListedFile>>& storage, std::size_t files) {
    if (files >= kFreeAsideFrom) {
        try {
            return std::jthread(
                [old = std::move(storage)]() mutable { std::vector<std::vector<ListedFile>>().swap(old); });
        } catch (const std::system_error&) {
            // Freed here instead.
        }
    }
    std::vector<std::vector<ListedFile>>().swap(storage);
    return {};
}

}  // namespace

Status Lister::setPath(const std::string& directory, Order order) {
    path_ = directory;
    byName_ = order == Order::ByName;
    statCalls_ = 0;
    const std::jthread freeing = FreeListing(storage_, files_.size());
    storage_.clear();
    files_.clear();
    answers_.clear();
    totals_ = {};

    const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int error = errno;
        if (beside_) beside_();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        const int error = errno;
        close(dirFd);
        if (beside_) beside_();
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
    }
    const int fd = dirfd(dir);
    const EntryHooks hooks{fault_, lookUp_};

    // Batches never move once filled, so helpers can measure them while the
    // directory is still being read. Helpers start once the directory proves
    // large (from the first entry when a thread count was chosen).
    std::vector<std::unique_ptr<Batch>> batches;
    std::size_t total = 0;
    std::unique_ptr<MeasuringPool> pool;
    unsigned cores = 0;
    if (beside_) {
        // The caller's work starts with the listing, on a thread that then
        // measures too: it is done long before a large directory is read.
        // It measures only when the count of threads is left to the listing
        // and the cores leave it one beside the most helpers and the reading
        // thread. With no thread to spare, it is done first.
        const bool measures = threads_ <= 0 && Cores(cores) > static_cast<unsigned>(kMaxHelpers) + 1;
        pool = std::make_unique<MeasuringPool>(fd, hooks, byName_);
        if (!pool->lend(beside_, measures)) beside_();
    }
    std::size_t handedOut = 0;  // batches given to the pool
    auto handOut = [&](std::size_t upTo) {
        for (; handedOut < upTo; ++handedOut) pool->add(batches[handedOut].get());
    };
    while (const dirent* entry = readdir(dir)) {
        // Directories, devices, sockets and pipes are never listed; plain
        // files, links and what unknown types turn out to be are measured.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        if (batches.empty() || batches.back()->size() == kBatchSize) {
            if (pool) handOut(batches.size());
            batches.push_back(NewBatch(pool ? pool->spareNames() : std::string()));
        }
        batches.back()->add(entry->d_name, entry->d_type);
        ++total;
        if (batches.back()->size() == 1) {
            const int helpers = HelpersFor(threads_, total, cores);
            if (helpers > 0 && !pool) {
                pool = std::make_unique<MeasuringPool>(fd, hooks, byName_);
                handOut(batches.size() - 1);
            }
            if (pool && helpers > pool->helpers()) pool->grow(helpers);
        }
    }
    std::vector<Run> ownRuns;
    std::vector<Run>& runs = pool ? pool->runs() : ownRuns;
    if (pool) {
        handOut(batches.size());
        pool->finish();
    } else {
        Run& run = ownRuns.emplace_back();
        if (byName_) run.reserve(total);
        for (const std::unique_ptr<Batch>& batch : batches) MeasureBatch(fd, *batch, hooks, byName_ ? &run : nullptr);
        bool answering = true;
        for (std::size_t b = 0; answering && b < batches.size(); ++b) {
            if (batches[b]->unanswered) answering = AskLookUp(*batches[b], hooks);
        }
        if (byName_) SortRun(run);
    }
    statCalls_ = static_cast<std::int64_t>(total);
    closedir(dir);

    // The files stay where they were measured; the listing points to them.
    std::size_t listed = 0;
    for (const std::unique_ptr<Batch>& batch : batches) {
        listed += batch->listedCount;
        totals_.add(batch->totals);
    }
    files_.reserve(listed);
    answers_.reserve(listed);
    if (byName_) {
        // The runs are merged by their keys alone. The order is a total one,
        // so the result is that of one sort of all the entries.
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
            if (!key.listed) continue;
            files_.push_back(key.file);
            answers_.push_back(*key.answer);
        }
    } else {
        // In the order read: each batch's listed entries after the last's.
        for (const std::unique_ptr<Batch>& batch : batches) {
            if (batch->listedCount == batch->size()) {
                for (const ListedFile& file : batch->files) files_.push_back(&file);
                answers_.insert(answers_.end(), batch->answers.begin(), batch->answers.end());
                continue;
            }
            for (std::size_t i = 0; i < batch->size(); ++i) {
                if (!batch->listed[i]) continue;
                files_.push_back(&batch->files[i]);
                answers_.push_back(batch->answers[i]);
            }
        }
    }
    storage_.reserve(batches.size());
    for (const std::unique_ptr<Batch>& batch : batches) storage_.push_back(std::move(batch->files));
    return Status::Ok();
}

}  // namespace kelvarin
