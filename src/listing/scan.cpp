#include "listing/scan.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/fetch_ahead.h"
#include "common/on_threads.h"
#include "common/skip_and_continue.h"
#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/comparison_rules.h"
#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "listing/name_runs.h"
#include "listing/row_index.h"
#include "listing/stamp_cache.h"
#include "platform/file_status.h"
#include "platform/name_case.h"
#include "store/baseline_entry.h"

namespace kelvarin {

namespace {

// So many unmeasured files are named in the warning; the rest are counted.
constexpr std::size_t kNamedUnmeasured = 5;

class UnmeasuredFiles {
  public:
    void add(std::string name, const std::string& reason) {
        if (named_.size() < kNamedUnmeasured) named_.push_back(name + " (" + reason + ")");
        files_.push_back({std::move(name), reason});
        ++count_;
    }
    int count() const { return count_; }
    std::vector<ScanResult::Unmeasured> take() { return std::move(files_); }

    std::string warning(const std::string& directory) const {
        if (count_ == 0) return {};
        std::string text = std::to_string(count_) + (count_ == 1 ? " file" : " files") + " in " + directory +
                           " could not be measured and " + (count_ == 1 ? "was" : "were") + " not compared: ";
        for (std::size_t i = 0; i < named_.size(); ++i) text += (i == 0 ? "" : ", ") + named_[i];
        if (static_cast<std::size_t>(count_) > named_.size()) {
            text += " and " + std::to_string(count_ - static_cast<int>(named_.size())) + " more";
        }
        return text + ". No baseline is saved while a file has no size or time.";
    }

  private:
    std::vector<std::string> named_;
    std::vector<ScanResult::Unmeasured> files_;
    int count_ = 0;
};

class ReportWriter {
  public:
    ReportWriter(Grid& report, std::vector<int>& entryFiles) : report_(report), entryFiles_(entryFiles) {}

    int count() const { return count_; }

    void copyRow(const RememberedRows& rows, int row, const char* status, int file) {
        const int target = nextRow(file);
        for (int c = 0; c <= kStampColumn; ++c) report_.assignCell(target, c, rows.cell(row, c));
        report_.setCell(target, kStatusColumn, status);
    }

    void addNew(int fileIndex, const ListedFile& file, std::string stamp) {
        const int target = nextRow(fileIndex);
        report_.setCell(target, kNameColumn, ToUpperName(file.realName));
        report_.setCell(target, kSizeColumn, file.measured ? PadSize(file.size) : std::string());
        report_.setCell(target, kStampColumn, std::move(stamp));
        report_.setCell(target, kStatusColumn, "NEW");
    }

  private:
    // The grid grows as entries are written, so every entry has its own row.
    int nextRow(int file) {
        if (count_ >= report_.rows()) report_.setRows(count_ + 1);
        entryFiles_.push_back(file);
        return count_++;
    }

