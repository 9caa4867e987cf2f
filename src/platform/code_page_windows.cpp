/*
 * Converts code page text to UTF-8 by way of UTF-16: one call measures the result, a second fills
 * the buffer.
 */
#include <windows.h>

#include "platform/code_page.h"
#include "platform/windows_text.h"

namespace kelvarin {

std::optional<std::string> CodePageToUtf8(std::string_view text, unsigned codePage) {
    // MultiByteToWideChar fails on a zero length, so empty text is answered here, by whether the
    // code page is valid.
    if (text.empty()) return IsValidCodePage(codePage) ? std::optional<std::string>(std::string()) : std::nullopt;
    const int size = static_cast<int>(text.size());
    // Invalid bytes fail the conversion rather than becoming U+FFFD.
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n) != n) {
        return std::nullopt;
    }
    return Utf8Of(wide);
}

}  // namespace kelvarin
