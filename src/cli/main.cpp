#include <exception>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/version.h"
#include "cli/help_text.h"
#include "platform/directory_queries.h"
#include "platform/process_setup.h"
#include "platform/program_files.h"

using namespace kelvarin;
using namespace kelvarin::cli;

namespace {

int Run(const Options& options, Console& console) {
    if (options.help) {
        console.out(HelpText(options.command));
        return kExitUnchanged;
    }
    if (options.version) {
        console.out(std::string("kelvarin-cli ") + kVersion + "\n");
        return kExitUnchanged;
    }

    // Times render with the system's settings, as in the window program.
    UseSystemLocale();
    ProgramState state;
    state.windowsDirectory = options.windowsDir.value_or(WindowsDirectory());
    state.systemDirectory = options.systemDir.value_or(SystemDirectory());
    state.programDirectory = options.dataDir ? *options.dataDir : LocateProgramFiles().dataDirectory;
    if (options.baseline) state.baselineFile = *options.baseline;
    state.choice = options.system ? DirectoryChoice::System : DirectoryChoice::Windows;

    try {
        switch (options.command) {
            case Command::Init:
                return RunInit(options, std::move(state), console);
            case Command::Scan:
                return RunScan(options, std::move(state), console);
            case Command::List:
                return RunList(options, std::move(state), console);
            case Command::Info:
                return RunInfo(options, std::move(state), console);
            case Command::Accept:
                return RunAccept(options, std::move(state), console);
            case Command::Undo:
                return RunUndo(options, std::move(state), console);
            case Command::History:
                return RunHistory(options, std::move(state), console);
            case Command::None:
                break;
        }
    } catch (const std::exception& e) {
        console.error(e.what());
    }
    return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
    GrowHeapsInLargeSteps();
    KeepThreadStacksSmall();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) args.push_back(a.c_str());
    args.push_back(nullptr);
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(arguments.size()), args.data());
    // Before anything opens a file: see Console.
    Console console(parsed.options.quiet);
    if (parsed.options.journal) console.useJournalPrefixes();
    if (!parsed.error.empty()) {
        console.error(parsed.error + "; try 'kelvarin-cli --help'");
        return console.finish(kExitError);
    }
    return console.finish(Run(parsed.options, console));
}