    Grid& report_;
    std::vector<int>& entryFiles_;
    int count_ = 0;
};

// The comparison runs in parts from this many rows and files together, up to
// kMaxCompareParts: its reads mostly wait for memory the measuring threads
// wrote, and the waits overlap; for fewer, starting the threads costs more.
constexpr int kCompareApartFrom = 40000;
constexpr int kMaxCompareParts = 4;

std::size_t PartsFor(int rowsAndFiles, int requested) {
    if (requested > 0) return static_cast<std::size_t>(requested);
    if (rowsAndFiles < kCompareApartFrom) return 1;
    return std::min<std::size_t>(kMaxCompareParts, std::max(1u, std::thread::hardware_concurrency()));
}

// A remembered row of `rows` judged against its file's figures.
Verdict CompareRow(const RememberedRows& rows, const DisplayLocale& locale, int row, bool exists, std::int64_t length,
                   std::string_view stamp) {
    return JudgeRow(rows.cell(row, kSizeColumn), rows.cell(row, kStampColumn), exists, length, stamp, locale);
}

// Whether a file and its group's row are compared from their figures alone:
// the row is its group's only one (compared, looking for its file) and would
// claim the file, were the file its group's only one too.
bool ComparedAlone(RowIndex::Found group) { return group.first >= 0 && group.claimable && group.lone; }

// A row's cells, fetched ahead of their reading: each row is anywhere in
// the baseline, and its name and stamp begin and end its record.
void FetchRow(const RememberedRows& rows, int row) {
    FetchAhead(rows.cell(row, kNameColumn).data());
    const std::string_view stamp = rows.cell(row, kStampColumn);
    FetchAhead(stamp.data() + (stamp.empty() ? 0 : stamp.size() - 1));
}

// The verdict on a file and its group's row, reached on the measuring
// thread while both are at hand, where they are compared alone. It stands
// once the file proves to be its group's only one.
std::optional<Verdict> Judge(const RowIndex& index, const DisplayLocale& locale, StampCache& rendered,
                             const ListedFile& file, RowIndex::Found group) {
    if (!ComparedAlone(group)) return std::nullopt;
    return CompareRow(index.rows(), locale, group.first, true, file.size, rendered.text(file.mtime));
}

// What one part of the comparison found beside the per-row and per-file
// results.
struct PartFindings {
    explicit PartFindings(const DisplayLocale& locale) : rendered(locale) {}
    StampCache rendered;  // the stamps of this part's files; kept for the refresh and the report
    struct Unlooked {
        int row;
        std::string name;
        std::string reason;
    };
    std::vector<Unlooked> unmeasured;  // rows whose direct look-up failed
    std::vector<int> unmeasuredFiles;  // listed files without figures
    std::vector<int> newFiles;         // reported NEW
    std::int64_t statCalls = 0;
};

// What the parts share: the rows, the directory as listed, and the results,
// each row's and each file's written by the one part that compares its group.
struct ScanWork {
    ScanWork(const RememberedRows& rows, const RowIndex& index, const Lister& lister, const DisplayLocale& locale,
             bool keepStamps, const ScanTuning& tuning)
        : rows(rows),
          index(index),
          lister(lister),
          watched(lister.path()),
          lookUps(lister.path()),
          locale(locale),
          keepStamps(keepStamps),
          compareAlone(tuning.compareAlone),
          partFault(tuning.partFault),
          parts(PartsFor(rows.rows() + lister.count(), tuning.compareParts)),
          nextFile(std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(lister.count()))),
          verdict(static_cast<std::size_t>(rows.compared()), Verdict::Unchanged),
          fileOfRow(static_cast<std::size_t>(rows.compared()), -1),
          stamps(keepStamps ? static_cast<std::size_t>(lister.count()) : 0, nullptr) {
        for (std::size_t p = 0; p < parts; ++p) findings.emplace_back(locale);
    }

    std::pair<std::size_t, std::size_t> share(std::size_t n, std::size_t part) const {
        return {n * part / parts, n * (part + 1) / parts};
    }

    const RememberedRows& rows;
    const RowIndex& index;
    const Lister& lister;
    const std::string& watched;
    const DirectoryLookUps lookUps;  // of rows no listed file is named like
    const DisplayLocale& locale;
    const bool keepStamps;    // every rendered stamp, for the refresh; else only those reported
    const bool compareAlone;  // ScanTuning::compareAlone
    const std::function<void(std::size_t)>& partFault;  // ScanTuning::partFault
    const std::size_t parts;
    // The next file of the same group, in listing index order: written for
    // groups of several files only, and read as far as their counts go.
    std::unique_ptr<int[]> nextFile;
    std::vector<Verdict> verdict;            // per compared row
    std::vector<int> fileOfRow;              // per compared row: the file it resolved to, or -1
    std::vector<const std::string*> stamps;  // per file with keepStamps; null until rendered
    std::deque<PartFindings> findings;       // per part
};

// One group of rows and files, compared by the rules of one pass over all the
// rows in row order and all the files in listing order: rows claim files,
// then files no row answers for are NEW. The rules compare the names
// themselves, so rows and files whose keys only share a hash keep apart.
class Group {
  public:
    Group(ScanWork& work, PartFindings& found) : work_(work), found_(found) {}

