/*
 * Runs the two commands on the baselines kept in history/: one puts the newest back, the other
 * lists them. Both call ListGenerations first and depend on its order, newest first: undo takes
 * the front element, and the list is printed as it comes. The baseline's path comes from the
 * state, which main has already filled from --system and --baseline.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/record_output.h"
#include "cli/record_text.h"
#include "store/baseline_history.h"

namespace kelvarin::cli {

namespace {

using Json = nlohmann::ordered_json;

std::string SavedTime(const Generation& generation) { return IsoTime(ToLocalTime(generation.savedAt)); }

std::string EntriesText(int entries) { return std::to_string(entries) + (entries == 1 ? " entry" : " entries"); }

}  // namespace

int RunUndo(const Options&, ProgramState state, Console& console) {
    const std::string baseline = state.BaselinePath();
    std::vector<Generation> generations;
    Status status = ListGenerations(baseline, generations);
    if (!status) {
        console.error(status.message());
        return kExitError;
    }
    // Having no generations is not a failed Status, so it needs its own test; front() on an empty
    // vector would be undefined.
    if (generations.empty()) {
        console.error("no earlier baseline of " + baseline + " is kept in " + HistoryDirectory(baseline) +
                      ", so there is no save to undo");
        return kExitError;
    }
    // A reference into the vector, which must stay unchanged until the message below has been
    // built from it.
    const Generation& newest = generations.front();
    status = RestoreGeneration(baseline, newest);
    if (!status) {
        console.error(status.message());
        return kExitError;
    }
    console.out("restored the baseline saved " + SavedTime(newest) + " (" + EntriesText(newest.entries) + ") as " +
                baseline + "\n");
    return kExitUnchanged;
}

int RunHistory(const Options& options, ProgramState state, Console& console) {
    const std::string baseline = state.BaselinePath();
    std::vector<Generation> generations;
    const Status status = ListGenerations(baseline, generations);
    if (!status) {
        console.error(status.message());
        return kExitError;
    }
    if (options.json) {
        console.out("{\"version\": " + std::to_string(kJsonVersion));
        console.out(",\n\"baseline\": " + Json(JsonText(baseline)).dump());
        console.out(",\n\"generations\": [");
        for (std::size_t i = 0; i < generations.size(); ++i) {
            Json generation;
            generation["time"] = SavedTime(generations[i]);
            generation["entries"] = generations[i].entries;
            generation["file"] = JsonText(generations[i].path);
            console.out(i == 0 ? "\n  " : ",\n  ");
            console.out(generation.dump());
        }
        // Two generations give '[', then each object on its own indented line with a comma between
        // them, then ']}' on a line of its own; none gives '[]}' on one line.
        console.out(generations.empty() ? "]}\n" : "\n]}\n");
        return kExitUnchanged;
    }
    std::string line;
    for (const Generation& generation : generations) {
        line = SavedTime(generation) + '\t' + std::to_string(generation.entries) + '\t';
        // The path is the one field that can hold a TAB or a newline, which would break the
        // three-field record.
        AppendEscaped(line, generation.path);
        line += '\n';
        console.out(line);
    }
    return kExitUnchanged;
}

}  // namespace kelvarin::cli
