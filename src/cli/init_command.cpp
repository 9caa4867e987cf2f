/*
 * Makes the first baseline of a directory and refuses when the file is already there. The state
 * moves into a session that lives until the process ends, so later steps read it through
 * session.state() and not through the emptied parameter.
 */
#include <string>

#include "cli/baseline_messages.h"
#include "cli/commands.h"
#include "cli/process_lifetime.h"
#include "listing/session.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"

namespace kelvarin::cli {

int RunInit(const Options& options, ProgramState state, Console& console) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    // Making a baseline over a remembered one would hide every change since:
    // replacing it is a deliberate `scan --save`.
    if (PathExists(baseline)) {
        console.error("the baseline " + baseline + " exists already and was left as it is; '" +
                      CommandLike(options, "scan --save") + "' keeps the present state instead");
        return kExitError;
    }
    const Session::Outcome created = session.create();
    for (const std::string& warning : created.warnings) console.error(warning);
    // Any warning counts as failure: all of them go out as errors, and the note of success is held
    // back.
    if (!created.warnings.empty()) return kExitError;
    console.note("made the baseline " + baseline + " from " + DirectoryPhrase(session.state()) + ": " +
                 session.summaryText());
    return kExitUnchanged;
}

}  // namespace kelvarin::cli
