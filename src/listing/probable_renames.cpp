/*
 * Finds report rows that are probably one file under two names. ProbableRenames files the MISSING
 * and NEW rows under a key of size and stamp, then links the two rows of each unambiguous key in a
 * vector indexed by report row. ProbableRenameCount and ProbableRenameText turn that vector into a
 * number of pairs and its wording; the grid is only read.
 */
#include "listing/probable_renames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_row.h"

namespace kelvarin {

namespace {

// What two rows must share: the size, and the moment the stamp names
// (whatever separators wrote it), or its text when it names none. Whether
// it names one is a field of its own, so no text is mistaken for a moment.
using RenameKey = std::tuple<std::int64_t, bool, std::string>;

// A row whose size does not parse or whose stamp is blank has no key, so it neither pairs nor
// spoils the pairing of others.
std::optional<RenameKey> KeyOf(const Grid& report, int row, const DisplayLocale& locale) {
    std::int64_t size = 0;
    if (!ParseSizeCell(report.cell(row, kSizeColumn), size)) return std::nullopt;
    const std::string_view stamp = TrimRight(report.cell(row, kStampColumn));
    if (stamp.empty()) return std::nullopt;
    if (const std::optional<StampFields> fields = ParseStamp(stamp, locale)) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", fields->year, fields->month, fields->day,
                      fields->Hour24(), fields->minute, fields->second);
        return RenameKey(size, true, text);
    }
    return RenameKey(size, false, std::string(stamp));
}

struct Candidates {
    int missing = -1;
    int missingCount = 0;
    int added = -1;
    int addedCount = 0;
};

}  // namespace

std::vector<int> ProbableRenames(const Grid& report, int changeCount, const DisplayLocale& locale) {
    // A negative count gives an empty result instead of wrapping to a huge size.
    std::vector<int> partners(static_cast<std::size_t>(std::max(changeCount, 0)), -1);
    std::map<RenameKey, Candidates> byKey;
    for (int r = 0; r < changeCount; ++r) {
        const std::string& status = report.cell(r, kStatusColumn);
        const bool missing = status == "MISSING";
        if (!missing && status != "NEW") continue;
        const std::optional<RenameKey> key = KeyOf(report, r, locale);
        if (!key) continue;
        Candidates& candidates = byKey[*key];
        if (missing) {
            // A later row overwrites an earlier one, which loses nothing: the row is used only
            // when its count is 1.
            candidates.missing = r;
            ++candidates.missingCount;
        } else {
            candidates.added = r;
            ++candidates.addedCount;
        }
    }
    for (const auto& [key, candidates] : byKey) {
        // Two MISSING rows and one NEW row of one key all keep -1.
        if (candidates.missingCount != 1 || candidates.addedCount != 1) continue;
        partners[static_cast<std::size_t>(candidates.missing)] = candidates.added;
        partners[static_cast<std::size_t>(candidates.added)] = candidates.missing;
    }
    return partners;
}

int ProbableRenameCount(const std::vector<int>& partners) {
    int marked = 0;
    for (const int partner : partners) marked += partner >= 0 ? 1 : 0;
    // Each pair marks both its rows: partners {2, -1, 0} have two marks and make one pair.
    return marked / 2;
}

std::string ProbableRenameText(int pairs) {
    return std::to_string(pairs) + (pairs == 1 ? " probable rename" : " probable renames");
}

}  // namespace kelvarin