    // The group whose first row is `first`, and its `fileCount` files from
    // `firstFile` (in listing index order), in the storage of the last one.
    void gather(int first, int firstFile, int fileCount) {
        rows_.clear();
        files_.clear();
        for (int r = first; r >= 0; r = work_.index.next(r)) rows_.push_back(r);
        for (int f = firstFile, n = 0; n < fileCount; f = work_.nextFile[static_cast<std::size_t>(f)], ++n) {
            files_.push_back(f);
        }
        if (files_.size() > 1 && !work_.lister.byName()) {
            std::sort(files_.begin(), files_.end(),
                      [this](int a, int b) { return ListedBefore(work_.lister.file(a), work_.lister.file(b)); });
        }
        if (lowers_.size() < rows_.size()) lowers_.resize(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            LowerRowName(work_.rows.cell(rows_[i], kNameColumn), lowers_[i]);
        }
        claimed_.assign(files_.size(), 0);
        nameTaken_.assign(files_.size(), 0);
        prefixTaken_.assign(files_.size(), 0);
        cutRowOf_.assign(files_.size(), -1);
        firstOfRow_.assign(rows_.size(), kFirstFileUnknown);
    }

    void compareRemembered();
    void reportNew();

  private:
    // A row no comparison looked up (later rows, and rows it skips).
    static constexpr int kFirstFileUnknown = -2;

    std::string_view nameAt(int j) const {
        return MatchedName(work_.lister.file(files_[static_cast<std::size_t>(j)]).name);
    }
    int count() const { return static_cast<int>(files_.size()); }
    // The first of the group's files whose name is not below `key`.
    int locate(std::string_view key) const {
        int low = 0, high = count();
        while (low < high) {
            const int mid = (low + high) / 2;
            if (nameAt(mid) < key) low = mid + 1;
            else high = mid;
        }
        return low;
    }
    int firstNamed(std::string_view lowerName) const {
        const int at = locate(lowerName);
        return at < count() && nameAt(at) == lowerName ? at : -1;
    }
    int claimFrom(std::vector<int>& taken, int first, std::string_view name, bool byPrefix);
    void pairByFigures();
    void compareRow(std::size_t i);

