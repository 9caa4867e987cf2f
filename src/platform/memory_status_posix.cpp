/*
 * Works out the machine's total physical memory and the share of it in use. The text of the given
 * file is parsed first; sysinfo() supplies the figures when that yields no status. Both routes end
 * in PercentInUse, which needs only that its two arguments share a unit: kB on the first route,
 * bytes on the second.
 */
#include "platform/memory_status.h"

#include <sys/sysinfo.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace kelvarin {

namespace {

// The value in kB of the line starting with `key` (e.g. "MemTotal:").
std::optional<std::uint64_t> FieldKb(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // On a last line without a newline this sets at to text.size() + 1, which still ends the
        // loop.
        at = end + 1;
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        std::uint64_t value = 0;
        const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // Parsing stops at the first non-digit, so a trailing " kB" is left unread. A matching
        // line without a number ends the search.
        if (error != std::errc() || next == line.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

int PercentInUse(std::uint64_t total, std::uint64_t available) {
    if (total == 0) return 0;
    // Unsigned subtraction would wrap if available exceeded total, so that case counts as nothing
    // used. With total 8 and available 3, used is 5 and (1000 + 8) / 16 gives 63.
    const std::uint64_t used = available >= total ? 0 : total - available;
    // floor(100 * used / total + 1/2) in integers: no floating-point ties, and
    // no overflow below 2^56 units (bytes or kB).
    return static_cast<int>((200 * used + total) / (2 * total));
}

std::optional<MemoryStatus> ParseMemInfo(std::string_view text) {
    const auto total = FieldKb(text, "MemTotal:");
    if (!total || *total == 0) return std::nullopt;
    auto available = FieldKb(text, "MemAvailable:");
    if (!available) {
        // Kernels before 3.14 have no MemAvailable; free plus reclaimable
        // caches is the estimate it replaced.
        available = FieldKb(text, "MemFree:").value_or(0) + FieldKb(text, "Buffers:").value_or(0) +
                    FieldKb(text, "Cached:").value_or(0);
    }
    return MemoryStatus{*total * 1024, PercentInUse(*total, *available)};
}

MemoryStatus ReadMemoryStatus(const std::string& memInfoPath) {
    std::ifstream in(memInfoPath);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (const auto status = ParseMemInfo(text.str())) return *status;
    }
    struct sysinfo info {};
    if (sysinfo(&info) != 0 || info.totalram == 0) return {};
    // A unit of 0 is taken as one byte, as it would otherwise turn the total into zero.
    const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    const std::uint64_t total = static_cast<std::uint64_t>(info.totalram) * unit;
    const std::uint64_t available = (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * unit;
    return MemoryStatus{total, PercentInUse(total, available)};
}

}  // namespace kelvarin
