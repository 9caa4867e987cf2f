#include "flows/controller.h"

#include <algorithm>
#include <exception>
#include <new>

#include "common/text.h"
#include "flows/page_printer.h"
#include "flows/print_date.h"
#include "listing/grid_lines.h"
#include "listing/listing_row.h"
#include "listing/page_header.h"
#include "listing/accept.h"
#include "listing/probable_renames.h"
#include "listing/scan.h"
#include "store/baseline_history.h"

namespace kelvarin::flows {

namespace {

const std::string kSaveQuestion = "Do you wish to save the current Kelvarin?";

// The busy pointer for one scope, however the scope is left.
class Busy {
  public:
    explicit Busy(FrontEnd& frontEnd) : frontEnd_(frontEnd) { frontEnd_.setBusy(true); }
    ~Busy() { frontEnd_.setBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    FrontEnd& frontEnd_;
};

// Runs a scan, turning what it throws into the message of a failed scan: a
// failure of the comparison or of memory is no "no changes".
Status GuardedScan(Session& session, Grid& report, ScanResult& result) {
    const std::string failed = "The scan of " + session.state().WatchedPath();
    const std::string after = " Nothing was compared, and the baseline is as it was.";
    try {
        result = session.scan(report);
        return Status::Ok();
    } catch (const std::bad_alloc&) {
        return Status::Failure(failed + " ran out of memory." + after);
    } catch (const std::exception& e) {
        return Status::Failure(failed + " failed: " + e.what() + "." + after);
    }
}

}  // namespace

Controller::Controller(Session& session, FrontEnd& frontEnd) : session_(session), frontEnd_(frontEnd) {}

void Controller::setSaveEnabled(bool enabled) {
    saveEnabled_ = enabled;
    frontEnd_.setSaveEnabled(enabled);
}

void Controller::showSummary() { frontEnd_.showSummary(session_.summaryText()); }

void Controller::warnAll(const Session::Outcome& outcome) {
    for (const std::string& warning : outcome.warnings) frontEnd_.warn(warning);
}

void Controller::startUp() {
    Session::Outcome outcome;
    {
        Busy busy(frontEnd_);
        outcome = session_.startUp();
        showSummary();
        setSaveEnabled(outcome.saveFailed);
    }
    frontEnd_.selectOption(session_.state().choice);
    warnAll(outcome);
}

void Controller::scan() {
    Grid report(kReportColumns);
    ScanResult result;
    {
        Busy busy(frontEnd_);
        frontEnd_.showScanningIndicator();
        const Status ran = GuardedScan(session_, report, result);
        if (!ran) {
            // The listing may be part refreshed: it shows the baseline again,
            // and nothing of this scan can be saved.
            try {
                session_.loadBaseline();
            } catch (const std::exception&) {
                session_.listing().setRows(0);
            }
            setSaveEnabled(false);
            result.status = ran;
        }
        showSummary();
        frontEnd_.closeScanningIndicator();
    }
    // The pointer is back to normal while the user reads the outcome.
    if (result.otherDirectory) {
        // The listing holds this directory: Save makes it its baseline.
        frontEnd_.warn(result.status.message() + " Save makes the present listing the baseline of " +
                       session_.state().WatchedPath() + ".");
        setSaveEnabled(true);
        return;
    }
    if (!result.status) {
        frontEnd_.warn(result.status.message());
        return;
    }
    if (!result.zoneNote.empty()) frontEnd_.warn(result.zoneNote);
    if (!result.unmeasuredWarning.empty()) frontEnd_.warn(result.unmeasuredWarning);
    if (result.changeCount == 0) {
        // Files that could not be compared: "no changes" would be a guess.
        if (!result.unmeasuredWarning.empty()) return;
        frontEnd_.inform(session_.state().choice == DirectoryChoice::Windows
                             ? "There have been no changes to your Windows directory."
                             : "There have been no changes to your System directory.");
        return;
    }
    const int renamed = ProbableRenameCount(ProbableRenames(report, result.changeCount, session_.locale()));
    if (renamed > 0) frontEnd_.showSummary(session_.summaryText() + ", " + ProbableRenameText(renamed));
    shownScan_ = &result;
    frontEnd_.showChangeReport(report);
    shownScan_ = nullptr;
    // Changes all accepted leave nothing to save.
    if (result.changeCount > 0) setSaveEnabled(true);
}

void Controller::undoSave() {
    const std::string baseline = session_.state().BaselinePath();
    std::vector<Generation> generations;
    const Status listed = ListGenerations(baseline, generations);
    if (!listed) {
        frontEnd_.warn(listed.message());
        return;
    }
    if (generations.empty()) {
        frontEnd_.warn("There is no earlier baseline of your " +
                       std::string(session_.state().choice == DirectoryChoice::Windows ? "Windows" : "System") +
                       " directory to return to.");
        return;
    }
    const Generation& newest = generations.front();
    if (!frontEnd_.askYesNo("Do you wish to return to the baseline saved " +
                            StampText(newest.savedAt, session_.locale()) + "?")) {
        return;
    }
    Status restored = Status::Ok();
    Session::Outcome outcome;
    {
        Busy busy(frontEnd_);
        restored = RestoreGeneration(baseline, newest);
        if (restored) {
            outcome = session_.load();
            showSummary();
        }
    }
    if (!restored) {
        frontEnd_.warn(restored.message());
        return;
    }
    setSaveEnabled(false);
    warnAll(outcome);
}

void Controller::acceptReportRows(Grid& report, std::vector<int> rows) {
    if (shownScan_ == nullptr) return;
    ScanResult& scan = *shownScan_;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [&scan](int row) { return row < 0 || row >= scan.changeCount; });
    if (rows.empty()) return;
    std::vector<AcceptedChange> changes(rows.size());
    Status status = Status::Ok();
    {
        Busy busy(frontEnd_);
        for (std::size_t i = 0; i < rows.size() && status; ++i) {
            status = AcceptedChangeOf(report, rows[i], scan, session_.lister(), session_.locale(), changes[i]);
        }
        if (status) status = AcceptChanges(session_.state().BaselinePath(), changes);
        if (status) {
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) RemoveReportEntry(report, scan, *row);
        }
    }
    if (!status) frontEnd_.warn(status.message());
}

