#include "listing/session.h"

#include <ctime>

#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "listing/zone_note.h"
#include "platform/file_status.h"
#include "platform/time_zone.h"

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
    // Made only where none is: of two first runs at once, one makes it.
    const Status saved = saveFor(state_.choice, SaveMode::CreateNew);
    if (!saved) {
        outcome.warnings.push_back(saved.message());
        outcome.saveFailed = true;
    }
    return outcome;
}

Session::Outcome Session::loadOrCreate() {
    const Status listed = lister_.setPath(state_.WatchedPath());
    if (PathExists(state_.BaselinePath())) return loadBaseline();
    return createFromListing(listed);
}

Session::Outcome Session::create() { return createFromListing(lister_.setPath(state_.WatchedPath())); }

Session::Outcome Session::createFromListing(const Status& listed) {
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

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Whether a shift of whole hours may be the zone's: the baseline does not
// say which zone its stamps were rendered in, or names one that is not this.
bool ZoneMayHaveMoved(const std::optional<BaselineHeader>& header) {
    return !header || header->zone.empty() || !NamesZone(*header, PresentTimeZone());
}

}  // namespace

BaselineHeader Session::presentHeader(DirectoryChoice which) const {
    return {PresentTimeZone(), PresentTimeLocale(), state_.WatchedPath(which)};
}

std::optional<ZoneOffsets> Session::movedZone(const std::optional<BaselineHeader>& header) {
    if (!header || header->zone.empty()) return std::nullopt;
    const std::string present = PresentTimeZone();
    if (present.empty() || NamesZone(*header, present)) return std::nullopt;
    return OffsetsOfTimeZone(header->zone);
}

std::optional<Status> Session::otherDirectory(const std::optional<BaselineHeader>& header) const {
    if (!header || NamesDirectory(*header, state_.WatchedPath())) return std::nullopt;
    const std::string named =
        header->directory.substr(0, 1) == "#" ? "another directory" : "the directory " + header->directory;
    return Status::Failure("The baseline file " + state_.BaselinePath() + " is the baseline of " + named + ", not of " +
                           state_.WatchedPath() + ": nothing was compared.");
}

Session::Outcome Session::loadBaseline() {
    Outcome outcome;
    const LoadResult result = LoadFromBaseline(listing_, store_, state_.BaselinePath());
    header_ = DecodeHeader(store_.headerBytes());
    const std::optional<ZoneOffsets> saved = movedZone(header_);
    restamped_ = saved.has_value();
    if (saved) RestampRows(listing_, *saved, locale_, Now());
    state_.storeCount = store_.count();
    totalBytes_ = result.totalBytes;
    if (!result.damage.empty()) outcome.warnings.push_back(result.damage);
    if (!result.status) {
        outcome.warnings.push_back(result.status.message());
        outcome.unreadable = true;
    }
    return outcome;
}

Status Session::save() { return saveFor(state_.choice); }

Status Session::saveFor(DirectoryChoice which, SaveMode mode) {
    const std::string header = EncodeHeader(presentHeader(which));
    const Status status = SaveBaseline(listing_, store_, state_.BaselinePath(which), locale_, header, mode);
    if (status) state_.storeCount = store_.count();
    if (status && which == state_.choice) {
        // As a load would read it back (long fields as their marks); an
        // empty listing is stored without record 1, so without a header.
        header_ = listing_.rows() > 0 ? DecodeHeader(header) : std::nullopt;
        restamped_ = false;
    }
    return status;
}

ScanResult Session::scan(Grid& report, bool rebind) {
    if (const std::optional<Status> refused = rebind ? std::nullopt : otherDirectory(header_)) {
        ScanResult result;
        result.status = *refused;
        result.otherDirectory = true;
        lister_.setPath(state_.WatchedPath());
        totalBytes_ = FillFromDirectory(listing_, lister_, locale_);
        return result;
    }
    ScanResult result = Scan(listing_, report, lister_, state_, locale_, tuning_);
    if (result.status) totalBytes_ = result.totalBytes;
    if (result.status && !restamped_ && ZoneMayHaveMoved(header_)) {
        result.zoneNote = HourShiftNote(report, result, lister_, locale_, Now());
    }
    return result;
}

Session::BaselineScan Session::scanBaseline(Grid& report, bool refresh, bool rebind) {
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
    if (!read.status) {
        scan.loaded.warnings.push_back(read.status.message());
        scan.loaded.unreadable = true;
    }
    if (!scan.loaded.warnings.empty()) return scan;
    const std::optional<BaselineHeader> header = DecodeHeader(store_.headerBytes());
    if (const std::optional<Status> refused = rebind ? std::nullopt : otherDirectory(header)) {
        scan.result.status = *refused;
        scan.result.otherDirectory = true;
        return scan;
    }
    if (!listed) {
        scan.result.status = listed;
        return scan;
    }
    if (movedZone(header)) {
        // Stamps of another zone are moved into this one as they are
        // loaded, and the listing's scan compares them: the records as read
        // would compare times of two zones.
        scan.loaded = loadBaseline();
        if (scan.loaded.warnings.empty()) scan.result = this->scan(report, true);
        return scan;
    }
    GridUpdate batch(listing_);
    scan.result =
        CompareListed(RememberedRows(store_), index, lister_, report, refresh ? &listing_ : nullptr, locale_, tuning_);
    totalBytes_ = scan.result.totalBytes;
    header_ = header;
    restamped_ = false;
    if (ZoneMayHaveMoved(header)) scan.result.zoneNote = HourShiftNote(report, scan.result, lister_, locale_, Now());
    return scan;
}

}  // namespace kelvarin
