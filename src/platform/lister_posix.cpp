#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/lister.h"
#include "platform/measuring_pool_posix.h"

namespace kelvarin {

namespace {

using posix_listing::Batch;
using posix_listing::EntryHooks;
using posix_listing::MeasuringPool;
using posix_listing::Run;
using posix_listing::SortKey;

// Below this many entries the stat calls are cheaper on one thread than the
// cost of starting a measuring one.
constexpr std::size_t kMeasureAsideFrom = 256;
// Measuring threads beside the reading one, which joins them once the
// directory is read (one fewer than the cores at most): four at once from
// kMeasureAsideFrom entries, then one more for every kEntriesPerLaterHelper
// entries read, up to kMaxHelpers. Started one by one from the first, the
// first thousands of entries waited for stat calls that later threads could
// have made. More than four cost a directory of a few thousand entries more
// than they saved. With the last batches shared, five measure 10,000 and
// 32,767 entries as fast as seven on an idle machine, and 4-8% faster on a
// busy one, where every thread more slows the reading one.
constexpr int kFirstHelpers = 4;
constexpr std::size_t kEntriesPerLaterHelper = 2048;
constexpr int kMaxHelpers = 5;
// From this many files a listing is freed on a thread of its own.
constexpr std::size_t kFreeAsideFrom = 4000;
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

// The entries of a directory being read, and the pool measuring them
// (none while the directory is small and no work runs beside it).
struct Reading {
    std::vector<std::unique_ptr<Batch>> batches;  // never move once filled: helpers measure them
    std::size_t total = 0;
    std::unique_ptr<MeasuringPool> pool;
    std::size_t handedOut = 0;  // batches given to the pool
    unsigned cores = 0;

    void handOut(std::size_t upTo) {
        for (; handedOut < upTo; ++handedOut) pool->add(batches[handedOut].get());
    }
};

// The caller's work starts with the listing, on a thread that then measures
// too: it is done long before a large directory is read. It measures only
// when the count of threads is left to the listing and the cores leave it
// one beside the most helpers and the reading thread. With no thread to
// spare, it is done first.
void StartBeside(Reading& reading, const std::function<void()>& beside, int threads, int fd, const EntryHooks& hooks,
                 bool sorting) {
    const bool measures = threads <= 0 && Cores(reading.cores) > static_cast<unsigned>(kMaxHelpers) + 1;
    reading.pool = std::make_unique<MeasuringPool>(fd, hooks, sorting);
    if (!reading.pool->lend(beside, measures)) beside();
}

// Reads every entry into batches, handing each full one to the pool; the
// pool starts once the directory proves large (from the first entry when a
// thread count was chosen) and grows as it proves larger. Returns 0 at the
// directory's end, else the errno of the read that failed (or the test's
// fault).
int ReadEntries(DIR* dir, Reading& reading, int threads, int fd, const EntryHooks& hooks, bool sorting,
                const Lister::ReadFault& readFault) {
    for (std::size_t read = 0;; ++read) {
        if (readFault) {
            if (const int injected = readFault(read)) return injected;
        }
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) return errno;
        // Directories, devices, sockets and pipes are never listed; plain
        // files, links and what unknown types turn out to be are measured.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        std::vector<std::unique_ptr<Batch>>& batches = reading.batches;
        if (batches.empty() || batches.back()->size() == posix_listing::kBatchSize) {
            if (reading.pool) reading.handOut(batches.size());
            batches.push_back(posix_listing::NewBatch(reading.pool ? reading.pool->spareNames() : std::string()));
        }
        batches.back()->add(entry->d_name, entry->d_type);
        ++reading.total;
        if (batches.back()->size() != 1) continue;
        const int helpers = HelpersFor(threads, reading.total, reading.cores);
        if (helpers > 0 && !reading.pool) {
            reading.pool = std::make_unique<MeasuringPool>(fd, hooks, sorting);
            reading.handOut(batches.size() - 1);
        }
        if (reading.pool && helpers > reading.pool->helpers()) reading.pool->grow(helpers);
    }
    return 0;
}

// Measures what the pool has not, and returns the runs of sort keys: the
// pool's, or this thread's one run when there was no pool.
std::vector<Run> FinishMeasuring(Reading& reading, int fd, const EntryHooks& hooks, bool sorting) {
    if (reading.pool) {
        reading.handOut(reading.batches.size());
        reading.pool->finish();
        return std::move(reading.pool->runs());
    }
    std::vector<Run> runs(1);
    if (sorting) runs[0].reserve(reading.total);
    for (const std::unique_ptr<Batch>& batch : reading.batches) {
        posix_listing::MeasureBatch(fd, *batch, hooks, sorting ? &runs[0] : nullptr);
    }
    // Once the look-up answers a batch in full, the ones it left are asked
    // again.
    bool answering = true;
    for (std::size_t b = 0; answering && b < reading.batches.size(); ++b) {
        if (reading.batches[b]->unanswered) answering = posix_listing::AskLookUp(*reading.batches[b], hooks);
    }
    if (sorting) posix_listing::SortRun(runs[0]);
    return runs;
}

// The listed entries in listing order: the runs merged by their keys alone.
// The order is a total one, so the result is that of one sort of them all.
void MergeRuns(std::vector<Run>& runs, std::vector<const ListedFile*>& files, std::vector<FileAnswer>& answers) {
    std::vector<std::size_t> at(runs.size(), 0);
    for (;;) {
        std::size_t best = runs.size();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (at[r] < runs[r].size() && (best == runs.size() || Before(runs[r][at[r]], runs[best][at[best]]))) {
                best = r;
            }
        }
        if (best == runs.size()) return;
        const SortKey& key = runs[best][at[best]++];
        if (!key.listed) continue;
        files.push_back(key.file);
        answers.push_back(*key.answer);
    }
}

