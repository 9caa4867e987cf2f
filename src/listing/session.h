#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/display_locale.h"
#include "common/program_state.h"
#include "common/stamp_zone.h"
#include "common/status.h"
#include "listing/scan.h"
#include "platform/grid.h"
#include "platform/lister.h"
#include "store/baseline_header.h"
#include "store/baseline_store.h"
#include "store/baseline_writer.h"

namespace kelvarin {

// The program's commands over its one listing, free of any window: the
// window's handlers and the command-line tool both drive this, so a scan or a
// save cannot differ between them. Each command returns what the user must
// be told; it shows nothing itself.
class Session {
  public:
    explicit Session(ProgramState state, DisplayLocale locale = DisplayLocale::American());

    ProgramState& state() { return state_; }
    const ProgramState& state() const { return state_; }
    const DisplayLocale& locale() const { return locale_; }
    Grid& listing() { return listing_; }
    const Grid& listing() const { return listing_; }
    Lister& lister() { return lister_; }
    double totalBytes() const { return totalBytes_; }
    // How the scans spend their time (never what they find).
    void setTuning(const ScanTuning& tuning) { tuning_ = tuning; }

    // The summary line under the listing.
    std::string summaryText() const;

    struct Outcome {
        std::vector<std::string> warnings;  // each one a warning box
        bool created = false;               // a first-run baseline was made from the directory
        bool saveFailed = false;            // the listing is not saved: Save stays enabled
        bool unreadable = false;            // the baseline could not be opened or read at all
    };

    // Loads the Windows baseline, or on the first run creates it from the
    // directory.
    Outcome startUp();
    // Loads the baseline of the current choice, creating it from the
    // directory when it does not exist yet (the first visit to System).
    Outcome loadOrCreate();
    // Creates the baseline of the current choice from the directory, only
    // where none exists (one made meanwhile, by another run, is a warning).
    Outcome create();
    // Loads the current choice's baseline as it is; a missing file is
    // created empty. Both read the watched directory for the summary's count.
    Outcome load();
    // The same without reading the directory, for a scan that reads it anyway.
    Outcome loadBaseline();
    // Writes the listing as the baseline of `which` (the current choice by
    // default).
    Status save();
    Status saveFor(DirectoryChoice which, SaveMode mode = SaveMode::Replace);
    // Compares and refreshes; see Scan. A baseline whose header names
    // another directory is not compared (see ScanResult::otherDirectory)
    // unless `rebind`.
    ScanResult scan(Grid& report, bool rebind = false);
    // The scan of the command-line tool, for a baseline that exists: its
    // records are read while the directory is listed and compared as read,
    // so the listing is filled only with `refresh` (to be saved next);
    // without, the lister holds the directory in the order read. When
    // the baseline cannot be used, `loaded` says why (loadBaseline's
    // warnings) and nothing is compared.
    struct BaselineScan {
        Outcome loaded;
        ScanResult result;
    };
    BaselineScan scanBaseline(Grid& report, bool refresh, bool rebind = false);

    // What record 1 of a baseline of `which` written now carries.
    BaselineHeader presentHeader(DirectoryChoice which) const;
    // The header of the baseline last loaded or saved; nullopt for one
    // without.
    const std::optional<BaselineHeader>& header() const { return header_; }

  private:
    Outcome createFromListing(const Status& listed);
    Outcome createFromDirectory();
    // The refusal of a baseline whose header names another directory.
    std::optional<Status> otherDirectory(const std::optional<BaselineHeader>& header) const;
    // The offsets of the zone the header names, when it is not the present
    // one and this machine knows it.
    static std::optional<ZoneOffsets> movedZone(const std::optional<BaselineHeader>& header);

    ProgramState state_;
    DisplayLocale locale_;
    Grid listing_{4};
    Lister lister_;
    BaselineStore store_;
    double totalBytes_ = 0;
    ScanTuning tuning_;
    std::optional<BaselineHeader> header_;
    bool restamped_ = false;  // the loaded stamps were moved from the header's zone
};

}  // namespace kelvarin