    ScanWork& work_;
    PartFindings& found_;
    std::vector<int> rows_;
    std::vector<int> files_;
    std::vector<std::string> lowers_;  // per row: its name trimmed and lower-cased
    // Files of one name, and long files of one 40-byte cut, are runs in
    // listing order, claimed from their front: per run, kept at its first
    // file, how many of its files have been passed.
    std::vector<char> claimed_;
    std::vector<int> nameTaken_;
    std::vector<int> prefixTaken_;
    std::vector<int> cutRowOf_;     // per file: the row (of rows_) whose cut claimed it, or -1
    std::vector<int> firstOfRow_;   // per row: its first file of the same name, -1, or kFirstFileUnknown
    std::vector<int> nextInQueue_;  // per row: the next row waiting for the same name
    std::vector<char> rowTaken_;    // per row: it answers for a file
    std::vector<int> pairedAt_;     // per row: the file it claims by its figures (ClaimsByFigures), or -1
};

int Group::claimFrom(std::vector<int>& taken, int first, std::string_view name, bool byPrefix) {
    return ClaimFromRun(
        taken[static_cast<std::size_t>(first)], first, count(), [this](int j) { return nameAt(j); }, claimed_, name,
        byPrefix);
}

const std::string& StampOf(ScanWork& work, PartFindings& found, int file) {
    if (!work.keepStamps) return found.rendered.text(work.lister.file(file).mtime);
    const std::string*& stamp = work.stamps[static_cast<std::size_t>(file)];
    if (stamp == nullptr) stamp = &found.rendered.text(work.lister.file(file).mtime);
    return *stamp;
}

Verdict Compare(ScanWork& work, int row, bool exists, std::int64_t length, std::string_view stamp) {
    return CompareRow(work.rows, work.locale, row, exists, length, stamp);
}

// A remembered row: its file is the first unclaimed one of its name, in
// listing order; a name that fills the stored field may be the cut of a
// longer name, and once the files of exactly that name are claimed it
// stands for the first unclaimed longer one. A row no listed file is named
// like is looked up directly (the listing may have missed a file the name
// still opens).
void Group::compareRow(std::size_t i) {
    const int r = rows_[i];
    const std::string& lower = lowers_[i];
    if (NeverChecked(lower)) return;
    const std::string_view name = work_.rows.cell(r, kNameColumn);
    if (const int paired = pairedAt_[i]; paired >= 0) {
        // Its own file, by its figures: unchanged.
        firstOfRow_[i] = firstNamed(lower);
        if (nameAt(paired) != lower) cutRowOf_[static_cast<std::size_t>(paired)] = static_cast<int>(i);
        work_.fileOfRow[static_cast<std::size_t>(r)] = files_[static_cast<std::size_t>(paired)];
        work_.verdict[static_cast<std::size_t>(r)] = Verdict::Unchanged;
        return;
    }

    int claimedAt = -1;
    int first = -1;
    if (LooksForItsFile(lower)) {
        first = firstNamed(lower);
        if (first >= 0) claimedAt = claimFrom(nameTaken_, first, lower, false);
        if (claimedAt < 0 && MayBeCut(name.size())) {
            // The longer names a cut stands for follow the files of exactly
            // the cut's name.
            const std::string cut = StoredCut(lower);
            int start = locate(cut);
            while (start < count() && nameAt(start) == cut) ++start;
            if (start < count() && CutStandsFor(cut, nameAt(start))) {
                claimedAt = claimFrom(prefixTaken_, start, cut, true);
                if (claimedAt >= 0) cutRowOf_[static_cast<std::size_t>(claimedAt)] = static_cast<int>(i);
            }
        }
    }
    firstOfRow_[i] = first;
    Verdict& outcome = work_.verdict[static_cast<std::size_t>(r)];
    if (claimedAt >= 0) {
        const int f = files_[static_cast<std::size_t>(claimedAt)];
        const ListedFile& file = work_.lister.file(f);
        work_.fileOfRow[static_cast<std::size_t>(r)] = f;
        // Nothing to compare with: counted among the unmeasured.
        if (file.measured) outcome = Compare(work_, r, true, file.size, StampOf(work_, found_, f));
    } else if (first < 0 && LooksForItsFile(lower)) {
        // Files of the name that are all claimed leave the row MISSING.
        const std::string trimmed(TrimRight(name));
        const FileStatus direct = work_.lookUps.stat(trimmed);
        ++found_.statCalls;
        if (!direct.failure.empty()) {
            found_.unmeasured.push_back({r, trimmed, direct.failure});
            return;
        }
        outcome = Compare(work_, r, direct.exists, direct.measured ? direct.size : 0,
                          direct.measured ? std::string_view(found_.rendered.text(direct.mtime)) : "0");
    } else {
        outcome = Verdict::Missing;
    }
}

// The claims by figures of a group of several rows or files.
void Group::pairByFigures() {
    std::vector<PairingRow> rows;
    rows.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int r = rows_[i];
        const std::string_view name = work_.rows.cell(r, kNameColumn);
        rows.push_back({TrimRight(name), name.size(), work_.rows.cell(r, kSizeColumn), work_.rows.cell(r, kStampColumn),
                        r < work_.rows.compared() && LooksForItsFile(lowers_[i])});
    }
    std::vector<PairingFile> files;
    files.reserve(files_.size());
    for (const int f : files_) {
        const ListedFile& file = work_.lister.file(f);
        files.push_back({file.name, file.measured, file.size,
                         file.measured ? std::string_view(StampOf(work_, found_, f)) : std::string_view()});
    }
    pairedAt_ = ClaimsByFigures(rows, files, work_.locale);
    for (const int paired : pairedAt_) {
        if (paired >= 0) claimed_[static_cast<std::size_t>(paired)] = 1;
    }
}

// The remembered rows of the group (the first `compared` rows), in row order:
// those their figures pair with a file first, then the others by order.
void Group::compareRemembered() {
    pairedAt_.assign(rows_.size(), -1);
    if (!rows_.empty() && rows_.front() < work_.rows.compared() && !files_.empty() &&
        (rows_.size() > 1 || files_.size() > 1)) {
        SkipOnFailure([&] { pairByFigures(); });
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] >= work_.rows.compared()) break;
        SkipOnFailure([&] { compareRow(i); });
    }
}

