/*
 * Turns the core's 8-bit texts into UTF-16, each entry point choosing the code page for one shared
 * two-pass conversion.
 */
#include "win32/text.h"

#include <windows.h>

namespace kelvarin::win32 {

namespace {

std::wstring Decode(unsigned codePage, std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // Measures first; with an explicit size no terminator is counted.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring FromSystemText(std::string_view text) { return Decode(CP_ACP, text); }

std::wstring FromLayoutText(std::string_view text) { return Decode(CP_UTF8, text); }

std::wstring FromMessageText(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The strict flag yields 0 at a malformed sequence: a lone 0xE9 at the end goes to the ANSI
    // page.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0) > 0) {
        return Decode(CP_UTF8, text);
    }
    return Decode(CP_ACP, text);
}

}  // namespace kelvarin::win32
