#pragma once

#include <string>
#include <vector>

#include "cli/change_record.h"
#include "cli/console.h"

namespace kelvarin::cli {

// Text records: fields separated by a TAB, each record ended by a newline,
// or by NUL when `nulTerminated` (names then go out as they are). The fields
// after the name are decimal sizes and ISO times; a stored text given as it
// is has its control bytes escaped in both forms, so a record always splits
// at its TABs.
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

// The JSON documents; the README describes their fields.
struct ScanSummary {
    std::string directory;
    std::string baseline;
    int files = 0;
    double bytes = 0;
    std::string text;      // the summary line under the listing
    std::string zoneNote;  // HourShiftNote's line, or ""
};
void WriteScanJson(const ScanSummary& summary, const std::vector<ChangeRecord>& records, Console& console);
void WriteListJson(const std::string& directory, const std::string& baseline, const std::vector<ChangeRecord>& records,
                   Console& console);

}  // namespace kelvarin::cli