std::string Controller::reportRowNote(const Grid& report, int row) const {
    const std::vector<int> partners = ProbableRenames(report, report.rows(), session_.locale());
    if (row < 0 || row >= static_cast<int>(partners.size()) || partners[static_cast<std::size_t>(row)] < 0) return {};
    const std::string partner(TrimRight(report.cell(partners[static_cast<std::size_t>(row)], kNameColumn)));
    return report.cell(row, kStatusColumn) == "MISSING" ? "Probably renamed to " + partner
                                                        : "Probably renamed from " + partner;
}

bool Controller::saveBaseline(DirectoryChoice which) {
    Status status = Status::Ok();
    {
        Busy busy(frontEnd_);
        status = session_.saveFor(which);
    }
    if (!status) {
        frontEnd_.warn(status.message());
        return false;
    }
    setSaveEnabled(false);
    return true;
}

void Controller::save() {
    if (!saveEnabled_) return;
    saveBaseline(session_.state().choice);
}

void Controller::switchTo(DirectoryChoice choice) {
    const DirectoryChoice leaving = session_.state().choice;
    if (choice == leaving) return;
    if (saveEnabled_) {
        if (frontEnd_.askYesNo(kSaveQuestion)) {
            // A failed save calls the switch off, so the results are not lost.
            if (!saveBaseline(leaving)) {
                frontEnd_.selectOption(leaving);
                return;
            }
        } else {
            setSaveEnabled(false);
        }
    }
    session_.state().choice = choice;
    frontEnd_.selectOption(choice);
    Session::Outcome outcome;
    {
        Busy busy(frontEnd_);
        // Only the System directory's baseline is made on a first visit; the
        // Windows one was made at start-up, and a missing one loads empty.
        outcome = choice == DirectoryChoice::Windows ? session_.load() : session_.loadOrCreate();
        showSummary();
    }
    if (outcome.saveFailed) setSaveEnabled(true);
    warnAll(outcome);
}

bool Controller::closeRequested() {
    if (!saveEnabled_) return true;
    switch (frontEnd_.askYesNoCancel(kSaveQuestion)) {
        case Answer::Yes:
            // A save that fails keeps the window open with its results.
            return saveBaseline(session_.state().choice);
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

RowOpening Controller::openProperties(const std::string& nameCell, const std::string& openName) {
    // A blank name would name the directory itself.
    if (TrimRight(nameCell).empty()) return RowOpening::Nothing;
    session_.state().selectedFileName = nameCell;
    session_.state().selectedOpenName = openName;
    frontEnd_.showProperties();
    return RowOpening::Properties;
}

RowOpening Controller::openListingRow(int row) { return openProperties(session_.listing().cell(row, kNameColumn)); }

RowOpening Controller::openReportRow(const Grid& report, int row) {
    // A file that has gone has no properties to show.
    if (report.cell(row, kStatusColumn) == "MISSING") return RowOpening::MissingFile;
    // The scan knows which file the row is: among files whose stored names
    // are one, the name would open the first of them.
    std::string openName;
    if (shownScan_ != nullptr && row >= 0 && row < static_cast<int>(shownScan_->entryFiles.size())) {
        const int file = shownScan_->entryFiles[static_cast<std::size_t>(row)];
        if (file >= 0 && file < session_.lister().count()) {
            const ListedFile& listed = session_.lister().file(file);
            openName = listed.openName().empty() ? listed.realName : listed.openName();
        }
    }
    return openProperties(report.cell(row, kNameColumn), openName);
}

void Controller::copy(const Grid& grid) {
    Busy busy(frontEnd_);
    frontEnd_.putOnClipboard(GridText(grid));
}

void Controller::print(const Grid& grid) {
    std::unique_ptr<PrintDocument> document = frontEnd_.openPrintDocument();
    if (!document) return;
    Status printed = Status::Ok();
    {
        Busy busy(frontEnd_);
        // The header names the main listing's directory and summary, whichever grid is printed.
        printed = PrintGridPages(grid, MakePageHeader(session_, PrintDate()), *document);
    }
    if (!printed) frontEnd_.warn(printed.message());
}

}  // namespace kelvarin::flows
