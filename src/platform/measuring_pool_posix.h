#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/lister.h"

namespace kelvarin::posix_listing {

// The measuring of a POSIX listing, beside the reading of the directory.
//
// The reading thread fills batches of entries and hands each to the pool
// (add). A helper takes a batch from the queue and measures it in shares of
// kShareSize entries; a thread without a batch of its own joins one being
// measured (the sharing list), so that the last batches are measured on
// every thread. The thread that measures a batch's last share finishes it:
// counts what it lists and asks the caller's look-up about its files.
//
// The look-up may not be ready yet (the row index is built beside the
// listing): a batch it left unanswered waits on the ask-again list. Once a
// later batch is answered in full, `answering_` is set and idle threads ask
// the waiting batches again; one still unanswered puts it back and clears
// the flag until the next full answer. Once the directory is read (close),
// each waiting batch is asked a last time; one still unanswered then makes
// the pool give up, and the comparison looks its files up itself. finish()
// has the reading thread serve beside the helpers until nothing is left,
// then joins them. Every batch is measured exactly once, and each answer
// stays beside the entry it was asked for.
//
// What a measuring thread throws (the look-up's bug, memory run out) stops
// every thread at its next batch, and finish() throws it on the reading
// thread once all have stopped: a listing measured in part is no listing.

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
std::unique_ptr<Batch> NewBatch(std::string spareNames = {});

// What the lister's caller asks of each entry: a test's fault, a look-up.
struct EntryHooks {
    const Lister::MeasureFault& fault;
    const Lister::LookUp& lookUp;
};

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

bool Before(const SortKey& a, const SortKey& b);

// One thread's measured entries in listing order: each measuring thread
// sorts what it measured once the queue is empty (beside the others still
// measuring), so that only a merge of a few runs is left for the end.
using Run = std::vector<SortKey>;

void SortRun(Run& run);

// Asks the look-up of a measured batch, or again of what it could not
// answer then (it may have been getting ready). Whether it answered all.
bool AskLookUp(Batch& batch, const EntryHooks& hooks);

// Measures a batch on this thread alone.
void MeasureBatch(int dirFd, Batch& batch, const EntryHooks& hooks, Run* run);

// Measures batches on helper threads while the directory is still being
// read; the reading thread joins in once it is done.
class MeasuringPool {
  public:
    // With `sorting`, each thread keeps the keys of what it measured, sorted.
    MeasuringPool(int dirFd, const EntryHooks& hooks, bool sorting);

    // Starts helpers until `helpers` run (one that cannot start leaves fewer;
    // the reading thread measures the rest).
    void grow(int helpers);

    int helpers() const { return static_cast<int>(threads_.size()); }

    // Starts a thread for the caller's work beside the listing, which then
    // measures with the helpers (`measures`); false when none can start.
    bool lend(const std::function<void()>& work, bool measures);

    ~MeasuringPool();

    void add(Batch* batch);

    // No more batches come: helpers stop once nothing is left to measure or
    // to ask again.
    void close();

    // Measures what is left alongside the helpers, then waits for them;
    // throws the first failure of a measuring thread (this one's included).
    void finish();

    // Once finished: every thread's run, each in listing order.
    std::vector<Run>& runs() { return runs_; }

    // The storage of a measured batch's names, or none: the reading thread
    // fills it again rather than fresh memory, each page of which costs a
    // fault the first time.
    std::string spareNames();

  private:
    enum class Work { None, Measure, Share, AskAgain, AskLast };

    // What this thread does next: measure a batch; else share one another
    // thread measures; else ask again of a measured batch what the look-up
    // could not answer then, once it answers in full again (it was getting
    // ready) or the directory is read (the last time: AskLast). Without
    // `wait`, none when there is nothing to do now.
    Work take(Batch*& batch, bool wait);

    // Measures batches until none are left, asking again what the look-up
    // could not answer, on the threads at hand: the files measured before
    // the look-up was ready (the first ones, mostly).
    void serve(int fd, bool wait);

    // Measures entries of a batch until none are left to take. The thread
    // that measures its last ones finishes it.
    void measureShare(int fd, Batch& batch, Run* keys);

    void work();

    void handIn(Run run);

    // Keeps the first failure and stops every thread at its next batch.
    void fail(std::exception_ptr failure);

    // Stops the helpers' work and waits for them; throws nothing.
    void join();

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
    std::exception_ptr failure_;  // the first a measuring thread threw
    bool stopped_ = false;        // failed or given up: nothing more is measured
    std::vector<std::thread> threads_;
    std::thread lent_;  // the caller's work's, not counted among the helpers
};

}  // namespace kelvarin::posix_listing
