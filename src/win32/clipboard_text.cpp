/*
 * Offers one text to the clipboard in two formats, each in a global block of its own. GlobalCopy
 * makes a block and Put hands it over; the Unicode format alone decides whether the whole call
 * succeeded.
 */
#include "win32/clipboard_text.h"

#include <cstring>

#include "platform/windows_text.h"
#include "win32/text.h"

namespace kelvarin::win32 {

namespace {

// A movable global block holding `bytes` and a terminating zero of `unit` bytes.
HGLOBAL GlobalCopy(const void* bytes, std::size_t size, std::size_t unit) {
    // The extra unit holds the terminator: three wide characters take 6 + 2 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size + unit);
    if (block == nullptr) return nullptr;
    auto* target = static_cast<char*>(GlobalLock(block));
    std::memcpy(target, bytes, size);
    std::memset(target + size, 0, unit);
    GlobalUnlock(block);
    return block;
}

// Once SetClipboardData succeeds the system owns the block, so it is freed here only on failure.
bool Put(UINT format, HGLOBAL block) {
    if (block != nullptr && SetClipboardData(format, block) != nullptr) return true;
    if (block != nullptr) GlobalFree(block);
    return false;
}

}  // namespace

std::string PutOnClipboard(HWND owner, const std::string& text) {
    // Another program may hold the clipboard for a moment.
    bool opened = false;
    // Ten tries with 20 ms between them, about a fifth of a second in all.
    for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
        opened = OpenClipboard(owner) != FALSE;
        if (!opened) Sleep(20);
    }
    if (!opened) return "Cannot open the clipboard: " + SystemMessage(GetLastError());
    EmptyClipboard();
    const std::wstring wide = FromSystemText(text);
    const bool unicode = Put(CF_UNICODETEXT, GlobalCopy(wide.data(), wide.size() * sizeof(wchar_t), sizeof(wchar_t)));
    // Kept now, before the calls below can replace the last error.
    const DWORD error = unicode ? 0 : GetLastError();
    Put(CF_TEXT, GlobalCopy(text.data(), text.size(), 1));
    CloseClipboard();
    if (!unicode) return "Cannot put the text on the clipboard: " + SystemMessage(error);
    return {};
}

}  // namespace kelvarin::win32
