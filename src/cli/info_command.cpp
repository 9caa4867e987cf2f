#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "common/display_locale.h"
#include "listing/file_properties.h"
#include "platform/display_settings.h"
#include "platform/file_status.h"
#include "platform/stored_names.h"

namespace kelvarin::cli {

namespace {

std::string_view WithoutLeadingBlank(std::string_view text) {
    return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

// The dialog puts one blank before every caption and every value; on a line
// the caption loses it and the value's blank follows the colon.
std::string PropertyLines(const PropertyValues& values) {
    std::string out;
    for (const PropertyRow& row : kPropertyRows) {
        const std::string_view value = WithoutLeadingBlank(values[static_cast<std::size_t>(row.valueLabel)]);
        out += WithoutLeadingBlank(row.caption);
        out += ':';
        if (!value.empty()) {
            out += ' ';
            out += value;
        }
        out += '\n';
    }
    return out;
}

std::string PropertyJson(const PropertyValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const PropertyRow& row : kPropertyRows) {
        const std::string_view value = WithoutLeadingBlank(values[static_cast<std::size_t>(row.valueLabel)]);
        object[std::string(WithoutLeadingBlank(row.caption))] = JsonText(value);
    }
    return object.dump(2) + "\n";
}

}  // namespace

int RunInfo(const Options& options, ProgramState state) {
    const DisplayLocale locale = SystemDisplayLocale();
    PropertyValues values;
    if (options.path) {
        if (!StatFile(*options.path).exists) {
            Tell(*options.path + " is not a file that can be read");
            return kExitError;
        }
        values = FilePropertiesOfPath(*options.path, locale);
    } else {
        // The dialog shows the texts of a missing file without a word; a
        // script is better told.
        std::string path;
        const Status found = ResolveListedName(state.WatchedPath(), StoredNameOf(options.name), path);
        if (!found) {
            Tell(found.message());
            return kExitError;
        }
        values = FilePropertiesOfPath(path, locale);
    }
    WriteOut(options.json ? PropertyJson(values) : PropertyLines(values));
    return kExitUnchanged;
}

}  // namespace kelvarin::cli