// Files no row answers for are NEW. Each row answers for at most one file,
// the first remaining row of the same name: rows wait in one queue per name,
// in row order, kept at the first file of that name, so that the files of a
// name (adjacent in listing order) take their rows in turn; a file a cut
// name claimed is answered for by that row. Every row takes part, later
// ones too.
void Group::reportNew() {
    std::vector<int>& queueHead = nameTaken_;  // the claims' storage, done with
    std::vector<int>& queueTail = prefixTaken_;
    queueHead.assign(files_.size(), -1);
    queueTail.assign(files_.size(), -1);
    nextInQueue_.assign(rows_.size(), -1);
    rowTaken_.assign(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int known = firstOfRow_[i];
        const int first = known != kFirstFileUnknown ? known : firstNamed(lowers_[i]);
        if (first < 0) continue;
        int& tail = queueTail[static_cast<std::size_t>(first)];
        (tail < 0 ? queueHead[static_cast<std::size_t>(first)] : nextInQueue_[static_cast<std::size_t>(tail)]) =
            static_cast<int>(i);
        tail = static_cast<int>(i);
    }
    auto takeFrom = [&](int& head) {
        while (head >= 0) {
            const int i = head;
            head = nextInQueue_[static_cast<std::size_t>(i)];
            if (!rowTaken_[static_cast<std::size_t>(i)]) {
                rowTaken_[static_cast<std::size_t>(i)] = 1;
                return true;
            }
        }
        return false;
    };
    int firstOfName = 0;
    for (int j = 0; j < count(); ++j) {
        if (j > 0 && nameAt(j) != nameAt(j - 1)) firstOfName = j;
        SkipOnFailure([&] {
            if (NeverReportedNew(nameAt(j))) return;
            if (takeFrom(queueHead[static_cast<std::size_t>(firstOfName)])) return;
            const int cutRow = cutRowOf_[static_cast<std::size_t>(j)];
            if (cutRow >= 0 && !rowTaken_[static_cast<std::size_t>(cutRow)]) {
                rowTaken_[static_cast<std::size_t>(cutRow)] = 1;
                return;
            }
            const int f = files_[static_cast<std::size_t>(j)];
            if (work_.keepStamps && work_.lister.file(f).measured) StampOf(work_, found_, f);
            found_.newFiles.push_back(f);
        });
    }
}

// A part's share of the groups, each by its first row in [begin, end),
// and of the files, [fileBegin, fileEnd).
struct PartShare {
    std::size_t begin, end, fileBegin, fileEnd;
    bool hasGroup(int first) const { return first >= static_cast<int>(begin) && first < static_cast<int>(end); }
};

// Per group of a part: its files, and the first one's figures, copied while
// the files are read in order, so that the groups are then compared in row
// order without going back to files all over memory.
struct PlacedGroup {
    int files = 0;
    int first = -1;
    int last = -1;
    bool alone = false;  // ComparedAlone for the group and its first file
    std::optional<Verdict> judged;
};
struct FirstFigures {
    bool measured = false;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};
struct PlacedFiles {
    std::vector<PlacedGroup> groups;  // per group, by first row from the part's begin
    // The first file's figures, for groups whose first file the measuring
    // threads did not judge (in the window's scan, every group): made at the
    // first such group, so that a scan with judged files touches no memory
    // for them.
    std::vector<FirstFigures> figures;
};

