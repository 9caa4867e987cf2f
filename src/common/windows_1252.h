#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// Windows-1252 text as UTF-8: the code page of most 8-bit version blocks,
// and the one assumed when a block names none the system can decode. The
// five bytes the code page leaves undefined stand for the control characters
// of the same number, as Windows reads them.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace kelvarin
