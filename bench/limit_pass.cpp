/*
 * Reads a directory on one thread while others stat its entries, and adds up the plain files and
 * their bytes. The reading thread packs names into batches and pushes them on a queue, from which
 * the workers pop until it is closed and empty. The reader then closes the queue, helps to drain
 * it, joins the workers and sums their tallies. LimitPass owns the batches and the queue holds
 * bare pointers, so the batches must live until the join.
 */
#include "limit_pass.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvarin::bench {

namespace {

// Small enough that eight threads share even a 1,000-file directory.
constexpr std::size_t kBatchEntries = 64;

// Names packed one after another, each ending in its NUL: one allocation
// per batch, none per name.
struct Batch {
    std::string names;
    // Offsets into `names`, not pointers, because the string may move when it grows.
    std::vector<std::uint32_t> starts;
};

class BatchQueue {
  public:
    void push(const Batch* batch) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(batch);
        }
        ready_.notify_one();
    }

    void close() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, so a thread between testing the condition and going to sleep
            // cannot miss it.
            closed_ = true;
        }
        ready_.notify_all();
    }

    // Null once the queue is closed and empty.
    const Batch* pop() {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        if (queue_.empty()) return nullptr;
        const Batch* batch = queue_.front();
        queue_.pop_front();
        return batch;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<const Batch*> queue_;
    bool closed_ = false;
};

void Measure(int dirFd, BatchQueue& queue, LimitTally& tally) {
    // Counted locally: the threads' tallies sit side by side.
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    while (const Batch* batch = queue.pop()) {
        for (const std::uint32_t start : batch->starts) {
            struct stat st {};
            // Links and entries of unknown type get this far too, and S_ISREG decides what counts.
            // An entry that vanished after readdir is skipped.
            if (fstatat(dirFd, batch->names.data() + start, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
                ++files;
                bytes += st.st_size;
            }
        }
    }
    tally.files += files;
    tally.bytes += bytes;
}

}  // namespace

LimitTally LimitPass(const std::string& directory, int statThreads) {
    LimitTally total;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return total;
    total.read = true;
    const int fd = dirfd(dir);

    BatchQueue queue;
    // Sized once before the threads start, because each thread keeps a reference to its element.
    std::vector<LimitTally> tallies(static_cast<std::size_t>(statThreads > 0 ? statThreads : 0));
    std::vector<std::thread> threads;
    for (LimitTally& tally : tallies) {
        try {
            threads.emplace_back([fd, &queue, &tally] {
                // A descriptor of each thread's own: on one shared descriptor
                // the threads contend for its reference count.
                const int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                Measure(own >= 0 ? own : fd, queue, tally);
                if (own >= 0) close(own);
            });
        } catch (const std::system_error&) {
            break;  // fewer threads; the reading one measures the rest
        }
    }

    std::vector<std::unique_ptr<Batch>> batches;
    while (const dirent* entry = readdir(dir)) {
        // Some file systems report no type, so DT_UNKNOWN has to be measured to find out.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        if (batches.empty() || batches.back()->starts.size() == kBatchEntries) {
            // A full batch is handed over when the next entry turns up, and is not written to
            // again. 130 entries go out as 64, 64 and 2, the last one after the loop.
            if (!batches.empty()) queue.push(batches.back().get());
            batches.push_back(std::make_unique<Batch>());
            batches.back()->names.reserve(kBatchEntries * 32);
            batches.back()->starts.reserve(kBatchEntries);
        }
        Batch& batch = *batches.back();
        batch.starts.push_back(static_cast<std::uint32_t>(batch.names.size()));
        batch.names.append(entry->d_name);
        batch.names.push_back('\0');
    }
    if (!batches.empty()) queue.push(batches.back().get());
    queue.close();
    // Relies on the close above; without it pop() would wait forever once the queue ran empty.
    Measure(fd, queue, total);
    // Joined before closedir, since a worker may be using `fd`, and before the tallies are read.
    for (std::thread& t : threads) t.join();
    closedir(dir);
    for (const LimitTally& tally : tallies) {
        total.files += tally.files;
        total.bytes += tally.bytes;
    }
    return total;
}

}  // namespace kelvarin::bench
