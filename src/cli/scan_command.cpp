#include <cstdlib>
#include <string>

#include "cli/baseline_messages.h"
#include "cli/change_record.h"
#include "cli/commands.h"
#include "cli/process_lifetime.h"
#include "cli/record_output.h"
#include "listing/probable_renames.h"
#include "listing/scan.h"
#include "listing/scan_tuning.h"
#include "listing/session.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"

namespace kelvarin::cli {

int RunScan(const Options& options, ProgramState state, Console& console) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    // For the benchmarks: the same scan by another tuning.
    if (const char* text = std::getenv(kScanTuningVariable)) {
        ScanTuning tuning;
        const Status parsed = ParseScanTuning(text, tuning);
        if (!parsed) {
            console.error(parsed.message());
            return kExitError;
        }
        session.setTuning(tuning);
    }

    // A scheduled check must notice a baseline that has gone: making a new
    // one here would report nothing, ever.
    if (!PathExists(baseline)) {
        console.error(NoBaselineMessage(options, session.state()));
        return kExitError;
    }
    // The baseline exists, so read it directly: listing the directory here
    // as well would measure every file twice. Only a save needs the listing
    // refreshed; a report compares straight from the baseline's records.
    Grid& report = ForProcessLifetime<Grid>(kReportColumns);
    const Session::BaselineScan scan = session.scanBaseline(report, options.save, options.rebind);
    if (!scan.loaded.warnings.empty()) {
        // A damaged baseline would report the entries it lost as NEW files:
        // no comparison is better than a misleading one.
        for (const std::string& warning : scan.loaded.warnings) console.error(warning);
        console.error("nothing was compared; delete " + baseline + " and run '" + InitCommand(options) +
                      "' to make a new baseline, or open it in the window program to keep the entries read");
        return kExitError;
    }
    const ScanResult& result = scan.result;
    if (result.otherDirectory) {
        console.error(result.status.message() + " Nothing was written. To make it the baseline of " +
                      session.state().WatchedPath() + ", run: " + RebindCommand(options));
        return kExitError;
    }
    if (!result.status) {
        console.error(result.status.message());
        return kExitError;
    }
    const std::vector<int> renames = ProbableRenames(report, result.changeCount, session.locale());
    if (options.json) {
        std::vector<ChangeRecord> records = ChangeRecords(report, result, session.lister(), session.locale());
        for (std::size_t r = 0; r < records.size() && r < renames.size(); ++r) {
            if (renames[r] < 0) continue;
            const std::string& partner = records[static_cast<std::size_t>(renames[r])].name;
            if (records[r].status == "MISSING") records[r].renamedTo = partner;
            else records[r].renamedFrom = partner;
        }
        WriteScanJson({session.state().WatchedPath(), baseline, session.lister().count(), session.totalBytes(),
                       session.summaryText(), result.zoneNote},
                      records, console);
    } else {
        ChangeLineWriter lines(options.nulTerminated, console);
        ForEachChangeRecord(report, result, session.lister(), session.locale(),
                            [&lines](const ChangeRecord& record) { lines.write(record); });
    }
    const int renamed = ProbableRenameCount(renames);
    console.note(session.summaryText() + ", " + std::to_string(result.changeCount) +
                 (result.changeCount == 1 ? " change" : " changes") +
                 (renamed > 0 ? ", " + ProbableRenameText(renamed) : std::string()));
    if (result.unmeasuredCount > 0) console.error(result.unmeasuredWarning);
    if (!result.zoneNote.empty()) console.error(result.zoneNote);

    if (options.save) {
        const Status saved = session.save();
        if (!saved) {
            console.error(saved.message());
            return kExitError;
        }
    }
    if (result.unmeasuredCount > 0) return kExitError;
    return result.changeCount > 0 ? kExitChanged : kExitUnchanged;
}

}  // namespace kelvarin::cli
