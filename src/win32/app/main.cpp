// kelvarin.exe: the window program for Windows, over the same core and the
// same window flows as the Qt windows.
#include <windows.h>

#include <string>
#include <vector>

#include "common/version.h"
#include "listing/session.h"
#include "platform/directory_queries.h"
#include "platform/display_settings.h"
#include "platform/program_files.h"
#include "platform/process_setup.h"
#include "win32/main_window.h"
#include "win32/message_boxes.h"
#include "win32/text.h"

namespace {

// Exit status for a command line that cannot be used.
constexpr int kUsageError = 2;

const std::wstring kUsage =
    L"Usage: kelvarin [--windows-dir DIR] [--system-dir DIR] [--data-dir DIR]\n\n"
    L"--windows-dir DIR\tWatch DIR as the Windows directory.\n"
    L"--system-dir DIR\tWatch DIR as the System directory.\n"
    L"--data-dir DIR\tKeep windows.bsl and system.bsl in DIR (default: the program's directory; "
    L"%LOCALAPPDATA%\\Kelvarin for a copy the installer put in place).";

// Reads "--name DIR" or "--name=DIR"; false (after a message) on a mistake,
// and on --help and --version, which are answered here.
bool ReadOptions(const std::vector<std::string>& arguments, kelvarin::ProgramState& state, int& status) {
    using kelvarin::win32::ShowMessageBox;
    // Starts at 1 because the first argument is the program's own name. Options are handled from
    // left to right, so a directory given twice keeps its last value, and --help answers only if
    // no mistake comes before it.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            ShowMessageBox(nullptr, kUsage, MB_OK | MB_ICONINFORMATION);
            status = 0;
            return false;
        }
        if (argument == "--version") {
            ShowMessageBox(nullptr, std::wstring(L"kelvarin " KELVARIN_VERSION), MB_OK | MB_ICONINFORMATION);
            status = 0;
            return false;
        }
        std::string value;
        bool hasValue = false;
        // Only the first equals sign splits, so "--data-dir=C:\a=b" yields the name "--data-dir"
        // and the value "C:\a=b". hasValue is kept apart from the text so that an empty value
        // after the sign does not make the next argument the value.
        if (const auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
            hasValue = true;
        }
        // Points at the field of the caller's state that the option replaces; null marks a name
        // that is not known. The name was cut at the equals sign above, so both spellings compare
        // alike.
        std::string* target = argument == "--windows-dir"  ? &state.windowsDirectory
                              : argument == "--system-dir" ? &state.systemDirectory
                              : argument == "--data-dir"   ? &state.programDirectory
                                                           : nullptr;
        if (target == nullptr) {
            ShowMessageBox(nullptr, L"Unknown option " + kelvarin::win32::FromLayoutText(argument) + L".\n\n" + kUsage,
                           MB_OK | MB_ICONWARNING);
            status = kUsageError;
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                ShowMessageBox(nullptr, L"The option " + kelvarin::win32::FromLayoutText(argument) + L" needs a value.",
                               MB_OK | MB_ICONWARNING);
                status = kUsageError;
                return false;
            }
            // Steps over the value as well, so the loop does not read it as an option. It is taken
            // as it stands, even when it begins with two dashes.
            value = arguments[++i];
        }
        *target = kelvarin::WithoutTrailingSlash(value);
    }
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    kelvarin::ProgramState state;
    state.windowsDirectory = kelvarin::WindowsDirectory();
    state.systemDirectory = kelvarin::SystemDirectory();
    state.programDirectory = kelvarin::LocateProgramFiles().dataDirectory;
    int status = 0;
    // The defaults are filled in first, so an option replaces just its own directory. A false
    // return ends the program before any session or window exists, with status 0 for --help and
    // --version and kUsageError for a mistake.
    if (!ReadOptions(kelvarin::ProgramArguments(__argc, __argv), state, status)) return status;

    kelvarin::Session session(std::move(state), kelvarin::SystemDisplayLocale());
    // The window is built on the session, so the session is declared first and is destroyed after
    // it.
    kelvarin::win32::Form1 form1(session);
    form1.startUp();
    return kelvarin::win32::LayoutWindow::RunMessageLoop();
}