// Places every file of the part's groups, from the look-ups in listing
// index order, into storage of the part's own (small enough to stay near
// its core), chaining a group's files through ScanWork::nextFile. The files
// of no group in the part's share of the files are NEW, unless never
// reported so; its unmeasured ones are noted.
PlacedFiles PlaceFiles(ScanWork& work, PartFindings& found, const PartShare& share) {
    PlacedFiles placed;
    placed.groups.resize(share.end - share.begin);
    // The lister counted the unmeasured files: most listings have none, and
    // need no visit to every file.
    for (std::size_t f = share.fileBegin; work.lister.totals().unmeasured > 0 && f < share.fileEnd; ++f) {
        if (!work.lister.file(static_cast<int>(f)).measured) found.unmeasuredFiles.push_back(static_cast<int>(f));
    }
    const std::vector<FileAnswer>& answers = work.lister.answers();
    const std::vector<const ListedFile*>& files = work.lister.files();
    for (std::size_t f = 0; f < answers.size(); ++f) {
        // This part's files are scattered among all the files.
        if (f + kFetchFar < answers.size()) {
            const FileAnswer& ahead = answers[f + kFetchFar];
            if (!ahead.judged && share.hasGroup(ahead.group.first)) FetchAhead(&files[f + kFetchFar]->size);
        }
        // The measuring threads looked most files up; the first ones came
        // before the index was ready.
        const ListedFile& file = *files[f];
        const FileAnswer answer = answers[f].answered ? answers[f] : FileAnswer::Of(work.index.find(file.name));
        const int first = answer.group.first;
        if (first < 0) {
            if (f >= share.fileBegin && f < share.fileEnd && !NeverReportedNew(file.name)) {
                found.newFiles.push_back(static_cast<int>(f));
            }
            continue;
        }
        if (!share.hasGroup(first)) continue;
        const std::size_t g = static_cast<std::size_t>(first) - share.begin;
        PlacedGroup& into = placed.groups[g];
        if (into.files++ == 0) {
            into.first = static_cast<int>(f);
            into.alone = work.compareAlone && ComparedAlone(answer.group);
            // Only a group compared alone is judged beside its measuring.
            assert(!answer.judged || ComparedAlone(answer.group));
            into.judged = answer.judged;
            if (!answer.judged) {
                if (placed.figures.empty()) placed.figures.resize(share.end - share.begin);
                placed.figures[g] = {file.measured, file.size, file.mtime};
            }
        } else {
            work.nextFile[static_cast<std::size_t>(into.last)] = static_cast<int>(f);
        }
        into.last = static_cast<int>(f);
    }
    return placed;
}

// A group of one row and the one file it claims and answers for, compared
// from their figures alone (or by the verdict reached while measuring).
void CompareAloneGroup(ScanWork& work, PartFindings& found, int row, const PlacedGroup& files,
                       const FirstFigures* figures) {
    const std::size_t r = static_cast<std::size_t>(row);
    work.fileOfRow[r] = files.first;
    if (files.judged) {
        work.verdict[r] = *files.judged;
    } else if (figures->measured) {
        const std::string& stamp = found.rendered.text(figures->mtime);
        if (work.keepStamps) work.stamps[static_cast<std::size_t>(files.first)] = &stamp;
        work.verdict[r] = Compare(work, row, true, figures->size, stamp);
    }
}

// One part: the groups whose first rows are in this part's share of the
// rows, their files placed first. Most groups are one row and the one file
// it claims; they are compared from their figures alone, in row order, and
// the others by the whole rules.
void CompareGroups(ScanWork& work, std::size_t part) {
    PartFindings& found = work.findings[part];
    const std::pair<std::size_t, std::size_t> rows = work.share(static_cast<std::size_t>(work.rows.rows()), part);
    const std::pair<std::size_t, std::size_t> files = work.share(static_cast<std::size_t>(work.lister.count()), part);
    const PartShare share{rows.first, rows.second, files.first, files.second};
    const PlacedFiles placed = PlaceFiles(work, found, share);
    Group group(work, found);
    for (int r = static_cast<int>(share.begin); r < static_cast<int>(share.end); ++r) {
        if (work.index.firstOfGroup(r) != r) continue;
        SkipOnFailure([&] {
            const std::size_t g = static_cast<std::size_t>(r) - share.begin;
            const PlacedGroup& of = placed.groups[g];
            if (of.files == 1 && of.alone) {
                CompareAloneGroup(work, found, r, of, of.judged ? nullptr : &placed.figures[g]);
                return;
            }
            group.gather(r, of.first, of.files);
            group.compareRemembered();
            group.reportNew();
        });
    }
}

// Files of the lister in listing order.
std::vector<int> InListingOrder(const Lister& lister, std::vector<int> files) {
    if (lister.byName()) {
        std::sort(files.begin(), files.end());
    } else {
        std::sort(files.begin(), files.end(),
                  [&lister](int a, int b) { return ListedBefore(lister.file(a), lister.file(b)); });
    }
    return files;
}

