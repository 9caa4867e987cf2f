/*
 * Reads comma-separated key=number text into a ScanTuning, field by field from the left, and fails
 * at the first field it cannot take.
 */
#include "listing/scan_tuning.h"

#include <charconv>
#include <string>

namespace kelvarin {

Status ParseScanTuning(std::string_view text, ScanTuning& tuning) {
    ScanTuning parsed;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        // A trailing comma leaves nothing more to read and passes; an empty field before a comma
        // fails, having no number.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = field.find('=');
        const std::string_view key = field.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
        int number = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The end check refuses "2x", which from_chars alone would take as 2; an empty value is
        // already an error.
        if (error != std::errc() || end != value.data() + value.size() || number < 0) {
            return Status::Failure("the scan tuning field '" + std::string(field) + "' has no number of 0 or more");
        }
        if (key == "threads") parsed.threads = number;
        else if (key == "parts") parsed.compareParts = number;
        else if (key == "lookup") parsed.lookUpWhileMeasuring = number != 0;
        else if (key == "judge") parsed.judgeWhileMeasuring = number != 0;
        else if (key == "alone") parsed.compareAlone = number != 0;
        else return Status::Failure("the scan tuning has no field '" + std::string(key) + "'");
    }
    // Assigned only after every field has passed, so a failure leaves the caller's tuning as it
    // was.
    tuning = parsed;
    return Status::Ok();
}

}  // namespace kelvarin
