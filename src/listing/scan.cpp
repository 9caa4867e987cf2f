#include "listing/scan.h"

#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "common/path_join.h"
#include "common/skip_and_continue.h"
#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "listing/name_index.h"
#include "listing/stamp_cache.h"
#include "platform/file_status.h"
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

    void copyRow(const Grid& listing, int row, const char* status, int file) {
        const int target = nextRow(file);
        for (int c = 0; c <= kStampColumn; ++c) report_.setCell(target, c, listing.cell(row, c));
        report_.setCell(target, kStatusColumn, status);
    }

    void addNew(int fileIndex, const ListedFile& file, std::string stamp) {
        const int target = nextRow(fileIndex);
        report_.setCell(target, kNameColumn, ToUpperAscii(file.realName));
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

}  // namespace

ScanResult Scan(Grid& listing, Grid& report, Lister& lister, const ProgramState& state, const DisplayLocale& locale) {
    ScanResult result;
    const std::string& watched = state.WatchedPath();
    result.status = lister.setPath(watched);
    if (!result.status) return result;
    result.statCalls = lister.statCalls();

    GridUpdate listingBatch(listing);
    GridUpdate reportBatch(report);
    report.setRows(0);
    ReportWriter writer(report, result.entryFiles);

    const int fileCount = lister.count();
    StampCache rendered(locale);
    std::vector<const std::string*> stamps(static_cast<std::size_t>(fileCount), nullptr);
    std::thread renderer;
    if (fileCount >= kRenderAsideFrom) {
        try {
            renderer = std::thread(RenderStamps, std::cref(lister), std::ref(rendered), std::ref(stamps));
        } catch (const std::system_error&) {
            // No thread: rendered below, after the look-ups.
        }
    }
    // Only valid once the renderer is done (a text it could not render is
    // rendered here).
    auto stampOf = [&](int file) -> const std::string& {
        const std::string*& stamp = stamps[static_cast<std::size_t>(file)];
        if (stamp == nullptr) stamp = &rendered.text(lister.file(file).mtime);
        return *stamp;
    };

    // Phase A: the remembered files, over the rows of the baseline last read
    // or written. Its first pass finds each row's file and compares sizes;
    // rows whose size agrees with a listed file wait for that file's time.
    NameIndex index(lister);
    std::vector<int> cutRowOfFile(static_cast<std::size_t>(fileCount), -1);
    const int remembered = std::min(state.storeCount, listing.rows());
    std::string lower;  // one row's name, trimmed and lower-cased; reused
    auto lowerName = [&lower](const std::string& cell) -> const std::string& {
        lower.assign(TrimRight(cell));
        LowerAsciiInPlace(lower);
        return lower;
    };
    // Phase B asks for the first listed file of each row's name again.
    constexpr int kNotLookedUp = -2;
    std::vector<int> firstOfRowName(static_cast<std::size_t>(remembered), kNotLookedUp);
    // What the first pass found for each row: a status to report, nothing,
    // or the listed file whose time decides.
    constexpr int kUnchanged = -1;
    constexpr int kMissing = -2;
    constexpr int kChanged = -3;
    std::vector<int> verdict(static_cast<std::size_t>(remembered), kUnchanged);
    std::vector<int> fileOfRow(static_cast<std::size_t>(remembered), -1);
    StampCache renderedHere(locale);  // for direct look-ups, beside the renderer
    UnmeasuredFiles unmeasured;
    for (int r = 0; r < remembered; ++r) {
        SkipOnFailure([&] {
            int& outcome = verdict[static_cast<std::size_t>(r)];
            const std::string& name = listing.cell(r, kNameColumn);
            lowerName(name);
            if (lower == "win386.swp" || StartsWithInternet(lower)) return;

            bool exists = false;
            std::int64_t length = 0;
            int timeOfFile = -1;  // the listed file whose time is compared
            std::string_view stamp = "0";
            const NameIndex::Resolution found =
                index.claimLowered(lower, name.size() == static_cast<std::size_t>(kFileNameWidth));
            firstOfRowName[static_cast<std::size_t>(r)] = found.firstOfName;
            if (found.file >= 0) {
                const ListedFile& file = lister.file(found.file);
                fileOfRow[static_cast<std::size_t>(r)] = found.file;
                exists = true;
                if (found.match == NameIndex::Match::Cut) cutRowOfFile[static_cast<std::size_t>(found.file)] = r;
                // Nothing to compare with: counted among the unmeasured below.
                if (!file.measured) return;
                length = file.size;
                timeOfFile = found.file;
            } else if (found.firstOfName < 0 && NamesAFile(lower)) {
                // No listed file has this name: look it up directly. (Files
                // of the name that are all claimed leave the row MISSING.)
                const FileStatus direct = StatFile(JoinPath(watched, TrimRight(name)));
                ++result.statCalls;
                if (!direct.failure.empty()) {
                    unmeasured.add(std::string(TrimRight(name)), direct.failure);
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
            std::int64_t remembered_size = 0;
            if (!ParseSizeCell(listing.cell(r, kSizeColumn), remembered_size) || !SameSize(remembered_size, length)) {
                outcome = kChanged;
            } else if (timeOfFile >= 0) {
                outcome = timeOfFile;
            } else if (!SameMoment(listing.cell(r, kStampColumn), stamp, locale)) {
                outcome = kChanged;
            }
        });
    }
    if (renderer.joinable()) {
        renderer.join();
    } else {
        RenderStamps(lister, rendered, stamps);
    }
    // The second pass reports in row order, comparing the times that waited.
    for (int r = 0; r < remembered; ++r) {
        SkipOnFailure([&] {
            const int outcome = verdict[static_cast<std::size_t>(r)];
            if (outcome == kMissing) {
                writer.copyRow(listing, r, "MISSING", -1);
            } else if (outcome == kChanged ||
                       (outcome >= 0 && !SameMoment(listing.cell(r, kStampColumn), stampOf(outcome), locale))) {
                writer.copyRow(listing, r, "CHANGED", fileOfRow[static_cast<std::size_t>(r)]);
            }
        });
    }

    // Phase B: files the listing does not hold. Each row answers for at most
    // one file, the first remaining row of the same name. Rows wait in one
    // queue per name, in row order, kept at the first listed file of that
    // name; a row no listed file is named like is never asked for.
    const int rows = listing.rows();
    std::vector<int> queueHead(static_cast<std::size_t>(fileCount), -1);
    std::vector<int> queueTail(static_cast<std::size_t>(fileCount), -1);
    std::vector<int> nextInQueue(static_cast<std::size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        const int known = r < remembered ? firstOfRowName[static_cast<std::size_t>(r)] : kNotLookedUp;
        const int first = known != kNotLookedUp ? known : index.firstNamed(lowerName(listing.cell(r, kNameColumn)));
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
        // Files of one name are adjacent in listing order.
        if (i > 0 && lister.name(i) != lister.name(i - 1)) firstOfName = i;
        SkipOnFailure([&] {
            const std::string& name = lister.name(i);
            if (StartsWithInternet(name)) return;
            if (takeFrom(queueHead[static_cast<std::size_t>(firstOfName)])) return;
            const int cutRow = cutRowOfFile[static_cast<std::size_t>(i)];
            if (cutRow >= 0 && !rowTaken[static_cast<std::size_t>(cutRow)]) {
                rowTaken[static_cast<std::size_t>(cutRow)] = 1;
                return;
            }
            const ListedFile& file = lister.file(i);
            writer.addNew(i, file, file.measured ? stampOf(i) : std::string());
        });
    }

    // Every listed file that could not be measured, in listing order, after
    // the names that could not be looked up directly.
    for (const ListedFile& file : lister.files()) {
        if (!file.measured) unmeasured.add(ToUpperAscii(file.realName), file.failure);
    }
    result.unmeasuredCount = unmeasured.count();
    result.unmeasuredWarning = unmeasured.warning(watched);

    // Phase C: the listing becomes the directory's present state.
    result.totalBytes = FillFromDirectory(listing, lister, locale, &stamps);
    result.changeCount = writer.count();
    if (result.changeCount > 0) report.setRows(std::max(result.changeCount, kReportMinimumRows));
    return result;
}

}  // namespace kelvarin