// Everything the comparison found, written in report order: CHANGED and
// MISSING rows in row order, then NEW files in listing order; the
// unmeasured ones named in the same order (direct look-ups first).
void Report(ScanWork& work, ReportWriter& writer, UnmeasuredFiles& unmeasured, ScanResult& result) {
    // The reported rows are found first, so that each one's cells (anywhere
    // in the baseline) are fetched some rows ahead of their copying.
    std::vector<int> reported;
    for (int r = 0; r < work.rows.compared(); ++r) {
        if (work.verdict[static_cast<std::size_t>(r)] != Verdict::Unchanged) reported.push_back(r);
    }
    for (std::size_t k = 0; k < reported.size(); ++k) {
        if (k + kFetchNear < reported.size()) FetchRow(work.rows, reported[k + kFetchNear]);
        const int r = reported[k];
        SkipOnFailure([&] {
            if (work.verdict[static_cast<std::size_t>(r)] == Verdict::Missing) {
                writer.copyRow(work.rows, r, "MISSING", -1);
            } else {
                writer.copyRow(work.rows, r, "CHANGED", work.fileOfRow[static_cast<std::size_t>(r)]);
            }
        });
    }
    const Lister& lister = work.lister;
    std::vector<int> added;
    for (const PartFindings& found : work.findings) {
        added.insert(added.end(), found.newFiles.begin(), found.newFiles.end());
    }
    // New files share times as others do (a package installed at once).
    StampCache rendered(work.locale);
    const std::vector<int> newFiles = InListingOrder(lister, std::move(added));
    for (std::size_t k = 0; k < newFiles.size(); ++k) {
        // The files lie where they were measured.
        if (k + kFetchNear < newFiles.size())
            FetchAhead(lister.files()[static_cast<std::size_t>(newFiles[k + kFetchNear])]);
        const int f = newFiles[k];
        SkipOnFailure([&] {
            const ListedFile& file = lister.file(f);
            const std::string* stamp = work.keepStamps ? work.stamps[static_cast<std::size_t>(f)] : nullptr;
            writer.addNew(f, file,
                          !file.measured     ? std::string()
                          : stamp != nullptr ? *stamp
                                             : rendered.text(file.mtime));
        });
    }

    std::vector<PartFindings::Unlooked> unlooked;
    std::vector<int> unmeasuredFiles;
    for (PartFindings& found : work.findings) {
        result.statCalls += found.statCalls;
        for (PartFindings::Unlooked& u : found.unmeasured) unlooked.push_back(std::move(u));
        unmeasuredFiles.insert(unmeasuredFiles.end(), found.unmeasuredFiles.begin(), found.unmeasuredFiles.end());
    }
    std::stable_sort(unlooked.begin(), unlooked.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    for (PartFindings::Unlooked& u : unlooked) unmeasured.add(std::move(u.name), u.reason);
    for (const int f : InListingOrder(lister, std::move(unmeasuredFiles))) {
        unmeasured.add(ToUpperName(lister.file(f).realName), lister.file(f).failure());
    }
}

// The files' total size, the same to the last bit as the sum in listing
// order: sizes are whole numbers, so a sum below 2^53 is exact in any order.
double TotalSize(const ScanWork& work) {
    const Lister::Totals& totals = work.lister.totals();
    if (!totals.bytesOverflow && totals.bytes <= (std::int64_t{1} << 53)) return static_cast<double>(totals.bytes);
    std::vector<int> all(static_cast<std::size_t>(work.lister.count()));
    for (std::size_t f = 0; f < all.size(); ++f) all[f] = static_cast<int>(f);
    double total = 0;
    for (const int f : InListingOrder(work.lister, std::move(all))) {
        const ListedFile& file = work.lister.file(f);
        if (file.measured) total += static_cast<double>(file.size);
    }
    return total;
}

// The refresh: the listing becomes the directory's present state, with the
// stamps the comparison rendered. A scan that only reports needs no listing,
// only its total.
double Refresh(ScanWork& work, Grid* refreshed) {
    if (refreshed != nullptr) return FillFromDirectory(*refreshed, work.lister, work.locale, &work.stamps);
    return TotalSize(work);
}

// The look-up the measuring threads make of each batch: each file's group
// and, with `judging`, the verdict on a file its group's one row would claim
// (see Judge). What it throws fails the listing, and so the scan.
Lister::LookUp LookUpWhileMeasuring(const RowIndex& index, const DisplayLocale* judging,
                                    const std::function<void()>& fault) {
    return [&index, judging, &fault](std::span<const ListedFile> files, std::span<FileAnswer> answers) {
        if (fault) fault();
        if (!index.ready()) return;
        thread_local std::vector<std::size_t> asked;
        asked.clear();
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].measured && !answers[i].answered) asked.push_back(i);
        }
        index.findAll(files, answers);
        if (judging == nullptr) return;
        // Texts of this batch's times only: the comparison keeps none.
        StampCache rendered(*judging);
        // The sizes and stamps of the rows to judge by, fetched for all of
        // them first: each row is anywhere in the baseline.
        for (const std::size_t i : asked) {
            if (ComparedAlone(answers[i].group)) FetchRow(index.rows(), answers[i].group.first);
        }
        for (const std::size_t i : asked) {
            answers[i].judged = Judge(index, *judging, rendered, files[i], answers[i].group);
        }
    };
}

}  // namespace

