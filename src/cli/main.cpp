#include <clocale>
#include <cstdio>
#include <exception>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "platform/directory_queries.h"
#include "platform/program_files.h"

using namespace kelvarin;
using namespace kelvarin::cli;

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        Tell(parsed.error);
        Tell("try 'kelvarin-cli --help'");
        return kExitError;
    }
    const Options& options = parsed.options;
    if (options.help) {
        WriteOut(UsageText());
        return kExitUnchanged;
    }
    if (options.version) {
        WriteOut("kelvarin-cli 1.0\n");
        return kExitUnchanged;
    }

    // Times render with the system's settings, as in the window program.
    std::setlocale(LC_ALL, "");
    ProgramState state;
    state.windowsDirectory = options.windowsDir.value_or(WindowsDirectory());
    state.systemDirectory = options.systemDir.value_or(SystemDirectory());
    state.programDirectory = options.dataDir ? *options.dataDir : DefaultDataDirectory();
    state.choice = options.system ? DirectoryChoice::System : DirectoryChoice::Windows;

    try {
        switch (options.command) {
            case Command::Scan:
                return RunScan(options, std::move(state));
            case Command::List:
                return RunList(options, std::move(state));
            case Command::Info:
                return RunInfo(options, std::move(state));
            case Command::None:
                break;
        }
    } catch (const std::exception& e) {
        Tell(e.what());
    }
    return kExitError;
}
