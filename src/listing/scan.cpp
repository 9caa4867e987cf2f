#include "listing/scan.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/on_threads.h"
#include "common/path_join.h"
#include "common/skip_and_continue.h"
#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "listing/name_index.h"
#include "listing/stamp_cache.h"
#include "platform/file_status.h"
#include "platform/name_case.h"
#include "store/baseline_entry.h"

namespace kelvarin {

namespace {

bool StartsWithInternet(std::string_view lowerName) { return lowerName.substr(0, 8) == "internet"; }

// The baseline keeps the first ten digits of a size: a remembered cut size
// stands for the file's.
bool SameSize(std::int64_t remembered, std::int64_t length) {
    if (remembered == length) return true;
    std::int64_t cut = length;
    while (cut >= 10'000'000'000) cut /= 10;
    return cut != length && remembered == cut;
}

// So many unmeasured files are named in the warning; the rest are counted.
constexpr std::size_t kNamedUnmeasured = 5;

class UnmeasuredFiles {
  public:
    void add(std::string name, const std::string& reason) {
        if (named_.size() < kNamedUnmeasured) named_.push_back(std::move(name) + " (" + reason + ")");
        ++count_;
    }
    int count() const { return count_; }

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

// From this many files on, the times are rendered on a thread of their own
// while phase A looks up the rows' files; below it a thread costs more than
// it saves.
constexpr int kRenderAsideFrom = 4000;

// Renders the time of every measured file into `stamps` (texts held by
// `rendered`). Each distinct time is rendered once, whoever asks for it.
void RenderStamps(const Lister& lister, StampCache& rendered, std::vector<const std::string*>& stamps) noexcept {
    SkipOnFailure([&] {
        for (int i = 0; i < lister.count(); ++i) {
            const ListedFile& file = lister.file(i);
            if (file.measured) stamps[static_cast<std::size_t>(i)] = &rendered.text(file.mtime);
        }
    });
}

// A row no phase A look-up was made for (later rows, and rows it skips).
constexpr int kNotLookedUp = -2;

// What the three phases share: the remembered rows, the directory as listed,
// and what phase A learnt of each row and file that phase B needs again.
struct ScanWork {
    ScanWork(const RememberedRows& rows, const Lister& lister, const DisplayLocale& locale, Grid& report,
             ScanResult& result)
        : rows(rows),
          lister(lister),
          watched(lister.path()),
          locale(locale),
          result(result),
          writer(report, result.entryFiles),
          index(lister),
          rendered(locale),
          stamps(static_cast<std::size_t>(lister.count()), nullptr),
          firstOfRowName(static_cast<std::size_t>(rows.compared()), kNotLookedUp),
          cutRowOfFile(static_cast<std::size_t>(lister.count()), -1) {}

    // One row's name, trimmed and lower-cased, in storage reused row after row.
    const std::string& lowerName(std::string_view cell) {
        lower.assign(TrimRight(cell));
        LowerNameInPlace(lower);
        return lower;
    }

    // A file's stamp text: rendered once per distinct time, whoever asks.
    const std::string& stampOf(int file) {
        const std::string*& stamp = stamps[static_cast<std::size_t>(file)];
        if (stamp == nullptr) stamp = &rendered.text(lister.file(file).mtime);
        return *stamp;
    }

    const RememberedRows& rows;
    const Lister& lister;
    const std::string& watched;
    const DisplayLocale& locale;
    ScanResult& result;
    ReportWriter writer;
    NameIndex index;
    StampCache rendered;
    std::vector<const std::string*> stamps;  // per file; null until rendered
    std::vector<int> firstOfRowName;         // per compared row, as index.firstNamed gives it
    std::vector<int> cutRowOfFile;           // per file: the cut-name row that claimed it, or -1
    UnmeasuredFiles unmeasured;
    std::string lower;
};

// The first pass of phase A is cut into parts from this many rows on, up
// to kMaxCompareParts: its look-ups mostly wait for memory written by the
// measuring threads, and the waits overlap.
constexpr int kCompareApartFrom = 8000;
constexpr int kMaxCompareParts = 4;

// What the first pass found for each row: a status to report, nothing, or
// the listed file whose time decides.
constexpr int kUnchanged = -1;
constexpr int kMissing = -2;
constexpr int kChanged = -3;

// One part of the first pass: its rows, its own place in the listing, and
// what it found beside the per-row results, merged in part (row) order.
struct FirstPassPart {
    int begin = 0;
    int end = 0;
    NameIndex::Cursor cursor;
    std::vector<std::pair<std::string, std::string>> unmeasured;  // name, reason
    std::int64_t statCalls = 0;
};

char LoweredAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytewise order of two names lower-cased (ASCII), trailing blanks ignored:
// the listing's order. `safeCut` tells whether rows named so may go to
// different parts of the first pass: whether the names first differ in a
// byte both have, above the blank. Only then can no name on one side be
// the 40-byte cut (blanks included) of a file that a name on the other side
// claims: the names between a cut's name and the names it stands for all
// continue it with blanks or control bytes.
int CompareLowered(std::string_view a, std::string_view b, bool* safeCut = nullptr) {
    a = TrimRight(a);
    b = TrimRight(b);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LoweredAscii(a[i]));
        const auto y = static_cast<unsigned char>(LoweredAscii(b[i]));
        if (x != y) {
            // Bytes outside ASCII may still be one letter in two cases where
            // the platform ignores case (Windows): never a safe cut.
            if (safeCut != nullptr) *safeCut = x > ' ' && y > ' ' && x < 0x80 && y < 0x80;
            return x < y ? -1 : 1;
        }
    }
    if (safeCut != nullptr) *safeCut = false;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Whether the first pass may be cut between these two rows: they are in
// order, and named apart as CompareLowered says.
bool CutsBetween(std::string_view before, std::string_view after) {
    bool safe = false;
    return CompareLowered(before, after, &safe) < 0 && safe;
}

// The parts of the first pass. Parts claim files at once, so no file may
// be claimable from two parts: every row of a name must be in one part, and
// a cut name with the names it may stand for. So the rows must be in name
// order, as this program saves them (checked on the parts' threads), and
// parts are cut only where CutsBetween allows; else, or for few rows, one
// part.
std::vector<FirstPassPart> FirstPassParts(const RememberedRows& rows) {
    const int compared = rows.compared();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int wanted = compared >= kCompareApartFrom ? std::min<int>(kMaxCompareParts, static_cast<int>(cores)) : 1;
    // A cut is looked for this far after its even place.
    constexpr int kCutSearch = 64;
    std::vector<int> bounds{0};
    for (int i = 1; i < wanted; ++i) {
        const int even = std::max(bounds.back() + 1, static_cast<int>(static_cast<long long>(compared) * i / wanted));
        for (int cut = even; cut < compared && cut < even + kCutSearch; ++cut) {
            if (CutsBetween(rows.cell(cut - 1, kNameColumn), rows.cell(cut, kNameColumn))) {
                bounds.push_back(cut);
                break;
            }
        }
    }
    bounds.push_back(compared);
    const std::size_t count = bounds.size() - 1;
    if (count > 1) {
        std::vector<char> inOrder(count, 1);
        OnThreads(count, [&](std::size_t part) noexcept {
            for (int r = std::max(1, bounds[part]); r < bounds[part + 1]; ++r) {
                if (CompareLowered(rows.cell(r - 1, kNameColumn), rows.cell(r, kNameColumn)) > 0) {
                    inOrder[part] = 0;
                    return;
                }
            }
        });
        if (std::find(inOrder.begin(), inOrder.end(), 0) != inOrder.end()) bounds = {0, compared};
    }
    std::vector<FirstPassPart> parts(bounds.size() - 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].begin = bounds[i];
        parts[i].end = bounds[i + 1];
    }
    return parts;
}

// The first pass over one part's rows: finds each row's file and compares
// sizes; a row whose size agrees with a listed file gets that file, whose
// time decides in the second pass.
void FirstPass(ScanWork& work, FirstPassPart& part, std::vector<int>& verdict, std::vector<int>& fileOfRow) {
    std::string lower;                     // one row's name, trimmed and lower-cased; reused
    StampCache renderedHere(work.locale);  // for direct look-ups, beside the renderer
    for (int r = part.begin; r < part.end; ++r) {
        SkipOnFailure([&] {
            int& outcome = verdict[static_cast<std::size_t>(r)];
            const std::string_view name = work.rows.cell(r, kNameColumn);
            lower.assign(TrimRight(name));
            LowerNameInPlace(lower);
            if (lower == "win386.swp" || StartsWithInternet(lower)) return;

            bool exists = false;
            std::int64_t length = 0;
            int timeOfFile = -1;  // the listed file whose time is compared
            std::string_view stamp = "0";
            const NameIndex::Resolution found =
                work.index.claimLowered(part.cursor, lower, name.size() == static_cast<std::size_t>(kFileNameWidth));
            work.firstOfRowName[static_cast<std::size_t>(r)] = found.firstOfName;
            if (found.file >= 0) {
                const ListedFile& file = work.lister.file(found.file);
                fileOfRow[static_cast<std::size_t>(r)] = found.file;
                exists = true;
                if (found.match == NameIndex::Match::Cut) work.cutRowOfFile[static_cast<std::size_t>(found.file)] = r;
                // Nothing to compare with: counted among the unmeasured in phase B.
                if (!file.measured) return;
                length = file.size;
                timeOfFile = found.file;
            } else if (found.firstOfName < 0 && NamesAFile(lower)) {
                // No listed file has this name: look it up directly. (Files
                // of the name that are all claimed leave the row MISSING.)
                const std::string trimmed(TrimRight(name));
                const FileStatus direct = StatFile(JoinPath(work.watched, trimmed));
                ++part.statCalls;
                if (!direct.failure.empty()) {
                    part.unmeasured.emplace_back(trimmed, direct.failure);
                    return;
                }
                exists = direct.exists;
                if (direct.measured) {
                    length = direct.size;
                    stamp = renderedHere.text(direct.mtime);
                }
            }

            if (length == 0 && !exists) {
                outcome = kMissing;
                return;
            }
            std::int64_t rememberedSize = 0;
            if (!ParseSizeCell(work.rows.cell(r, kSizeColumn), rememberedSize) || !SameSize(rememberedSize, length)) {
                outcome = kChanged;
            } else if (timeOfFile >= 0) {
                outcome = timeOfFile;
            } else if (!SameMoment(work.rows.cell(r, kStampColumn), stamp, work.locale)) {
                outcome = kChanged;
            }
        });
    }
}

// Phase A: the remembered files, in row order. The first pass finds each
// row's file and compares sizes while the files' times are rendered on a
// thread beside it; rows whose size agrees wait for their file's time, which
// the second pass compares and which decides what is reported, in row order.
// Most rows agree in size, so most of the rendering is hidden behind the
// look-ups, which run in parts on several threads for a large baseline.
void CompareRemembered(ScanWork& work) {
    const int compared = work.rows.compared();
    std::thread renderer;
    if (work.lister.count() >= kRenderAsideFrom) {
        try {
            renderer =
                std::thread(RenderStamps, std::cref(work.lister), std::ref(work.rendered), std::ref(work.stamps));
        } catch (const std::system_error&) {
            // No thread: rendered below, after the look-ups.
        }
    }
    std::vector<int> verdict(static_cast<std::size_t>(compared), kUnchanged);
    std::vector<int> fileOfRow(static_cast<std::size_t>(compared), -1);
    std::vector<FirstPassPart> parts = FirstPassParts(work.rows);
    OnThreads(parts.size(), [&](std::size_t part) noexcept { FirstPass(work, parts[part], verdict, fileOfRow); });
    for (FirstPassPart& part : parts) {
        work.result.statCalls += part.statCalls;
        for (auto& [name, reason] : part.unmeasured) work.unmeasured.add(std::move(name), reason);
    }
    if (renderer.joinable()) {
        renderer.join();
    } else {
        RenderStamps(work.lister, work.rendered, work.stamps);
    }
    for (int r = 0; r < compared; ++r) {
        SkipOnFailure([&] {
            const int outcome = verdict[static_cast<std::size_t>(r)];
            if (outcome == kMissing) {
                work.writer.copyRow(work.rows, r, "MISSING", -1);
            } else if (outcome == kChanged || (outcome >= 0 && !SameMoment(work.rows.cell(r, kStampColumn),
                                                                           work.stampOf(outcome), work.locale))) {
                work.writer.copyRow(work.rows, r, "CHANGED", fileOfRow[static_cast<std::size_t>(r)]);
            }
        });
    }
}

// Phase B: files no row answers for, reported NEW in listing order. Each row
// answers for at most one file, the first remaining row of the same name:
// rows wait in one queue per name, in row order, kept at the first listed
// file of that name, so that the files of a name (adjacent in listing order)
// take their rows in turn without a search; a row no listed file is named
// like is never asked for. A file a cut-name row claimed in phase A is
// answered for by that row.
void ReportNew(ScanWork& work) {
    const int fileCount = work.lister.count();
    const int rows = work.rows.rows();
    std::vector<int> queueHead(static_cast<std::size_t>(fileCount), -1);
    std::vector<int> queueTail(static_cast<std::size_t>(fileCount), -1);
    std::vector<int> nextInQueue(static_cast<std::size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        const int known = r < work.rows.compared() ? work.firstOfRowName[static_cast<std::size_t>(r)] : kNotLookedUp;
        const int first =
            known != kNotLookedUp ? known : work.index.firstNamed(work.lowerName(work.rows.cell(r, kNameColumn)));
        if (first < 0) continue;
        int& tail = queueTail[static_cast<std::size_t>(first)];
        (tail < 0 ? queueHead[static_cast<std::size_t>(first)] : nextInQueue[static_cast<std::size_t>(tail)]) = r;
        tail = r;
    }
    std::vector<char> rowTaken(static_cast<std::size_t>(rows), 0);
    auto takeFrom = [&](int& head) {
        while (head >= 0) {
            const int r = head;
            head = nextInQueue[static_cast<std::size_t>(r)];
            if (!rowTaken[static_cast<std::size_t>(r)]) {
                rowTaken[static_cast<std::size_t>(r)] = 1;
                return true;
            }
        }
        return false;
    };
    int firstOfName = 0;
    for (int i = 0; i < fileCount; ++i) {
        if (i > 0 && work.lister.name(i) != work.lister.name(i - 1)) firstOfName = i;
        SkipOnFailure([&] {
            const std::string& name = work.lister.name(i);
            if (StartsWithInternet(name)) return;
            if (takeFrom(queueHead[static_cast<std::size_t>(firstOfName)])) return;
            const int cutRow = work.cutRowOfFile[static_cast<std::size_t>(i)];
            if (cutRow >= 0 && !rowTaken[static_cast<std::size_t>(cutRow)]) {
                rowTaken[static_cast<std::size_t>(cutRow)] = 1;
                return;
            }
            const ListedFile& file = work.lister.file(i);
            work.writer.addNew(i, file, file.measured ? work.stampOf(i) : std::string());
        });
    }

    // Every listed file that could not be measured, in listing order, after
    // the names that could not be looked up directly.
    for (const ListedFile& file : work.lister.files()) {
        if (!file.measured) work.unmeasured.add(ToUpperName(file.realName), file.failure);
    }
}

// Phase C: the listing becomes the directory's present state, with the
// stamps phase A rendered. A scan that only reports needs no listing, only
// its total, summed in the same (listing) order so that the figure is the
// same to the last bit.
double Refresh(ScanWork& work, Grid* refreshed) {
    if (refreshed != nullptr) return FillFromDirectory(*refreshed, work.lister, work.locale, &work.stamps);
    double total = 0;
    for (const ListedFile& file : work.lister.files()) {
        if (file.measured) total += static_cast<double>(file.size);
    }
    return total;
}

}  // namespace

RememberedRows::RememberedRows(const Grid& listing, int compared)
    : grid_(&listing), compared_(std::min(compared, listing.rows())), rows_(listing.rows()) {}

RememberedRows::RememberedRows(const BaselineStore& store)
    : store_(&store), compared_(store.count()), rows_(store.count()) {}

std::string_view RememberedRows::cell(int row, int column) const {
    if (grid_ != nullptr) return grid_->cell(row, column);
    const BaselineStore::EntryView entry = store_->ViewEntry(row + 1);
    switch (column) {
        case kNameColumn:
            return entry.fileName;
        case kSizeColumn:
            return entry.sizeText;
        case kStampColumn:
            return entry.stampText;
        default:
            return {};
    }
}

ScanResult CompareListed(const RememberedRows& remembered, const Lister& lister, Grid& report, Grid* refreshed,
                         const DisplayLocale& locale) {
    ScanResult result;
    result.statCalls = lister.statCalls();
    GridUpdate reportBatch(report);
    report.setRows(0);
    ScanWork work(remembered, lister, locale, report, result);
    CompareRemembered(work);
    ReportNew(work);
    result.unmeasuredCount = work.unmeasured.count();
    result.unmeasuredWarning = work.unmeasured.warning(work.watched);
    result.totalBytes = Refresh(work, refreshed);
    result.changeCount = work.writer.count();
    if (result.changeCount > 0) report.setRows(std::max(result.changeCount, kReportMinimumRows));
    return result;
}

ScanResult Scan(Grid& listing, Grid& report, Lister& lister, const ProgramState& state, const DisplayLocale& locale) {
    const Status listed = lister.setPath(state.WatchedPath());
    if (!listed) {
        ScanResult result;
        result.status = listed;
        return result;
    }
    GridUpdate listingBatch(listing);
    return CompareListed(RememberedRows(listing, state.storeCount), lister, report, &listing, locale);
}

}  // namespace kelvarin
