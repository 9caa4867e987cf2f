#pragma once

#include <string>
#include <string_view>

namespace kelvarin {

// Conversions at the Win32 boundary (Windows only). The program's own texts
// are UTF-8, the stored names ANSI-code-page bytes.
std::wstring Widen(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
// The ANSI code page, with no best-fit substitutes: a character the code
// page lacks becomes '?' rather than a look-alike letter.
std::string AnsiOf(std::wstring_view wide);
std::string Utf8OfAnsi(std::string_view ansi);

// The system's text for an error code, without its line end.
std::string SystemMessage(unsigned long error);

}  // namespace kelvarin
