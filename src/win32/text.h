#pragma once

#include <string>
#include <string_view>

namespace kelvarin::win32 {

// The core's texts (names as stored, in the ANSI code page) for the W API.
std::wstring FromSystemText(std::string_view text);
// A message or printed line of the core's: UTF-8 (its paths are), or, where
// it is not valid UTF-8, a stored name's ANSI code page.
std::wstring FromMessageText(std::string_view text);
// The layout tables' texts, which are UTF-8.
std::wstring FromLayoutText(std::string_view text);

}  // namespace kelvarin::win32
