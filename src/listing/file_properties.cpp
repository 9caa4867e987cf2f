/*
 * Builds the nine texts of the Properties dialog for one file, given by a listing name, by the
 * program's current selection or by a path. A listing name is first resolved against a new listing
 * of the directory. The path found is then measured and its version block read, and
 * ComposeProperties turns both into texts. Failures on the way become the texts of a missing or
 * plain file; only ResolveListedName reports why it failed.
 */
#include "listing/file_properties.h"

#include "common/display_patterns.h"
#include "common/path_join.h"
#include "common/skip_and_continue.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/name_index.h"
#include "listing/version_strings.h"
#include "platform/lister.h"
#include "platform/version_block.h"

namespace kelvarin {

namespace {

// Every value starts with one blank, like the captions.
std::string WithBlank(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    out.push_back(' ');
    out.append(text);
    return out;
}

// An unmeasured file and an empty one read the same. The K figure is a whole-number division that
// drops the remainder: 2047 bytes give 1K, 1023 give 0K.
std::string SizeText(const FileStatus& status, const DisplayLocale& locale) {
    if (!status.measured || status.size <= 0) return " 0 bytes (0K)";
    std::string text = WithBlank(FormatThousands(status.size, locale));
    text += " bytes (";
    text += std::to_string(status.size / 1024);
    text += "K)";
    return text;
}

std::string DateText(const FileStatus& status, const DisplayLocale& locale) {
    // A time that cannot be read leaves both renderings empty around " at ".
    if (!status.measured) return "  at ";
    const LocalTime t = ToLocalTime(status.mtime);
    std::string text = WithBlank(FormatMediumDate(t, locale));
    text += " at ";
    text += FormatShortTime(t, locale);
    return text;
}

PropertyValues PropertiesOfFile(const std::string& shownPath, const std::string& filePath,
                                const DisplayLocale& locale) {
    FileStatus status;
    std::optional<std::vector<std::uint8_t>> block;
    SkipOnFailure([&] { status = StatFile(filePath); });
    // Guarded apart from the measuring, so a version block that cannot be read leaves `block`
    // empty and the size and date already taken are still shown.
    if (status.exists) SkipOnFailure([&] { block = ReadVersionBlock(filePath); });
    return ComposeProperties(shownPath, status, block, locale);
}

}  // namespace

PropertyValues ComposeProperties(const std::string& shownPath, const FileStatus& status,
                                 const std::optional<std::vector<std::uint8_t>>& block, const DisplayLocale& locale) {
    PropertyValues values;
    values[kPathValue] = WithBlank(shownPath);
    values[kDateValue] = DateText(status, locale);
    values[kSizeValue] = SizeText(status, locale);
    // No block and an empty one count alike: the notice takes the description's place and the
    // other version texts stay empty strings.
    if (!block || block->empty()) {
        values[kDescriptionValue] = std::string(kNoVersionInfoText);
        return values;
    }
    const VersionStrings strings = ReadVersionStrings(*block);
    for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
        // `strings` runs parallel to kVersionKeyTable, so `k` picks both the text and its label; a
        // key without a text leaves its label empty.
        if (!strings[k]) continue;
        values[static_cast<std::size_t>(kVersionKeyTable[k].valueLabel)] = WithBlank(*strings[k]);
    }
    return values;
}

Status ResolveListedName(const std::string& directory, std::string_view name, std::string& path) {
    const std::string_view trimmed = TrimRight(name);
    const std::string shown(trimmed);
    // Refused before anything is listed, so that a name such as ".." cannot lead outside the
    // directory. `path` is written only on success.
    if (!NamesAFile(trimmed)) return Status::Failure("there is no file " + shown + " in " + directory);
    Lister lister;
    const Status listed = lister.setPath(directory);
    if (!listed) return listed;
    // A fresh index: the first file in listing order answers.
    NameIndex index(lister);
    const int found = index.claim(trimmed);
    if (found < 0) return Status::Failure("there is no file " + shown + " in " + directory);
    const ListedFile& file = lister.file(found);
    path = JoinPath(directory, file.openName().empty() ? file.realName : file.openName());
    return Status::Ok();
}

PropertyValues FilePropertiesIn(const std::string& directory, std::string_view selectedFileName,
                                const DisplayLocale& locale) {
    std::string real;
    bool resolved = false;
    // A directory that cannot be listed leaves `resolved` false, just as an unknown name does.
    SkipOnFailure([&] { resolved = ResolveListedName(directory, selectedFileName, real).ok(); });
    if (!resolved) {
        // Nothing answers to the name: the texts of a file that does not
        // exist, without touching whatever the name might reach.
        return ComposeProperties(JoinPath(directory, TrimRight(selectedFileName)), FileStatus{}, std::nullopt, locale);
    }
    return PropertiesOfFile(real, real, locale);
}

PropertyValues SelectedFileProperties(const ProgramState& state, const DisplayLocale& locale) {
    // With an open name at hand no listing is needed. Resolving by the shown name would pick the
    // first of several files that differ only in case.
    if (!state.selectedOpenName.empty()) {
        const std::string path = JoinPath(state.WatchedPath(), state.selectedOpenName);
        return PropertiesOfFile(path, path, locale);
    }
    return FilePropertiesIn(state.WatchedPath(), state.selectedFileName, locale);
}

PropertyValues FilePropertiesOfPath(const std::string& path, const DisplayLocale& locale) {
    return PropertiesOfFile(path, path, locale);
}

}  // namespace kelvarin
