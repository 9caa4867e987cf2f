#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvarin {

// Text of a Windows code page (1250, 1251, 932, ...) as UTF-8, decoded by
// the system's converters; nullopt when the system does not know the code
// page or the text is not valid in it. Windows-1252 needs no converter: see
// Windows1252ToUtf8.
std::optional<std::string> CodePageToUtf8(std::string_view text, unsigned codePage);

}  // namespace kelvarin
