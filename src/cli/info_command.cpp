#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/record_output.h"
#include "cli/record_text.h"
#include "common/display_locale.h"
#include "common/skip_and_continue.h"
#include "listing/file_properties.h"
#include "listing/version_strings.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"
#include "platform/stored_names.h"
#include "platform/version_block.h"

namespace kelvarin::cli {

namespace {

using Json = nlohmann::ordered_json;

// The JSON keys of the nine rows, by `lblValue` index.
constexpr std::array<std::string_view, kPropertyCount> kPropertyKeys = {
    "path",         "time",          "company_name",    "file_description",
    "file_version", "internal_name", "legal_copyright", "original_filename",
    "size",
};

std::string_view WithoutLeadingBlank(std::string_view text) {
    return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

// What was learnt of the file, and the dialog's texts made from it.
struct FileFacts {
    std::string path;
    FileStatus status;
    std::optional<std::vector<std::uint8_t>> block;
    PropertyValues values;
};

FileFacts FactsOf(const std::string& path, const DisplayLocale& locale) {
    FileFacts facts;
    facts.path = path;
    SkipOnFailure([&] { facts.status = StatFile(path); });
    if (facts.status.exists) SkipOnFailure([&] { facts.block = ReadVersionBlock(path); });
    facts.values = ComposeProperties(path, facts.status, facts.block, locale);
    return facts;
}

// The dialog puts one blank before every caption and every value; on a line
// the caption loses it and the value's blank follows the colon. Values are
// escaped as names are (a path or a version string can hold control bytes),
// the path as a path of the platform.
std::string PropertyLines(const PropertyValues& values) {
    std::string out;
    for (const PropertyRow& row : kPropertyRows) {
        const std::string_view value = WithoutLeadingBlank(values[static_cast<std::size_t>(row.valueLabel)]);
        out += WithoutLeadingBlank(row.caption);
        out += ':';
        if (!value.empty()) {
            out += ' ';
            if (row.valueLabel == kPathValue) AppendEscapedPath(out, value);
            else AppendEscaped(out, value);
        }
        out += '\n';
    }
    return out;
}

std::string PropertyJson(const FileFacts& facts) {
    Json object;
    object["version"] = kJsonVersion;
    object["path"] = JsonText(facts.path);
    object["time"] = facts.status.measured ? Json(IsoTime(ToLocalTime(facts.status.mtime))) : Json(nullptr);
    object["size"] = facts.status.measured ? Json(facts.status.size) : Json(nullptr);
    VersionStrings strings{};
    if (facts.block && !facts.block->empty()) strings = ReadVersionStrings(*facts.block);
    for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
        const std::string_view key = kPropertyKeys[static_cast<std::size_t>(kVersionKeyTable[k].valueLabel)];
        object[std::string(key)] = strings[k] ? Json(JsonText(*strings[k])) : Json(nullptr);
    }
    Json display;
    for (const PropertyRow& row : kPropertyRows) {
        const std::size_t label = static_cast<std::size_t>(row.valueLabel);
        display[std::string(kPropertyKeys[label])] = JsonText(WithoutLeadingBlank(facts.values[label]));
    }
    object["display"] = std::move(display);
    return object.dump(2) + "\n";
}

}  // namespace

int RunInfo(const Options& options, ProgramState state, Console& console) {
    const DisplayLocale locale = SystemDisplayLocale();
    std::string path;
    if (options.path) {
        if (!StatFile(*options.path).exists) {
            console.error(*options.path + " is not a file that can be read");
            return kExitError;
        }
        path = *options.path;
    } else {
        // The dialog shows the texts of a missing file without a word; a
        // script is better told.
        const Status found = ResolveListedName(state.WatchedPath(), StoredNameOf(options.name), path);
        if (!found) {
            console.error(found.message());
            return kExitError;
        }
    }
    const FileFacts facts = FactsOf(path, locale);
    console.out(options.json ? PropertyJson(facts) : PropertyLines(facts.values));
    return kExitUnchanged;
}

}  // namespace kelvarin::cli
