/*
 * Supplies the directory options' part of the help with the POSIX defaults; the Windows text
 * defines the same function, so a program links only one of them.
 */
#include "cli/help_text.h"

namespace kelvarin::cli {

std::string_view DirectoryOptionsHelp() {
    return "  --windows-dir DIR  the Windows directory (default /etc)\n"
           "  --system-dir DIR   the System directory (default: the C library's directory)\n"
           "  --data-dir DIR     where windows.bsl and system.bsl are kept, made when\n"
           "                     missing (default: beside the program when it runs from\n"
           "                     its build tree; $XDG_STATE_HOME/kelvarin, or\n"
           "                     ~/.local/state/kelvarin, when it is installed)\n";
}

}  // namespace kelvarin::cli
