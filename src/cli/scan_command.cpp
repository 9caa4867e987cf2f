#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/process_lifetime.h"
#include "listing/scan.h"
#include "listing/session.h"
#include "platform/file_status.h"
#include "platform/display_settings.h"

namespace kelvarin::cli {

namespace {

std::string DirectoryName(DirectoryChoice choice) { return choice == DirectoryChoice::Windows ? "Windows" : "System"; }

}  // namespace

int RunScan(const Options& options, ProgramState state) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    const std::string watched = session.state().WatchedPath();

    if (!PathExists(baseline)) {
        // First run: the start-up (or the first visit to System) makes the
        // baseline from the directory. There is nothing to compare yet.
        const Session::Outcome created = session.loadOrCreate();
        for (const std::string& warning : created.warnings) Tell(warning);
        if (!created.warnings.empty()) return kExitError;
        Tell("created the baseline " + baseline + " from the " + DirectoryName(session.state().choice) + " directory " +
             watched);
        Tell(session.summaryText());
        if (options.json) WriteOut("[]\n");
        return kExitUnchanged;
    }

    // The baseline exists, so load it directly: listing the directory here
    // as well would measure every file twice, and the scan lists it anyway.
    const Session::Outcome loaded = session.loadBaseline();
    if (!loaded.warnings.empty()) {
        // A damaged baseline would report the entries it lost as NEW files:
        // no comparison is better than a misleading one.
        for (const std::string& warning : loaded.warnings) Tell(warning);
        Tell("nothing was scanned; the window program can show and save the entries read, or delete " + baseline +
             " to make a new baseline from the directory");
        return kExitError;
    }

    Grid& report = ForProcessLifetime<Grid>(kReportColumns);
    const ScanResult result = session.scan(report);
    if (!result.status) {
        Tell(result.status.message());
        return kExitError;
    }
    if (options.json) WriteEntryJson(report, result.changeCount, true, WriteOut);
    else WriteEntryLines(report, result.changeCount, true, WriteOut);
    std::fflush(stdout);
    Tell(session.summaryText() + ", " + std::to_string(result.changeCount) +
         (result.changeCount == 1 ? " change" : " changes"));

    if (options.save) {
        const Status saved = session.save();
        if (!saved) {
            Tell(saved.message());
            return kExitError;
        }
    }
    return result.changeCount > 0 ? kExitChanged : kExitUnchanged;
}

}  // namespace kelvarin::cli
