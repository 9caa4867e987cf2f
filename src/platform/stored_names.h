#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// Names in listings and baselines are bytes in the system's 8-bit character
// set (on Windows the ANSI code page, as the baseline format holds them);
// text the user types or reads is UTF-8. On POSIX both are the file
// system's bytes and these change nothing.
std::string StoredNameOf(std::string_view text);
std::string ShownNameOf(std::string_view stored);

}  // namespace kelvarin
