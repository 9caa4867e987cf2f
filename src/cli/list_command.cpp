/*
 * Prints what the baseline file remembers, as lines or as one JSON document.
 */
#include <string>

#include "cli/baseline_messages.h"
#include "cli/change_record.h"
#include "cli/commands.h"
#include "cli/process_lifetime.h"
#include "cli/record_output.h"
#include "listing/session.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"

namespace kelvarin::cli {

int RunList(const Options& options, ProgramState state, Console& console) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    // Tested before load, so that under --json too a missing baseline gives the message alone and
    // no document.
    if (!PathExists(baseline)) {
        console.error(NoBaselineMessage(options, session.state()));
        return kExitError;
    }
    const Session::Outcome loaded = session.load();
    // A damaged file still shows the entries it holds, and is an error.
    const std::vector<ChangeRecord> records = StoredRecords(session.listing(), session.lister(), session.locale());
    if (options.json) WriteListJson(session.state().WatchedPath(), baseline, records, loaded.warnings, console);
    else WriteEntryLines(records, options.nulTerminated, console);
    // Under --json the warnings appear twice, in the document's errors array and here. The records
    // are already out by now, yet a single warning makes the exit status an error.
    for (const std::string& warning : loaded.warnings) console.error(warning);
    return loaded.warnings.empty() ? kExitUnchanged : kExitError;
}

}  // namespace kelvarin::cli
