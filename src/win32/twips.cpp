/*
 * Finds a window's dots per inch from the per-window call, else from the screen's device context,
 * else as 96.
 */
#include "win32/twips.h"

namespace kelvarin::win32 {

Dpi DpiOf(HWND window) {
    // Looked up at run time: Windows before 10 has no GetDpiForWindow.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up on the first call and kept, a null result included, which sends later calls to the
    // screen fallback.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (window != nullptr && dpiForWindow != nullptr) {
        const int dpi = static_cast<int>(dpiForWindow(window));
        if (dpi > 0) return {dpi, dpi};
    }
    Dpi dpi;
    if (HDC screen = GetDC(nullptr)) {
        dpi.x = GetDeviceCaps(screen, LOGPIXELSX);
        dpi.y = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    if (dpi.x <= 0) dpi.x = 96;
    if (dpi.y <= 0) dpi.y = 96;
    return dpi;
}

}  // namespace kelvarin::win32
