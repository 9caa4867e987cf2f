/*
 * Gives the page header its date: an injected source answers first, and the system clock,
 * converted to local time, serves while none is set.
 */
#include "flows/print_date.h"

#include <ctime>

namespace kelvarin::flows {

namespace {

std::function<LocalTime()>& Source() {
    static std::function<LocalTime()> source;
    return source;
}

}  // namespace

LocalTime PrintDate() {
    if (Source()) return Source()();
    return ToLocalTime(static_cast<std::int64_t>(std::time(nullptr)));
}

void SetPrintDateSource(std::function<LocalTime()> source) { Source() = std::move(source); }

}  // namespace kelvarin::flows
