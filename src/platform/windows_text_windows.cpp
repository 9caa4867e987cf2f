/*
 * Converts between UTF-16 and 8-bit text by asking Windows for the needed length first and
 * converting in a second call. The public functions choose the code page and flags for two shared
 * helpers, and a conversion that fails gives an empty string.
 */
#include <windows.h>

#include "platform/windows_text.h"

namespace kelvarin {

namespace {

std::wstring WideOf(UINT codePage, std::string_view text) {
    // A length of 0 is an error to the Win32 call, so empty text is answered here.
    if (text.empty()) return {};
    // The explicit length means no terminating null is needed in the input or counted in the
    // result.
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string BytesOf(UINT codePage, DWORD flags, std::wstring_view text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            nullptr);
    }
    return out;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return WideOf(CP_UTF8, utf8); }
std::string Utf8Of(std::wstring_view wide) { return BytesOf(CP_UTF8, 0, wide); }
std::string AnsiOf(std::wstring_view wide) { return BytesOf(CP_ACP, WC_NO_BEST_FIT_CHARS, wide); }
std::string Utf8OfAnsi(std::string_view ansi) { return Utf8Of(WideOf(CP_ACP, ansi)); }

std::string SystemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a new buffer's address in `text`, hence the cast and
    // the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 alone, as there are no
    // arguments to fill them.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", n);
    if (text != nullptr) LocalFree(text);
    // Final full stops and blanks go too, so callers can put the text inside a sentence.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    if (message.empty()) return "error " + std::to_string(error);
    return Utf8Of(message);
}

}  // namespace kelvarin
