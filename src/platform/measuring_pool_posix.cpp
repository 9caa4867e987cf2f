#include "platform/measuring_pool_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/text.h"

namespace kelvarin::posix_listing {

namespace {

std::uint64_t Pack(std::string_view name, std::size_t from) {
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        packed = (packed << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    }
    return packed;
}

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
    // An entry that cannot be measured (a search permission missing, an I/O
    // error) is listed, unmeasured, with the reason: also one whose type the
    // file system does not give, which may be a plain file as well as not.
    batch.listed[i] = true;
    file.setFailure(std::strerror(error));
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

}  // namespace

// A batch to fill, in the storage of a measured batch's names if there is
// one.
std::unique_ptr<Batch> NewBatch(std::string spareNames) {
    auto batch = std::make_unique<Batch>();
    batch->names = std::move(spareNames);
    batch->names.clear();
    batch->names.reserve(kBatchSize * 24);
    batch->starts.reserve(kBatchSize);
    batch->types.reserve(kBatchSize);
    return batch;
}

bool Before(const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    const int byName = a.name.compare(b.name);
    if (byName != 0) return byName < 0;
    return a.file->realName < b.file->realName;
}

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

// Measures a batch on this thread alone.
void MeasureBatch(int dirFd, Batch& batch, const EntryHooks& hooks, Run* run) {
    PrepareBatch(batch);
    MeasureEntries(dirFd, batch, 0, batch.size(), hooks, run);
    FinishBatch(batch, hooks);
}

MeasuringPool::MeasuringPool(int dirFd, const EntryHooks& hooks, bool sorting)
    : dirFd_(dirFd), hooks_(hooks), sorting_(sorting) {}

void MeasuringPool::grow(int helpers) {
    while (!failedToStart_ && static_cast<int>(threads_.size()) < helpers) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            failedToStart_ = true;
        }
    }
}

bool MeasuringPool::lend(const std::function<void()>& work, bool measures) {
    try {
        // The caller's work throws nothing (Lister::setBeside).
        lent_ = std::thread([this, &work, measures] {
            work();
            if (measures) this->work();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Left without finish (the reading thread failed): nothing more is
// measured for a listing that is given up.
MeasuringPool::~MeasuringPool() {
    if (!joined_) fail(nullptr);
    join();
}

void MeasuringPool::add(Batch* batch) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(batch);
    }
    ready_.notify_one();
}

void MeasuringPool::close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
}

void MeasuringPool::finish() {
    join();
    if (failure_) std::rethrow_exception(failure_);
}

void MeasuringPool::join() {
    close();
    if (joined_) return;
    joined_ = true;
    try {
        serve(dirFd_, false);
    } catch (...) {
        // Whatever it is, it fails the listing: finish() throws it.
        fail(std::current_exception());
    }
    for (std::thread& t : threads_) t.join();
    if (lent_.joinable()) lent_.join();
}

void MeasuringPool::fail(std::exception_ptr failure) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        stopped_ = true;
    }
    ready_.notify_all();
}

std::string MeasuringPool::spareNames() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spareNames_.empty()) return {};
    std::string names = std::move(spareNames_.back());
    spareNames_.pop_back();
    return names;
}

MeasuringPool::Work MeasuringPool::take(Batch*& batch, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopped_) return Work::None;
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

void MeasuringPool::serve(int fd, bool wait) {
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

void MeasuringPool::measureShare(int fd, Batch& batch, Run* keys) {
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

void MeasuringPool::work() {
    // A descriptor of its own: fstatat on one shared descriptor from
    // several threads makes them contend for its reference count.
    const int own = openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    try {
        serve(own >= 0 ? own : dirFd_, true);
    } catch (...) {
        // Whatever it is, it fails the listing: finish() throws it on the
        // reading thread, rather than it ending the program here.
        fail(std::current_exception());
    }
    if (own >= 0) ::close(own);
}

void MeasuringPool::handIn(Run run) {
    if (!sorting_) return;
    SortRun(run);
    std::lock_guard<std::mutex> lock(mutex_);
    runs_.push_back(std::move(run));
}

}  // namespace kelvarin::posix_listing
