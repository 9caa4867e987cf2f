/*
 * Supplies the directory options' part of the help with the Windows defaults, under the same
 * function name as the POSIX text, so a program links only one.
 */
#include "cli/help_text.h"

namespace kelvarin::cli {

std::string_view DirectoryOptionsHelp() {
    // A doubled backslash prints as one, so these lines come out shorter than they look here.
    return "  --windows-dir DIR  the Windows directory (default: the system's, as\n"
           "                     GetWindowsDirectory gives it, e.g. C:\\Windows)\n"
           "  --system-dir DIR   the System directory (default: the system's, as\n"
           "                     GetSystemDirectory gives it, e.g. C:\\Windows\\System32)\n"
           "  --data-dir DIR     where windows.bsl and system.bsl are kept, made when\n"
           "                     missing (default: the program's own directory)\n";
}

}  // namespace kelvarin::cli
