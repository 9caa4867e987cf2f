#pragma once

#include <string>
#include <vector>

#include "common/display_locale.h"
#include "common/program_state.h"
#include "common/status.h"
#include "listing/scan.h"
#include "platform/grid.h"
#include "platform/lister.h"
#include "store/baseline_store.h"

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
    };

    // Loads the Windows baseline, or on the first run creates it from the
    // directory.
    Outcome startUp();
    // Loads the baseline of the current choice, creating it from the
    // directory when it does not exist yet (the first visit to System).
    Outcome loadOrCreate();
    // Loads the current choice's baseline as it is; a missing file is
    // created empty. Both read the watched directory for the summary's count.
    Outcome load();
    // The same without reading the directory, for a scan that reads it anyway.
    Outcome loadBaseline();
    // Writes the listing as the baseline of `which` (the current choice by
    // default).
    Status save();
    Status saveFor(DirectoryChoice which);
    // Compares and refreshes; see Scan.
    ScanResult scan(Grid& report);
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
    BaselineScan scanBaseline(Grid& report, bool refresh);

  private:
    Outcome createFromDirectory();

    ProgramState state_;
    DisplayLocale locale_;
    Grid listing_{4};
    Lister lister_;
    BaselineStore store_;
    double totalBytes_ = 0;
    ScanTuning tuning_;
};

}  // namespace kelvarin
