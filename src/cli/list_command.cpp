#include <string>

#include "cli/commands.h"
#include "cli/entry_output.h"
#include "cli/process_lifetime.h"
#include "listing/session.h"
#include "platform/file_status.h"
#include "platform/display_settings.h"

namespace kelvarin::cli {

int RunList(const Options& options, ProgramState state) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    // Loading a missing baseline would create an empty one; a listing must
    // not write anything.
    if (!PathExists(baseline)) {
        Tell("there is no baseline " + baseline + " yet; 'kelvarin-cli scan' makes it");
        return kExitError;
    }
    const Session::Outcome loaded = session.load();
    const Grid& listing = session.listing();
    // A damaged file still shows the entries it holds.
    if (options.json) WriteEntryJson(listing, listing.rows(), false, WriteOut);
    else WriteEntryLines(listing, listing.rows(), false, WriteOut);
    for (const std::string& warning : loaded.warnings) Tell(warning);
    return loaded.warnings.empty() ? kExitUnchanged : kExitError;
}

}  // namespace kelvarin::cli