Status ListBeside(Lister& lister, const std::string& directory, Lister::Order order, const RowIndex& index,
                  const std::function<void()>& prepare, const DisplayLocale* judging, const ScanTuning& tuning) {
    if (!tuning.judgeWhileMeasuring || !tuning.compareAlone) judging = nullptr;
    std::exception_ptr failure;
    const auto prepareHere = [&]() noexcept {
        try {
            prepare();
        } catch (...) {
            // Whatever it is, it fails the scan: thrown below, once the
            // listing is done.
            failure = std::current_exception();
        }
    };
    // Beside the listing, on a thread that then measures with the others.
    lister.setBeside(prepareHere);
    lister.setThreads(tuning.threads);
    lister.setLookUp(tuning.lookUpWhileMeasuring ? LookUpWhileMeasuring(index, judging, tuning.measuringFault)
                                                 : Lister::LookUp());
    // The hooks point into this call's frame: the lister keeps none of them,
    // whether the listing ends or fails.
    struct Unhook {
        Lister& lister;
        ~Unhook() {
            lister.setLookUp({});
            lister.setBeside({});
        }
    };
    Status listed = Status::Ok();
    {
        const Unhook unhook{lister};
        listed = lister.setPath(directory, order);
    }
    if (failure) std::rethrow_exception(failure);
    return listed;
}

ScanResult CompareListed(const RememberedRows& remembered, const RowIndex& index, const Lister& lister, Grid& report,
                         Grid* refreshed, const DisplayLocale& locale, const ScanTuning& tuning) {
    ScanResult result;
    result.statCalls = lister.statCalls();
    GridUpdate reportBatch(report);
    report.setRows(0);
    ScanWork work(remembered, index, lister, locale, refreshed != nullptr, tuning);
    // A part that fails fails the scan: its rows would otherwise read as
    // unchanged. The first failure is thrown once every part has ended.
    std::vector<std::exception_ptr> failures(work.parts);
    OnThreads(work.parts, [&work, &failures](std::size_t part) noexcept {
        try {
            if (work.partFault) work.partFault(part);
            CompareGroups(work, part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    ReportWriter writer(report, result.entryFiles);
    UnmeasuredFiles unmeasured;
    Report(work, writer, unmeasured, result);
    result.unmeasuredCount = unmeasured.count();
    result.unmeasuredWarning = unmeasured.warning(work.watched);
    result.unmeasured = unmeasured.take();
    result.totalBytes = Refresh(work, refreshed);
    result.changeCount = writer.count();
    if (result.changeCount > 0) report.setRows(std::max(result.changeCount, kReportMinimumRows));
    return result;
}

ScanResult Scan(Grid& listing, Grid& report, Lister& lister, const ProgramState& state, const DisplayLocale& locale,
                const ScanTuning& tuning) {
    const RememberedRows remembered(listing, state.storeCount);
    RowIndex index;
    const Status listed = ListBeside(
        lister, state.WatchedPath(), Lister::Order::ByName, index, [&] { index.build(remembered); }, nullptr, tuning);
    if (!listed) {
        ScanResult result;
        result.status = listed;
        return result;
    }
    GridUpdate listingBatch(listing);
    return CompareListed(remembered, index, lister, report, &listing, locale, tuning);
}

}  // namespace kelvarin
