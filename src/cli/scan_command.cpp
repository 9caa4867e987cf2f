#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// Every error of a scan goes to stderr and, under --json, into the document
// too, so that a script reading only stdout learns why the status is 2.
class ScanErrors {
  public:
    explicit ScanErrors(Console& console) : console_(console) {}
    void add(const std::string& message) {
        console_.error(message);
        errors_.push_back(message);
    }
    bool any() const { return !errors_.empty(); }
    const std::vector<std::string>& all() const { return errors_; }

  private:
    Console& console_;
    std::vector<std::string> errors_;
};

}  // namespace

int RunScan(const Options& options, ProgramState state, Console& console) {
    Session& session = ForProcessLifetime<Session>(std::move(state), SystemDisplayLocale());
    const std::string baseline = session.state().BaselinePath();
    ScanErrors errors(console);
    const std::vector<ScanResult::Unmeasured> noFiles;
    // Nothing was compared: the document says so and why.
    const auto failed = [&] {
        if (options.json) {
            WriteScanJsonFindings({session.state().WatchedPath(), baseline, 0, 0, "", ""}, false, {}, noFiles, console);
            WriteScanJsonOutcome(options.save ? std::optional<bool>(false) : std::nullopt, errors.all(), console);
        }
        return kExitError;
    };
    // For the benchmarks: the same scan by another tuning.
    if (const char* text = std::getenv(kScanTuningVariable)) {
        ScanTuning tuning;
        const Status parsed = ParseScanTuning(text, tuning);
        if (!parsed) {
            errors.add(parsed.message());
            return failed();
        }
        session.setTuning(tuning);
    }

    // A scheduled check must notice a baseline that has gone: making a new
    // one here would report nothing, ever.
    if (!PathExists(baseline)) {
        errors.add(NoBaselineMessage(options, session.state()));
        return failed();
    }
    // The baseline exists, so read it directly: listing the directory here
    // as well would measure every file twice. Only a save needs the listing
    // refreshed; a report compares straight from the baseline's records.
    Grid& report = ForProcessLifetime<Grid>(kReportColumns);
    const Session::BaselineScan scan = session.scanBaseline(report, options.save, options.rebind);
    if (!scan.loaded.warnings.empty()) {
        for (const std::string& warning : scan.loaded.warnings) errors.add(warning);
        if (scan.loaded.unreadable) {
            // The message says why; the file may be perfectly good once it
            // can be read again.
            errors.add("nothing was compared");
        } else {
            // A damaged baseline would report the entries it lost as NEW
            // files: no comparison is better than a misleading one.
            errors.add("nothing was compared; delete " + baseline + " and run '" + InitCommand(options) +
                       "' to make a new baseline, or open it in the window program to keep the entries read");
        }
        return failed();
    }
    const ScanResult& result = scan.result;
    if (result.otherDirectory) {
        errors.add(result.status.message() + " Nothing was written. To make it the baseline of " +
                   session.state().WatchedPath() + ", run: " + RebindCommand(options));
        return failed();
    }
    if (!result.status) {
        errors.add(result.status.message());
        return failed();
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
        WriteScanJsonFindings({session.state().WatchedPath(), baseline, session.lister().count(), session.totalBytes(),
                               session.summaryText(), result.zoneNote},
                              true, records, result.unmeasured, console);
    } else {
        ChangeLineWriter lines(options.nulTerminated, console);
        ForEachChangeRecord(report, result, session.lister(), session.locale(),
                            [&lines](const ChangeRecord& record) { lines.write(record); });
    }
    const int renamed = ProbableRenameCount(renames);
    console.note(session.summaryText() + ", " + std::to_string(result.changeCount) +
                 (result.changeCount == 1 ? " change" : " changes") +
                 (renamed > 0 ? ", " + ProbableRenameText(renamed) : std::string()));
    if (result.unmeasuredCount > 0) errors.add(result.unmeasuredWarning);
    if (!result.zoneNote.empty()) console.error(result.zoneNote);

    std::optional<bool> saved;
    if (options.save) {
        saved = false;
        // Changes accepted must have been reported: every record is out
        // before the baseline forgets them.
        if (!console.flushOut()) {
            errors.add("the report could not be written, so the baseline " + baseline + " was not saved");
        } else if (!errors.any()) {
            const Status status = session.save();
            if (status) saved = true;
            else errors.add(status.message());
        }
    }
    if (options.json) WriteScanJsonOutcome(saved, errors.all(), console);
    if (errors.any()) return kExitError;
    return result.changeCount > 0 ? kExitChanged : kExitUnchanged;
}

}  // namespace kelvarin::cli
