#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_locale.h"
#include "common/program_state.h"
#include "common/status.h"
#include "platform/file_status.h"

namespace kelvarin {

// Value labels (`lblValue`) of the Properties dialog, by index.
inline constexpr int kPathValue = 0;
inline constexpr int kDateValue = 1;
inline constexpr int kCompanyValue = 2;
inline constexpr int kDescriptionValue = 3;
inline constexpr int kVersionValue = 4;
inline constexpr int kInternalNameValue = 5;
inline constexpr int kCopyrightValue = 6;
inline constexpr int kOriginalNameValue = 7;
inline constexpr int kSizeValue = 8;
inline constexpr int kPropertyCount = 9;

// One row of the dialog: its caption (`Label1` index and text) and the value
// label beside it. The dialog and the command-line tool both read this table,
// so the two cannot disagree on wording or order.
struct PropertyRow {
    int top;           // twips, within the white panel
    int captionLabel;  // `Label1` index
    std::string_view caption;
    int valueLabel;  // `lblValue` index
};

// The rows from top to bottom.
inline constexpr std::array<PropertyRow, kPropertyCount> kPropertyRows{{
    {30, 9, " File Name", kPathValue},
    {270, 0, " File Date/Time", kDateValue},
    {510, 7, " File Size", kSizeValue},
    {750, 1, " Company Name", kCompanyValue},
    {990, 2, " File Description", kDescriptionValue},
    {1230, 3, " File Version", kVersionValue},
    {1470, 4, " Internal Name", kInternalNameValue},
    {1710, 5, " Legal Copyright", kCopyrightValue},
    {1950, 6, " Original File Name", kOriginalNameValue},
}};

inline constexpr std::string_view kNoVersionInfoText = "Not a program file, or does not contain version info.";

// The nine value texts, indexed by `lblValue` index. Texts are UTF-8.
using PropertyValues = std::array<std::string, kPropertyCount>;

// The nine texts from what was learnt of the file: the path to show, its
// status (size and time), and its version-information block (nullopt when
// none could be read). Pure: touches nothing outside its arguments.
PropertyValues ComposeProperties(const std::string& shownPath, const FileStatus& status,
                                 const std::optional<std::vector<std::uint8_t>>& block, const DisplayLocale& locale);

// The properties of `selectedFileName` (a listing's cell 0, trailing blanks
// allowed) in `directory`. The name is resolved to the file system's real
// name as the listing resolves names (case-insensitively, first match in
// listing order); a name that resolves to no file, or that cannot name a file
// of the directory at all, gives the texts of a file that does not exist.
PropertyValues FilePropertiesIn(const std::string& directory, std::string_view selectedFileName,
                                const DisplayLocale& locale);

// The same for the program's current choice and its `selectedFileName`.
PropertyValues SelectedFileProperties(const ProgramState& state, const DisplayLocale& locale);

// Resolves a listing name (trailing blanks allowed) to the path of the
// directory's file it designates, in the file system's own spelling, as the
// listing resolves names. Fails, saying why, when no file answers to it.
Status ResolveListedName(const std::string& directory, std::string_view name, std::string& path);

// The properties of a file named by a path given directly (the command-line
// tool's `info --path FILE`); the path row shows the path as given.
PropertyValues FilePropertiesOfPath(const std::string& path, const DisplayLocale& locale);

}  // namespace kelvarin
