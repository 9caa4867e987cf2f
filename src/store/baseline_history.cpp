/*
 * Wraps a baseline save or restore so that the file it replaces lives on under a dated name. Both
 * run in the same order: KeepPresent adds the present file to the history directory, the new
 * content then takes its place, and Prune trims the history only once that has succeeded; on
 * failure the generation just added is taken out again. No index is stored: the directory's file
 * names are the whole state, so IsGenerationName, NewGenerationName and the sort in
 * GenerationNames must agree on one name form.
 */
#include "store/baseline_history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/path_join.h"
#include "platform/file_status.h"
#include "store/baseline_store.h"
#include "store/baseline_writer.h"
#include "store/history_files.h"

namespace kelvarin {

namespace {

constexpr std::string_view kExtension = ".bsl";

std::string StemOf(const std::string& baselinePath) {
    std::string name = NameOfPath(baselinePath);
    if (name.size() > kExtension.size() && name.ends_with(kExtension)) name.resize(name.size() - kExtension.size());
    return name;
}

// "YYYYMMDD-HHMMSS" of a moment in UTC (days to civil date after Howard
// Hinnant's algorithm, which needs no time zone library).
std::string UtcStampOf(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a moment before 1970 is moved to the day before: second
    // -1 becomes day -1, 23:59:59.
    if (rest < 0) rest += 86400, --days;
    // Days now count from 1 March of year 0, which puts a leap day at the end of its year. Second
    // 0 gives 719468: era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, mp 10, hence day 1,
    // month 1, year 369 + 1600 + 1 = 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld%02lld%02lld-%02lld%02lld%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is a generation of `stem`: stem-YYYYMMDD-HHMMSS-NNN.bsl.
// Fixed widths, so the names sort by time.
bool IsGenerationName(std::string_view name, std::string_view stem) {
    constexpr std::size_t kTail = 1 + 8 + 1 + 6 + 1 + 3;  // "-YYYYMMDD-HHMMSS-NNN"
    // The exact length is checked first, so the fixed positions below exist and the stem "win"
    // does not claim the files of "windows".
    if (name.size() != stem.size() + kTail + kExtension.size() || !name.starts_with(stem) ||
        !name.ends_with(kExtension)) {
        return false;
    }
    const std::string_view tail = name.substr(stem.size(), kTail);
    return tail[0] == '-' && AllDigits(tail.substr(1, 8)) && tail[9] == '-' && AllDigits(tail.substr(10, 6)) &&
           tail[16] == '-' && AllDigits(tail.substr(17, 3));
}

// The generations' names, oldest first.
std::vector<std::string> GenerationNames(const std::string& baselinePath) {
    const std::string stem = StemOf(baselinePath);
    std::vector<std::string> names = PlainFileNamesIn(HistoryDirectory(baselinePath));
    std::erase_if(names, [&stem](const std::string& name) { return !IsGenerationName(name, stem); });
    std::sort(names.begin(), names.end());
    return names;
}

std::string NewGenerationName(const std::string& baselinePath, const std::vector<std::string>& existing) {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string name = StemOf(baselinePath) + "-" + UtcStampOf(now) + "-";
    int sequence = 1;
    // After the newest one of the same second (or a later one, should the
    // clock have gone back), so the new name sorts last.
    if (!existing.empty() && existing.back().compare(0, name.size(), name) >= 0) {
        const std::string& newest = existing.back();
        // Cuts the 3 digits and ".bsl" but keeps the newest name's own time: after
        // windows-20270103-041507-001.bsl, a save in that second, or at an earlier clock time,
        // gets 002.
        name = newest.substr(0, newest.size() - kExtension.size() - 3);
        sequence = std::stoi(newest.substr(name.size(), 3)) + 1;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", std::min(sequence, 999));
    return name + digits + std::string(kExtension);
}

Status NotKept(const std::string& baselinePath, const std::string& what, const std::string& reason) {
    return Status::Failure("The baseline file " + baselinePath + " was not " + what +
                           ": the baseline it replaces could not be kept in " + HistoryDirectory(baselinePath) +
                           ": " + reason + ". The previous baseline is unchanged.");
}

// Keeps the present baseline as the newest generation; `kept` is its path,
// empty when there was no baseline to keep.
Status KeepPresent(const std::string& baselinePath, const std::string& what, std::string& kept) {
    kept.clear();
    // Only a plain file is kept: a link the save replaces is no baseline of ours.
    if (!IsPlainFile(baselinePath)) return Status::Ok();
    std::string reason;
    const std::string directory = HistoryDirectory(baselinePath);
    if (!MakeHistoryDirectory(directory, reason)) return NotKept(baselinePath, what, reason);
    const std::string path = JoinPath(directory, NewGenerationName(baselinePath, GenerationNames(baselinePath)));
    if (!KeepFileAs(baselinePath, path, reason)) return NotKept(baselinePath, what, reason);
    // Set last, so the callers take back a generation only if this call made it.
    kept = path;
    return Status::Ok();
}

// Removes the oldest generations beyond the limit. A generation that cannot
// be removed only stays: the save itself has succeeded.
void Prune(const std::string& baselinePath) {
    const std::vector<std::string> names = GenerationNames(baselinePath);
    std::string ignored;
    // The sum keeps the unsigned comparison right when there are fewer than 10 names. With 12
    // names only i = 0 and 1 pass, so the two oldest go.
    for (std::size_t i = 0; i + kHistoryLimit < names.size(); ++i) {
        RemoveKeptFile(JoinPath(HistoryDirectory(baselinePath), names[i]), ignored);
    }
}

}  // namespace

std::string HistoryDirectory(const std::string& baselinePath) {
    return JoinPath(DirectoryOfPath(baselinePath), "history");
}

Status ListGenerations(const std::string& baselinePath, std::vector<Generation>& generations) {
    generations.clear();
    const std::vector<std::string> names = GenerationNames(baselinePath);
    // The names come oldest first, so walking them backwards gives the newest first.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        Generation generation;
        generation.path = JoinPath(HistoryDirectory(baselinePath), *name);
        const FileStatus status = StatFile(generation.path);
        BaselineStore store;
        Status read = store.OpenForReading(generation.path);
        if (read) read = store.CloseStore();
        // One unreadable generation ends the listing; those already appended stay in the vector. A
        // damaged file still opens, and is listed with the complete entries it holds.
        if (!read) return read;
        generation.savedAt = status.mtime;
        generation.entries = store.count();
        generations.push_back(std::move(generation));
    }
    return Status::Ok();
}

Status WriteBaselineKeepingHistory(const std::string& path, int count,
                                   const std::function<BaselineEntry(int)>& entryAt, const std::string& header,
                                   SaveMode mode) {
    std::string kept;
    // A baseline made where none is replaces nothing to keep.
    if (count <= kMaxEntries && mode == SaveMode::Replace) {
        // Must come before the write, which puts new content at the path. A failure here ends the
        // save with the old file still in place.
        const Status keeping = KeepPresent(path, "saved", kept);
        if (!keeping) return keeping;
    }
    const Status saved = WriteBaselineFile(path, count, entryAt, header, mode);
    std::string ignored;
    if (!saved) {
        // Without this a failed save would add a generation for a replacement that never happened.
        if (!kept.empty()) RemoveKeptFile(kept, ignored);
        return saved;
    }
    Prune(path);
    return saved;
}

Status RestoreGeneration(const std::string& baselinePath, const Generation& generation) {
    std::string kept;
    const Status keeping = KeepPresent(baselinePath, "restored", kept);
    if (!keeping) return keeping;
    std::string reason;
    // The generation's file must still exist here, so nothing is pruned before this: with 10
    // generations KeepPresent makes 11, and the oldest, due to go, may be the very one being
    // restored.
    if (!ReplaceFileWith(generation.path, baselinePath, reason)) {
        std::string ignored;
        if (!kept.empty()) RemoveKeptFile(kept, ignored);
        return Status::Failure("The baseline file " + baselinePath + " could not be restored from " + generation.path +
                               ": " + reason + ". The baseline is unchanged.");
    }
    Prune(baselinePath);
    return Status::Ok();
}

}  // namespace kelvarin
