/*
 * Turns change records into the tool's output, as delimited lines or as JSON written to the
 * console piece by piece. Lines of one kind have a fixed number of fields, with absent values left
 * empty, where JSON has null. A scan's document takes two calls in order: WriteScanJsonFindings
 * opens it and leaves it open, WriteScanJsonOutcome adds the last keys and closes it. Names, paths
 * and messages pass through JsonText first, because dump() throws on invalid UTF-8.
 */
#include "cli/record_output.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "cli/json_text.h"
#include "cli/record_text.h"

namespace kelvarin::cli {

namespace {

using Json = nlohmann::ordered_json;

// A raw name can hold a TAB or a newline but no NUL, so it is unambiguous only where NUL ends the
// fields.
void AppendName(std::string& line, const std::string& name, bool nulTerminated) {
    if (nulTerminated) line += name;
    else AppendEscaped(line, name);
}

// The separator before each field after the first, and the record's end.
char Separator(bool nulTerminated) { return nulTerminated ? '\0' : '\t'; }
// Under NUL the record's end looks like any other field's end, so a reader finds the records by
// counting fields.
char End(bool nulTerminated) { return nulTerminated ? '\0' : '\n'; }

// Both separators are written even without values, which keeps the later fields in place: a NEW
// record has three TABs between its name and its new size.
void AppendValues(std::string& line, const std::optional<FileValues>& values, bool nulTerminated) {
    line += Separator(nulTerminated);
    if (values) AppendEscaped(line, values->sizeField);
    line += Separator(nulTerminated);
    if (values && values->time) AppendEscaped(line, *values->time);
}

// Starts as an array because a default Json is null: an empty list must give [], not null.
Json Texts(const std::vector<std::string>& texts) {
    Json array = Json::array();
    for (const std::string& text : texts) array.push_back(JsonText(text));
    return array;
}

// No values at all give null; values with an unknown size or time give an object with null under
// that key.
Json ValuesJson(const std::optional<FileValues>& values) {
    if (!values) return nullptr;
    Json object;
    object["size"] = values->size ? Json(*values->size) : Json(nullptr);
    object["time"] = values->time ? Json(JsonText(*values->time)) : Json(nullptr);
    object["stamp"] = JsonText(values->stamp);
    return object;
}

Json NameJson(const std::optional<std::string>& name) { return name ? Json(JsonText(*name)) : Json(nullptr); }

// An array of one object per line: a large document stays readable and
// greppable while it is one JSON value.
template <typename Each>
void WriteArray(const std::vector<ChangeRecord>& records, Console& console, Each each) {
    console.out('[');
    for (std::size_t i = 0; i < records.size(); ++i) {
        console.out(i == 0 ? "\n  " : ",\n  ");
        console.out(each(records[i]).dump());
    }
    // No newline follows the bracket, since the callers go on with a comma and the next key.
    console.out(records.empty() ? "]" : "\n]");
}

}  // namespace

void ChangeLineWriter::write(const ChangeRecord& record) {
    line_.assign(record.status);
    line_ += Separator(nulTerminated_);
    AppendName(line_, record.name, nulTerminated_);
    AppendValues(line_, record.old, nulTerminated_);
    AppendValues(line_, record.now, nulTerminated_);
    line_ += End(nulTerminated_);
    console_.out(line_);
}

void WriteEntryLines(const std::vector<ChangeRecord>& records, bool nulTerminated, Console& console) {
    std::string line;
    for (const ChangeRecord& record : records) {
        line.clear();
        AppendName(line, record.name, nulTerminated);
        AppendValues(line, record.old, nulTerminated);
        line += End(nulTerminated);
        console.out(line);
    }
}

void WriteScanJsonFindings(const ScanSummary& summary, bool compared, const std::vector<ChangeRecord>& records,
                           const std::vector<ScanResult::Unmeasured>& unmeasured, Console& console) {
    Json summaryJson;
    summaryJson["files"] = summary.files;
    summaryJson["bytes"] = static_cast<std::int64_t>(summary.bytes);
    summaryJson["changes"] = records.size();
    summaryJson["text"] = JsonText(summary.text);
    console.out("{\"version\": " + std::to_string(kJsonVersion));
    console.out(",\n\"directory\": " + Json(JsonText(summary.directory)).dump());
    console.out(",\n\"baseline\": " + Json(JsonText(summary.baseline)).dump());
    console.out(",\n\"summary\": " + (compared ? summaryJson.dump() : std::string("null")));
    if (!summary.zoneNote.empty()) console.out(",\n\"note\": " + Json(JsonText(summary.zoneNote)).dump());
    console.out(",\n\"changes\": ");
    // Here null says that nothing was compared, while an empty array says that the comparison
    // found no change.
    if (!compared) console.out("null");
    else WriteArray(records, console, [](const ChangeRecord& record) {
        Json change;
        change["status"] = std::string(record.status);
        change["name"] = JsonText(record.name);
        change["stored_name"] = NameJson(record.storedName);
        change["old"] = ValuesJson(record.old);
        change["new"] = ValuesJson(record.now);
        // The two rename keys are left out when not set, unlike stored_name, which is then null.
        if (record.renamedTo) change["renamed_to"] = JsonText(*record.renamedTo);
        if (record.renamedFrom) change["renamed_from"] = JsonText(*record.renamedFrom);
        return change;
    });
    Json files = Json::array();
    for (const ScanResult::Unmeasured& file : unmeasured) {
        // The library reads a braced list of pairs that each begin with a string as an object, so
        // this adds one object with two keys, not nested arrays.
        files.push_back({{"name", JsonText(file.name)}, {"reason", JsonText(file.reason)}});
    }
    console.out(",\n\"unmeasured\": " + files.dump());
}

void WriteScanJsonOutcome(const std::optional<bool>& saved, const std::vector<std::string>& errors, Console& console) {
    // The key is left out when saved holds no value, which keeps that case apart from false.
    if (saved) console.out(std::string(",\n\"saved\": ") + (*saved ? "true" : "false"));
    console.out(",\n\"errors\": " + Texts(errors).dump() + "}\n");
}

void WriteListJson(const std::string& directory, const std::string& baseline, const std::vector<ChangeRecord>& records,
                   const std::vector<std::string>& errors, Console& console) {
    console.out("{\"version\": " + std::to_string(kJsonVersion));
    console.out(",\n\"directory\": " + Json(JsonText(directory)).dump());
    console.out(",\n\"baseline\": " + Json(JsonText(baseline)).dump());
    console.out(",\n\"entries\": ");
    WriteArray(records, console, [](const ChangeRecord& record) {
        Json entry;
        entry["name"] = JsonText(record.name);
        entry["stored_name"] = NameJson(record.storedName);
        // Kept in a variable because items() only refers to the object, and a temporary in the
        // loop header could be gone before the first round. Null has no items, so a record without
        // old values gives just the two name keys.
        const Json values = ValuesJson(record.old);
        for (const auto& [key, value] : values.items()) entry[key] = value;
        return entry;
    });
    console.out(",\n\"errors\": " + Texts(errors).dump() + "}\n");
}

}  // namespace kelvarin::cli
