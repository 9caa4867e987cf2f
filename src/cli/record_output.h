#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/change_record.h"
#include "cli/console.h"

namespace kelvarin::cli {

// Text records: fields separated by a TAB, each record ended by a newline.
// Names and stored texts have their control bytes escaped, so a record
// always splits at its TABs. With `nulTerminated` (-z) every field instead
// ends in a NUL and names go out as they are: a name may hold a TAB or a
// newline, never a NUL, so the fields still split exactly. The fields after
// the name are decimal sizes and ISO times.
//   scan: STATUS NAME OLD_SIZE OLD_TIME NEW_SIZE NEW_TIME
//   list: NAME SIZE TIME
// A scan's records, written as they come.
class ChangeLineWriter {
  public:
    ChangeLineWriter(bool nulTerminated, Console& console) : nulTerminated_(nulTerminated), console_(console) {}
    void write(const ChangeRecord& record);

  private:
    const bool nulTerminated_;
    Console& console_;
    std::string line_;
};
void WriteEntryLines(const std::vector<ChangeRecord>& records, bool nulTerminated, Console& console);

// The JSON documents; the README describes their fields. Each one's
// "version" is that of its schema, raised when a field changes meaning or
// goes away (new fields may come without).
inline constexpr int kJsonVersion = 1;

struct ScanSummary {
    std::string directory;
    std::string baseline;
    int files = 0;
    double bytes = 0;
    std::string text;      // the summary line under the listing
    std::string zoneNote;  // HourShiftNote's line, or ""
};
// A scan's document in two parts, so that a save can wait until everything
// found has reached stdout: first what was compared (without `compared`, the
// summary and the changes are null: nothing was), then whether the save
// happened (`saved`, when one was asked for) and every error.
void WriteScanJsonFindings(const ScanSummary& summary, bool compared, const std::vector<ChangeRecord>& records,
                           const std::vector<ScanResult::Unmeasured>& unmeasured, Console& console);
void WriteScanJsonOutcome(const std::optional<bool>& saved, const std::vector<std::string>& errors, Console& console);
void WriteListJson(const std::string& directory, const std::string& baseline, const std::vector<ChangeRecord>& records,
                   const std::vector<std::string>& errors, Console& console);

}  // namespace kelvarin::cli
