/*
 * Writes the named changes into the stored baseline, all of them or, if one name cannot be
 * accepted, none. A single session loads the baseline and scans the directory, which fills a
 * report grid with one row per change. Names are matched to report rows and gathered in a list,
 * and one AcceptChanges call at the end writes that list. Failures before that call return
 * kExitError with the baseline untouched.
 */
#include <string>
#include <vector>

#include "cli/baseline_messages.h"
#include "cli/commands.h"
#include "cli/process_lifetime.h"
#include "common/text.h"
#include "listing/accept.h"
#include "listing/listing_row.h"
#include "listing/scan.h"
#include "listing/session.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"
#include "platform/stored_names.h"

namespace kelvarin::cli {

namespace {

// Names compare as the scan compares them: trailing blanks removed, in any case.
std::string Key(std::string_view name) { return ToLowerAscii(TrimRight(name)); }

}  // namespace

// The state is moved into the session, so from here on it must be read through session.state().
int RunAccept(const Options& options, ProgramState state, Console& console) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    if (!PathExists(baseline)) {
        console.error(NoBaselineMessage(options, session.state()));
        return kExitError;
    }
    Grid& report = ForProcessLifetime<Grid>(kReportColumns);
    // Refreshed, so that a name without a change can be told from a name
    // that is nowhere.
    const Session::BaselineScan scan = session.scanBaseline(report, /*refresh=*/true);
    // All warnings are shown before giving up, and one is enough to stop.
    for (const std::string& warning : scan.loaded.warnings) console.error(warning);
    if (!scan.loaded.warnings.empty()) {
        console.error("nothing was accepted");
        return kExitError;
    }
    const ScanResult& result = scan.result;
    if (!result.status) {
        console.error(result.status.message());
        return kExitError;
    }
    std::vector<AcceptedChange> changes;
    // One flag per report row, so a change named twice is taken once.
    std::vector<bool> picked(static_cast<std::size_t>(result.changeCount), false);
    for (const std::string& name : options.names) {
        // Both sides go through Key, so "Foo.DLL" finds a row holding "foo.dll" padded with
        // blanks.
        const std::string key = Key(StoredNameOf(name));
        int found = -1;
        for (int r = 0; r < result.changeCount && found < 0; ++r) {
            if (Key(report.cell(r, kNameColumn)) == key) found = r;
        }
        if (found < 0) {
            // The listing is searched only to word the error; either way nothing is accepted.
            bool listed = false;
            const Grid& listing = session.listing();
            for (int r = 0; r < listing.rows() && !listed; ++r) listed = Key(listing.cell(r, kNameColumn)) == key;
            console.error("'" + name + "' " +
                          (listed ? "is unchanged" : "is neither in the baseline nor in " + DirectoryPhrase(session.state())) +
                          ", so it has no change to accept; nothing was accepted");
            return kExitError;
        }
        if (picked[static_cast<std::size_t>(found)]) continue;
        picked[static_cast<std::size_t>(found)] = true;
        AcceptedChange change;
        const Status made = AcceptedChangeOf(report, found, result, session.lister(), session.locale(), change);
        if (!made) {
            console.error(made.message() + " Nothing was accepted.");
            return kExitError;
        }
        changes.push_back(std::move(change));
    }
    const Status accepted = AcceptChanges(baseline, changes);
    if (!accepted) {
        console.error(accepted.message());
        return kExitError;
    }
    // Counts rows, not names: with five changes and three names, two of them the same, two are
    // accepted and three remain.
    const int remaining = result.changeCount - static_cast<int>(changes.size());
    console.note("accepted " + std::to_string(changes.size()) + (changes.size() == 1 ? " change" : " changes") +
                 " into " + baseline + "; " + std::to_string(remaining) + (remaining == 1 ? " change" : " changes") +
                 " remain");
    // Returned even when other changes remain.
    return kExitUnchanged;
}

}  // namespace kelvarin::cli