// The listed entries in the order read: each batch's after the last's.
void InOrderRead(const std::vector<std::unique_ptr<Batch>>& batches, std::vector<const ListedFile*>& files,
                 std::vector<FileAnswer>& answers) {
    for (const std::unique_ptr<Batch>& batch : batches) {
        if (batch->listedCount == batch->size()) {
            for (const ListedFile& file : batch->files) files.push_back(&file);
            answers.insert(answers.end(), batch->answers.begin(), batch->answers.end());
            continue;
        }
        for (std::size_t i = 0; i < batch->size(); ++i) {
            if (!batch->listed[i]) continue;
            files.push_back(&batch->files[i]);
            answers.push_back(batch->answers[i]);
        }
    }
}

struct DirectoryCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

Status CannotRead(const std::string& directory, int error, const std::function<void()>& beside) {
    if (beside) beside();
    return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(error));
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
    if (dirFd < 0) return CannotRead(directory, errno, beside_);
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        const int error = errno;
        close(dirFd);
        return CannotRead(directory, error, beside_);
    }
    // Closed on every way out, a failure of the look-up's included: after
    // the measuring threads have stopped (`reading` ends first).
    std::unique_ptr<DIR, DirectoryCloser> opened(dir);
    const int fd = dirfd(dir);
    const EntryHooks hooks{fault_, lookUp_};
    Reading reading;
    if (beside_) StartBeside(reading, beside_, threads_, fd, hooks, byName_);
    const int readError = ReadEntries(dir, reading, threads_, fd, hooks, byName_, readFault_);
    std::vector<Run> runs = FinishMeasuring(reading, fd, hooks, byName_);
    statCalls_ = static_cast<std::int64_t>(reading.total);
    opened.reset();
    if (readError != 0) {
        return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(readError));
    }

    // The files stay where they were measured; the listing points to them.
    std::size_t listed = 0;
    for (const std::unique_ptr<Batch>& batch : reading.batches) {
        listed += batch->listedCount;
        totals_.add(batch->totals);
    }
    files_.reserve(listed);
    answers_.reserve(listed);
    if (byName_) MergeRuns(runs, files_, answers_);
    else InOrderRead(reading.batches, files_, answers_);
    storage_.reserve(reading.batches.size());
    for (const std::unique_ptr<Batch>& batch : reading.batches) storage_.push_back(std::move(batch->files));
    return Status::Ok();
}

}  // namespace kelvarin
