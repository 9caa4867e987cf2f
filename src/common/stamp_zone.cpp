/*
 * Converts between moments in seconds since the epoch and civil times, and reinterprets a stored
 * stamp from one zone in another. SampledOffsets reduces a zone to a list of changes in ascending
 * order, which OffsetAt searches. RestampedFrom ties the pieces together: MomentOfStamp parses the
 * text, picks the century and subtracts the zone's offset, then the moment is formatted in the
 * present zone and passed through StoredStamp.
 */
#include "common/stamp_zone.h"

#include <algorithm>

#include "common/stamp_fields.h"

namespace kelvarin {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysOfCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are biased first to land in the 400-year
    // era below.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, day 135080 of that era: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

LocalTime CivilOfSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // A negative remainder borrows a day: second -1 becomes day -1 with 86399 left, 23:59:59 on
    // 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalTime t;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out leap days before dividing. The last term matters on an era's final day: 146096 -
    // 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

}  // namespace

std::int32_t ZoneOffsets::OffsetAt(std::int64_t seconds) const {
    if (changes.empty()) return 0;
    // Finds the first change later than the moment, so a moment equal to a change already has the
    // new offset. The list must be in ascending order.
    const auto after = std::upper_bound(changes.begin(), changes.end(), seconds,
                                        [](std::int64_t s, const auto& change) { return s < change.first; });
    return after == changes.begin() ? changes.front().second : std::prev(after)->second;
}

ZoneOffsets SampledOffsets(const std::function<std::int32_t(std::int64_t)>& offsetAt) {
    constexpr std::int64_t kFirst = -2208988800LL;  // 1900-01-01
    constexpr std::int64_t kLast = 4102444800LL;    // 2100-01-01
    constexpr std::int64_t kDay = 86400;
    ZoneOffsets offsets;
    std::int32_t last = offsetAt(kFirst);
    offsets.changes.emplace_back(kFirst, last);
    for (std::int64_t day = kFirst + kDay; day <= kLast; day += kDay) {
        const std::int32_t offset = offsetAt(day);
        if (offset == last) continue;
        std::int64_t low = day - kDay, high = day;
        // Throughout, low still has the old offset and high does not, so high ends as the first
        // second after the change.
        while (high - low > 1) {
            const std::int64_t mid = low + (high - low) / 2;
            (offsetAt(mid) == last ? low : high) = mid;
        }
        offsets.changes.emplace_back(high, offset);
        last = offset;
    }
    return offsets;
}

std::int64_t SecondsOfCivil(const LocalTime& t) {
    return DaysOfCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalTime LocalTimeIn(std::int64_t seconds, const ZoneOffsets& zone) {
    return CivilOfSeconds(seconds + zone.OffsetAt(seconds));
}

int FullYearOf(int twoDigits, std::int64_t now) {
    constexpr std::int64_t kDay = 86400;
    const int thisYear = CivilOfSeconds(now + kDay).year;
    // In 2027, 27 steps back 0 years, but 28 steps back 99, to 1928.
    return thisYear - ((thisYear % 100 - twoDigits % 100 + 100) % 100);
}

std::optional<std::int64_t> MomentOfStamp(std::string_view stamp, const ZoneOffsets& zone, const DisplayLocale& locale,
                                          std::int64_t now) {
    const std::optional<StampFields> fields = ParseStamp(stamp, locale);
    if (!fields) return std::nullopt;
    LocalTime t;
    t.month = fields->month;
    t.day = fields->day;
    t.hour = fields->Hour24();
    t.minute = fields->minute;
    t.second = fields->second;
    t.year = FullYearOf(fields->year, now);
    const std::int64_t wall = SecondsOfCivil(t);
    // The offset of the moment itself: tried at both offsets around it, the
    // first that renders back to the same wall time.
    for (const std::int64_t guess : {wall - zone.OffsetAt(wall), wall - zone.OffsetAt(wall - zone.OffsetAt(wall))}) {
        const std::int64_t moment = wall - zone.OffsetAt(guess);
        // A wall time that occurs twice yields whichever moment matches first.
        if (moment + zone.OffsetAt(moment) == wall) return moment;
    }
    // When clocks jump from 02:00 to 03:00, 02:30 fails with both offsets, as each gives a moment
    // that renders an hour off.
    return std::nullopt;
}

std::optional<std::string> RestampedFrom(std::string_view stamp, const ZoneOffsets& saved, const DisplayLocale& locale,
                                         std::int64_t now) {
    const std::optional<std::int64_t> moment = MomentOfStamp(stamp, saved, locale, now);
    if (!moment) return std::nullopt;
    return StoredStamp(FormatStamp(ToLocalTime(*moment), locale), locale);
}

}  // namespace kelvarin
