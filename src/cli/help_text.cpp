/*
 * Keeps the --help texts as compile-time strings and picks one by command. HelpText hands out a
 * subcommand's text as it stands; for Command::None it joins the overview from a head, the
 * platform's directory options and a tail. Run in main prints the result before it works out
 * directories or a baseline, so help needs neither. The texts repeat by hand what the command
 * files do (field order, exit status), and no constant ties the two together: a change of
 * behaviour there has to be written here as well.
 */
#include "cli/help_text.h"

#include <string>

namespace kelvarin::cli {

namespace {

// Each text is whole in itself: `kelvarin-cli scan --help` shows only the
// scan text.

constexpr std::string_view kOverviewHead =
    "Usage: kelvarin-cli COMMAND [OPTIONS]\n"
    "Compares a watched directory with its baseline, without a window.\n"
    "\n"
    "Commands:\n"
    "  init [--system]          make the baseline from the directory (once)\n"
    "  scan [--system] [--save] compare the directory with its baseline and print\n"
    "                           each change\n"
    "  list [--system]          print the stored baseline\n"
    "  info NAME [--system]     print the properties of a file of the directory\n"
    "  info --path FILE         print the properties of any file\n"
    "  accept [--system] NAME...  take the named files' changes into the baseline\n"
    "  undo [--system]          go back to the baseline the last save replaced\n"
    "  history [--system]       list the earlier baselines kept\n"
    "\n"
    "Options of every command:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --json             write one JSON document instead of lines (scan, list, info)\n"
    "  -z, --null         end every field in NUL, names unescaped (scan, list)\n"
    "  -q, --quiet        nothing on stderr but errors\n"
    "  --journal          start each line with its syslog priority for the journal:\n"
    "                     <4> records, <3> errors, <5> the summary\n";

// The overview is cut here so that the platform's directory options fall between --journal and
// --baseline, inside the list of options. Descriptions start after 21 characters in both halves ('
// --baseline FILE' is 17, then four blanks); the lines put between them need the same width to
// stay in column.
constexpr std::string_view kOverviewTail =
    "  --baseline FILE    this baseline file instead of the data directory's (all\n"
    "                     but info); --system still chooses the directory\n"
    "  -h, --help         show this help; 'kelvarin-cli COMMAND --help' for one command\n"
    "  -v, --version      show the version\n"
    "\n"
    "Every save keeps the baseline it replaces in history/ beside it (the last 10).\n"
    "\n"
    "Exit status: 0 nothing changed, 1 changes found (scan), 2 an error (the\n"
    "message is on stderr).\n";

// RunInit keeps the 'left alone' rule by testing the path before it makes anything, and its error
// message gives the same advice as this text. With --baseline the test is on the file named there,
// so a snapshot can be made while the everyday baseline exists.
constexpr std::string_view kInit =
    "Usage: kelvarin-cli init [--system] [--baseline FILE] [OPTIONS]\n"
    "Makes the baseline of the watched directory from the files it holds now.\n"
    "A baseline that exists already is left alone: keep a new state with\n"
    "'kelvarin-cli scan --save' instead.\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    make this baseline file instead (a snapshot kept apart\n"
    "                     from the everyday baseline)\n"
    "  -q, --quiet        nothing on stderr but errors\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 the baseline was made, 2 an error (it existed already, the\n"
    "directory cannot be read, or the baseline cannot be written).\n";

// The six fields stand in the order ChangeLineWriter::write appends them. An absent side still
// keeps its two places: a NEW file gives NEW, its name, two empty fields, its size and its time.
// The escapes are doubled for the C++ literal; with a single backslash before the t the help would
// print a real TAB.
constexpr std::string_view kScan =
    "Usage: kelvarin-cli scan [--system] [--baseline FILE] [--save [--rebind]]\n"
    "       [-z | --json] [OPTIONS]\n"
    "Compares the watched directory with its baseline and prints one record per\n"
    "change, six fields separated by a TAB (each ended by a NUL under -z):\n"
    "  STATUS NAME OLD_SIZE OLD_TIME NEW_SIZE NEW_TIME\n"
    "STATUS is CHANGED, MISSING or NEW; OLD_* are the remembered values (empty for\n"
    "NEW), NEW_* the present ones (empty for MISSING); times are local, as\n"
    "YYYY-MM-DDTHH:MM:SS. In NAME a backslash, TAB, newline and every other\n"
    "control byte are escaped (\\\\, \\t, \\n, \\xHH). The summary goes to stderr.\n"
    "A missing baseline is an error: 'kelvarin-cli init' makes it. So is a\n"
    "baseline saved for another directory: nothing is compared.\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    compare with this baseline file\n"
    "  --save             after the scan, keep the present state as the baseline\n"
    "                     (the baseline it replaces is kept in history/)\n"
    "  --rebind           with --save: compare and save even when the baseline was\n"
    "                     saved for another directory, making it this one's\n"
    "  -z, --null         end each of the six fields in NUL and leave names\n"
    "                     unescaped: a name may hold a TAB or a newline, never a NUL\n"
    "  --json             write one JSON document (see the README)\n"
    "  -q, --quiet        nothing on stderr but errors\n"
    "  --journal          <4> before each record, <3> before each error and <5>\n"
    "                     before the summary, as journald reads them from a unit\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "With --save the baseline is kept only once every record has been written.\n"
    "Exit status: 0 nothing changed, 1 changes found, 2 an error; an error wins\n"
    "over changes.\n";

// The fields are the name and the remembered half of a scan record, written by the same helpers.
// For a damaged baseline RunList prints the entries first and the errors after them, so exit
// status 2 does not mean that stdout is empty.
constexpr std::string_view kList =
    "Usage: kelvarin-cli list [--system] [--baseline FILE] [-z | --json] [OPTIONS]\n"
    "Prints the stored baseline, one record per entry, three fields separated by\n"
    "a TAB: NAME SIZE TIME, as the scan writes NAME, OLD_SIZE and OLD_TIME.\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    print this baseline file\n"
    "  -z, --null         end each of the three fields in NUL, names unescaped\n"
    "  --json             write one JSON document (see the README)\n"
    "  -q, --quiet        nothing on stderr but errors\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 the baseline was printed, 2 an error (no baseline, or a damaged\n"
    "one, whose whole entries are still printed).\n";

// RunInfo tries --path first and looks NAME up only without it. --baseline and --data-dir are not
// listed because RunInfo uses nothing of the state but the watched directory.
constexpr std::string_view kInfo =
    "Usage: kelvarin-cli info NAME [--system] [--json] [OPTIONS]\n"
    "       kelvarin-cli info --path FILE [--json] [OPTIONS]\n"
    "Prints the nine rows of the Properties window: path, time, size and the\n"
    "version-information strings of a file. NAME is looked up in the watched\n"
    "directory in any case, as the listing names it.\n"
    "\n"
    "Options:\n"
    "  --system           look NAME up in the System directory\n"
    "  --path FILE        any file, named by its path\n"
    "  --json             write one JSON object (see the README)\n"
    "  --windows-dir DIR, --system-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 the rows were printed, 2 an error (no such file).\n";

// One bad NAME stops the whole call: if a has changed and b has not, 'accept a b' stores neither,
// and a still shows as CHANGED in the next scan.
constexpr std::string_view kAccept =
    "Usage: kelvarin-cli accept [--system] [--baseline FILE] NAME... [OPTIONS]\n"
    "Takes the present state of the named files into the baseline and leaves\n"
    "every other entry as remembered: a CHANGED or NEW file's present size and\n"
    "time are stored, a MISSING file's entry is removed. NAME is compared in\n"
    "any case, as the scan names the file. The baseline replaced is kept in\n"
    "history/, as by every save.\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    accept into this baseline file\n"
    "  -q, --quiet        nothing on stderr but errors\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 the changes were accepted, 2 an error (a NAME that is unknown\n"
    "or unchanged; then nothing is written).\n";

// Two undos cancel out: with A newest in history/ and B as the baseline, the first brings A back
// and keeps B, and the second finds B newest and restores it. -q is not listed, as RunUndo writes
// nothing but errors to stderr anyway; its result goes to stdout.
constexpr std::string_view kUndo =
    "Usage: kelvarin-cli undo [--system] [--baseline FILE] [OPTIONS]\n"
    "Makes the newest baseline kept in history/ the baseline again, in one step,\n"
    "and prints its time and number of entries. The baseline it replaces is kept\n"
    "in turn, so a second undo goes back to it.\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    the history of this baseline file\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 a baseline was restored, 2 an error (none is kept).\n";

// An empty history is a success here but an error for undo: RunHistory then prints no line, or an
// empty generations array under --json. The limit of 10 is typed out both here and in the
// overview's tail, so the two have to change together.
constexpr std::string_view kHistory =
    "Usage: kelvarin-cli history [--system] [--baseline FILE] [--json] [OPTIONS]\n"
    "Lists the baselines kept in history/ (at most 10), newest first, one record\n"
    "per baseline, three fields separated by a TAB: TIME ENTRIES FILE. TIME is\n"
    "when that baseline was saved (local, YYYY-MM-DDTHH:MM:SS).\n"
    "\n"
    "Options:\n"
    "  --system           the System directory instead of the Windows directory\n"
    "  --baseline FILE    the history of this baseline file\n"
    "  --json             write one JSON document (see the README)\n"
    "  --windows-dir DIR, --system-dir DIR, --data-dir DIR  as for every command\n"
    "\n"
    "Exit status: 0 the list was printed (it may be empty), 2 an error.\n";

}  // namespace

// Returns a string by value because the overview is put together at run time, while the other
// texts are constants to copy. The switch has no default, so a compiler that checks enum switches
// can report a Command without a text; such a command would show the overview.
std::string HelpText(Command command) {
    switch (command) {
        case Command::Init:
            return std::string(kInit);
        case Command::Scan:
            return std::string(kScan);
        case Command::List:
            return std::string(kList);
        case Command::Info:
            return std::string(kInfo);
        case Command::Accept:
            return std::string(kAccept);
        case Command::Undo:
            return std::string(kUndo);
        case Command::History:
            return std::string(kHistory);
        case Command::None:
            break;
    }
    std::string overview(kOverviewHead);
    // This part has to end in a newline: nothing is put between the parts, and the tail starts
    // directly with its --baseline line.
    overview += DirectoryOptionsHelp();
    overview += kOverviewTail;
    return overview;
}

}  // namespace kelvarin::cli
