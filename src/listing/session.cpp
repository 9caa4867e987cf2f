#include "listing/session.h"

#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "platform/file_status.h"

namespace kelvarin {

Session::Session(ProgramState state, DisplayLocale locale) : state_(std::move(state)), locale_(std::move(locale)) {
    for (int c = 0; c < listing_.columns(); ++c) listing_.setColumnWidth(c, kListingColumnWidths[c]);
}

std::string Session::summaryText() const { return SummaryText(lister_.count(), totalBytes_, locale_); }

Session::Outcome Session::startUp() {
    state_.choice = DirectoryChoice::Windows;
    return loadOrCreate();
}

Session::Outcome Session::createFromDirectory() {
    Outcome outcome;
    outcome.created = true;
    totalBytes_ = FillFromDirectory(listing_, lister_, locale_);
    const Status saved = save();
    if (!saved) {
        outcome.warnings.push_back(saved.message());
        outcome.saveFailed = true;
    }
    return outcome;
}

Session::Outcome Session::loadOrCreate() {
    const Status listed = lister_.setPath(state_.WatchedPath());
    if (PathExists(state_.BaselinePath())) return loadBaseline();
    if (!listed) {
        // A baseline made from a directory that cannot be read would hold
        // nothing, and every file would be NEW once it can: make none, so the
        // next start tries again.
        Outcome outcome;
        listing_.setRows(0);
        totalBytes_ = 0;
        state_.storeCount = 0;
        outcome.warnings.push_back(listed.message() + ", so no baseline was made for it.");
        return outcome;
    }
    return createFromDirectory();
}

Session::Outcome Session::load() {
    lister_.setPath(state_.WatchedPath());
    if (!PathExists(state_.BaselinePath())) {
        // The one place a baseline is made empty: the switch back to a
        // Windows baseline that has gone.
        Status created = store_.OpenStore(state_.BaselinePath());
        if (created) created = store_.CloseStore();
        if (!created) {
            Outcome outcome;
            listing_.setRows(0);
            totalBytes_ = 0;
            state_.storeCount = 0;
            outcome.warnings.push_back(created.message());
            return outcome;
        }
    }
    return loadBaseline();
}

Session::Outcome Session::loadBaseline() {
    Outcome outcome;
    const LoadResult result = LoadFromBaseline(listing_, store_, state_.BaselinePath());
    state_.storeCount = store_.count();
    totalBytes_ = result.totalBytes;
    if (!result.damage.empty()) outcome.warnings.push_back(result.damage);
    if (!result.status) outcome.warnings.push_back(result.status.message());
    return outcome;
}

Status Session::save() { return saveFor(state_.choice); }

Status Session::saveFor(DirectoryChoice which) {
    const Status status = SaveBaseline(listing_, store_, state_.BaselinePath(which));
    if (status) state_.storeCount = store_.count();
    return status;
}

ScanResult Session::scan(Grid& report) {
    ScanResult result = Scan(listing_, report, lister_, state_, locale_, tuning_);
    if (result.status) totalBytes_ = result.totalBytes;
    return result;
}

Session::BaselineScan Session::scanBaseline(Grid& report, bool refresh) {
    BaselineScan scan;
    const std::string path = state_.BaselinePath();
    LoadResult read;
    // The store and the lister share nothing, so the baseline is read and
    // indexed while the directory is listed instead of before it. Without a
    // refresh the comparison only looks files up: the listing may stay in
    // the order read.
    RowIndex index;
    const Status listed = ListBeside(
        lister_, state_.WatchedPath(), refresh ? Lister::Order::ByName : Lister::Order::AsRead, index,
        [&] {
            read = ReadBaselineRecords(store_, path);
            index.build(RememberedRows(store_));
        },
        refresh ? nullptr : &locale_, tuning_);

    state_.storeCount = store_.count();
    if (!read.damage.empty()) scan.loaded.warnings.push_back(read.damage);
    if (!read.status) scan.loaded.warnings.push_back(read.status.message());
    if (!scan.loaded.warnings.empty()) return scan;
    if (!listed) {
        scan.result.status = listed;
        return scan;
    }
    GridUpdate batch(listing_);
    scan.result =
        CompareListed(RememberedRows(store_), index, lister_, report, refresh ? &listing_ : nullptr, locale_, tuning_);
    totalBytes_ = scan.result.totalBytes;
    return scan;
}

}  // namespace kelvarin
