#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_answer.h"
#include "common/status.h"

namespace kelvarin {

struct ListedFile {
    std::string name;      // lower-cased (ASCII letters), as the listing shows it
    std::string realName;  // as the file system spells it
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // seconds since the epoch
    // The measurement: true when size and mtime were read. When false, the
    // entry is listed but its figures are unknown and `failure()` holds the
    // system's reason (strerror of the errno, or the platform's own text).
    bool measured = false;

    // The name to open the file by when realName cannot: on Windows realName
    // is the name in the ANSI code page, as the baseline stores it, and this
    // the real (wide) name in UTF-8. Empty where the two are one.
    const std::string& openName() const { return rare_ ? rare_->openName : kNone; }
    const std::string& failure() const { return rare_ ? rare_->failure : kNone; }
    void setOpenName(std::string openName) { rare().openName = std::move(openName); }
    void setFailure(std::string failure) { rare().failure = std::move(failure); }

    ListedFile() = default;
    ListedFile(const ListedFile& other);
    ListedFile& operator=(const ListedFile& other);
    ListedFile(ListedFile&&) noexcept = default;
    ListedFile& operator=(ListedFile&&) noexcept = default;

  private:
    // Few files have either text, and a listing holds thousands of files:
    // kept apart, the texts leave each file a third smaller.
    struct Rare {
        std::string openName;
        std::string failure;
    };
    Rare& rare();
    static const std::string kNone;
    std::unique_ptr<Rare> rare_;
};

// Listing order: by lower-cased name, then by the name as spelt (names that
// differ only in case), bytewise.
bool ListedBefore(const ListedFile& a, const ListedFile& b);

// The plain files and symbolic links of one directory, sorted by lower-cased
// name (bytewise; see ListedBefore), or left in the order read for a caller
// that only looks entries up. A link is listed as itself, whatever it points to
// (dangling, or to a directory): its size is the length of its target text
// and its time the link's own, so a link changes only when it is re-pointed.
// Each entry is measured once (lstat-like, the link not followed), while the
// list is built, and the figures are kept. An entry that has gone by the time
// it is measured is not listed; one that cannot be measured for any other
// reason is listed unmeasured, whatever type the directory gave it (a file
// system may give none). An error while the directory is read fails the
// listing: a directory read in part would pass its missing files off as
// gone. On Windows the directory's find data give
// every figure (no call per file), and reparse points are listed as
// themselves with the figures the directory gives them.
class Lister {
  public:
    enum class Order { ByName, AsRead };
    Lister() = default;
    // The listing points into the lister's own storage: moved, never copied.
    Lister(const Lister&) = delete;
    Lister& operator=(const Lister&) = delete;
    Lister(Lister&&) = default;
    Lister& operator=(Lister&&) = default;
    // (Re)builds the list. On failure the list is empty and the status says why.
    Status setPath(const std::string& directory, Order order = Order::ByName);
    const std::string& path() const { return path_; }
    // Whether the list is in listing order (else in the order read: the same
    // entries, the same figures).
    bool byName() const { return byName_; }

    int count() const { return static_cast<int>(files_.size()); }
    const std::string& name(int index) const { return file(index).name; }
    const ListedFile& file(int index) const { return *files_.at(static_cast<std::size_t>(index)); }
    // The files in order; each stays in place until the next setPath.
    const std::vector<const ListedFile*>& files() const { return files_; }
    // Per file, what the look-up (setLookUp) answered for it; unanswered
    // when not asked, or it could not answer yet.
    const std::vector<FileAnswer>& answers() const { return answers_; }

    // Figures of the whole listing, summed while its files were measured
    // (where they were at hand), so that a caller need not visit every file
    // for them.
    struct Totals {
        std::int64_t bytes = 0;      // the measured files' sizes
        bool bytesOverflow = false;  // the sum did not fit, and bytes is not it
        int unmeasured = 0;          // listed files without figures
        void add(const ListedFile& file);
        void add(const Totals& other);
    };
    const Totals& totals() const { return totals_; }

    // Stat-family calls made by the last setPath (for the benchmarks).
    std::int64_t statCalls() const { return statCalls_; }

    // Threads that stat the entries, the reading one included. 0 chooses by
    // size: one for a few hundred entries, else five, and more as the
    // directory proves larger, up to six (never more than the cores), and
    // the thread of the work beside the listing once it is done, where the
    // cores leave room for it. The listing is the same whatever the count.
    void setThreads(int threads) { threads_ = threads; }

    // Called for each batch of entries once they are measured, on the
    // measuring thread while they are at hand (so from several threads at
    // once): it answers for the measured files whose answers are still
    // unanswered, and may leave them so when it cannot answer yet; they are
    // then asked again once it answers a later batch in full, and once the
    // directory is read. The answers are kept beside the files (answers).
    // What it throws fails the listing: setPath throws it once every
    // measuring thread has stopped, and the list is empty. Where entries are
    // not measured one by one (Windows), nothing is asked.
    using LookUp = std::function<void(std::span<const ListedFile> files, std::span<FileAnswer> answers)>;
    void setLookUp(LookUp lookUp) { lookUp_ = std::move(lookUp); }

    // Work of the caller's to run beside each setPath from its start, on a
    // thread of its own (so nothing need wait for it), which then measures
    // with the others where the count of threads is left to the listing and
    // the cores leave room for it (never on Windows, where nothing is
    // measured one by one). setPath returns once it is done; with no thread
    // to spare it is done first. It must not throw.
    void setBeside(std::function<void()> work) { beside_ = std::move(work); }

    // For tests: called with each entry's name before it is measured; a
    // non-zero errno makes that measurement fail with it, as the system
    // would (tests run as root, where permissions stop nothing). It may be
    // called from several measuring threads at once.
    using MeasureFault = std::function<int(std::string_view realName)>;
    void setMeasureFault(MeasureFault fault) { fault_ = std::move(fault); }
    // For tests: called before each entry of the directory is read, with the
    // count read so far; a non-zero errno makes that read fail with it, as
    // reading a directory on a failing file system does half way. The
    // listing then fails as a whole: its end is not the directory's.
    using ReadFault = std::function<int(std::size_t readSoFar)>;
    void setReadFault(ReadFault fault) { readFault_ = std::move(fault); }

  private:
    std::string path_;
    // The files where they were made (a batch of them at a time), and the
    // listing's order over them.
    std::vector<std::vector<ListedFile>> storage_;
    std::vector<const ListedFile*> files_;
    std::vector<FileAnswer> answers_;
    Totals totals_;
    bool byName_ = true;
    std::int64_t statCalls_ = 0;
    int threads_ = 0;
    MeasureFault fault_;
    ReadFault readFault_;
    LookUp lookUp_;
    std::function<void()> beside_;
};

}  // namespace kelvarin
