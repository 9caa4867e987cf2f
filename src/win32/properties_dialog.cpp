/*
 * Reads the selected file's properties and fills the labels while the window is constructed, so
 * run() has just to place it and block until it closes.
 */
#include "win32/properties_dialog.h"

#include "layouts/properties_layout.h"
#include "listing/file_properties.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

namespace kelvarin::win32 {

Form4::Form4(Session& session, HWND owner) : LayoutWindow(layouts::kForm4, owner) {
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kPropertiesIconId))) {
        SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    LayoutWindow::SetBusy(true);
    const PropertyValues values = SelectedFileProperties(session.state(), session.locale());
    LayoutWindow::SetBusy(false);
    for (int i = 0; i < kPropertyCount; ++i) {
        // The value's index is also the label's index in the control array.
        std::wstring text = FromLayoutText(values[static_cast<std::size_t>(i)]);
        // The path in upper case: Windows names ignore case, so it names the same file.
        if (i == kPathValue && !text.empty()) {
            // Upper-casing maps one character to one, so the text can be changed in place; a zero
            // length would be an error.
            LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                          text.data(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        }
        SetWindowTextW(control("lblValue", i), text.c_str());
    }
}

void Form4::run() {
    centre();
    pointAt(control("Command1"));
    runModal();
}

}  // namespace kelvarin::win32
