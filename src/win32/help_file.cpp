/*
 * Builds the path of the help file, checks that the file is there and that a program is registered
 * for .html, and then has the shell open it. OpenHelpFile shows no message itself: whichever step
 * fails ends the call with the warning text for the caller. MessageAbout words the shell errors
 * for which there is no sentence of its own here.
 */
#include "win32/help_file.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "platform/windows_text.h"
#include "win32/text.h"

namespace kelvarin::win32 {

namespace {

// The system's text for `error`, its "%1" standing for `path`.
std::wstring MessageAbout(DWORD error, const std::wstring& path) {
    // FORMAT_MESSAGE_ARGUMENT_ARRAY reads the inserts from this array, where "%1" takes the first
    // entry; the zeros fill the places of "%2" and later.
    const DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(path.c_str()), 0, 0, 0, 0, 0, 0, 0, 0};
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts)));
    std::wstring message(text != nullptr ? text : L"", n);
    if (text != nullptr) LocalFree(text);
    // The system's texts end in a full stop and a line break; OpenHelpFile adds its own full stop
    // after this text.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.' ||
                                message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? Widen(SystemMessage(error)) : message;
}

bool IsNoProgramFor(DWORD error) {
    return error == ERROR_NO_ASSOCIATION || error == SE_ERR_NOASSOC || error == SE_ERR_ASSOCINCOMPLETE;
}

}  // namespace

std::wstring OpenHelpFile(HWND owner, const std::string& directory) {
    std::wstring path = FromLayoutText(directory);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += kHelpFileName;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A directory of that name counts as missing too.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return L"Cannot find the help file " + path + L".";
    }
    const std::wstring noProgram =
        L"Cannot open the help file " + path + L": no program is registered to open .html files.";
    // Without a program for the file the shell may start nothing and say nothing.
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (FAILED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L".html", L"open", program, &size)) ||
        program[0] == L'\0') {
        return noProgram;
    }
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    // The shell shows no error box of its own, so the returned text is the one report of a
    // failure.
    run.fMask = SEE_MASK_FLAG_NO_UI;
    run.hwnd = owner;
    run.lpVerb = L"open";
    run.lpFile = path.c_str();
    run.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&run)) {
        const DWORD error = GetLastError();
        if (IsNoProgramFor(error)) return noProgram;
        return L"Cannot open the help file " + path + L": " + MessageAbout(error, path) + L".";
    }
    return {};
}

}  // namespace kelvarin::win32
