#include <windows.h>

#include "common/text.h"
#include "platform/name_case.h"

namespace kelvarin {

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Maps each character of an ANSI name by the system's invariant case table
// (the one its case-insensitive file names follow). A character whose other
// case the code page cannot spell is kept, so the name keeps its length and
// never gains a '?'.
void MapCase(std::string& name, DWORD mapping) {
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (wideLength <= 0) return;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), wideLength);
    for (wchar_t& c : wide) {
        wchar_t mapped = c;
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, mapping, &c, 1, &mapped, 1, nullptr, nullptr, 0) != 1) continue;
        if (mapped == c) continue;
        BOOL lost = FALSE;
        char spelled[8];
        if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &mapped, 1, spelled, sizeof spelled, nullptr, &lost) >
                0 &&
            !lost) {
            c = mapped;
        }
    }
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return;
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, out.data(), length, nullptr, nullptr);
    name = std::move(out);
}

}  // namespace

void LowerNameInPlace(std::string& name) {
    if (IsAscii(name)) return LowerAsciiInPlace(name);
    MapCase(name, LCMAP_LOWERCASE);
}

void UpperNameInPlace(std::string& name) {
    if (IsAscii(name)) return UpperAsciiInPlace(name);
    MapCase(name, LCMAP_UPPERCASE);
}

std::string ToUpperName(std::string_view name) {
    std::string out(name);
    UpperNameInPlace(out);
    return out;
}

}  // namespace kelvarin
