#pragma once

#include <windows.h>

#include <string>

namespace kelvarin::win32 {

inline constexpr wchar_t kHelpFileName[] = L"kelvarin.html";

// Opens kelvarin.html of `directory` (UTF-8) with the user's program for it.
// Empty on success, else the warning to show, naming the path.
std::wstring OpenHelpFile(HWND owner, const std::string& directory);

}  // namespace kelvarin::win32
