// windows.h first: the other Win32 headers build on it.
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <clocale>
#include <cstdio>

#include "platform/process_setup.h"
#include "platform/windows_text.h"

namespace kelvarin {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

void UseSystemLocale() { std::setlocale(LC_ALL, ""); }

// The process heap serves every thread and grows as it needs to.
void GrowHeapsInLargeSteps() {}

// A thread's stack is reserved, not committed, and freed with the thread.
void KeepThreadStacksSmall() {}

}  // namespace kelvarin
