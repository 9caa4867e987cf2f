#pragma once

#include <string_view>

namespace kelvarin {

// The program's title: every window's and message box's caption.
inline constexpr std::string_view kProgramTitle = "Kelvarin";

}  // namespace kelvarin
