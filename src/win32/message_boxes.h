#pragma once

#include <windows.h>

#include <string>

namespace kelvarin::win32 {

// Message boxes captioned with the program's title, over `owner`. Texts are
// in the system's character set, as the core holds them.
int ShowMessageBox(HWND owner, const std::string& text, UINT style);
// The same for a text already in UTF-16.
int ShowMessageBox(HWND owner, const std::wstring& text, UINT style);

}  // namespace kelvarin::win32
