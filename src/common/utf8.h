#pragma once

#include <string>

namespace kelvarin {

// Appends one code point (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace kelvarin
