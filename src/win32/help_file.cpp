/*
 * Joins the directory and the help file's name, checks that a file is there and hands it to the
 * shell, with each failure turned into text for the caller.
 */
#include "win32/help_file.h"

#include <shellapi.h>

#include "platform/windows_text.h"
#include "win32/text.h"

namespace kelvarin::win32 {

std::wstring OpenHelpFile(HWND owner, const std::string& directory) {
    std::wstring path = FromLayoutText(directory);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += kHelpFileName;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return L"Cannot find the help file " + path + L".";
    }
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success by a value above 32; the handle it returns is only a number.
    if (result <= 32) {
        return L"Cannot open the help file " + path + L": " + Widen(SystemMessage(GetLastError()));
    }
    return {};
}

}  // namespace kelvarin::win32
