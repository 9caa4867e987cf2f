#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/version.h"
#include "cli/help_text.h"
#include "cli/standard_streams.h"
#include "platform/directory_queries.h"
#include "platform/process_setup.h"
#include "platform/program_files.h"

using namespace kelvarin;
using namespace kelvarin::cli;

namespace {

// As the console writes it, whole, for where nothing may allocate: with the
// error's priority in journal mode, else without it.
constexpr std::string_view kJournalOutOfMemoryLine =
    "<3>kelvarin-cli: there was not enough memory to finish; nothing was compared or saved\n";
constexpr std::string_view kOutOfMemoryLine = kJournalOutOfMemoryLine.substr(3);
constexpr std::string_view kOutOfMemory = kOutOfMemoryLine.substr(14, kOutOfMemoryLine.size() - 15);
// Set once, before the command runs.
std::atomic<bool> journalLines{false};

// Memory can run out where nothing may throw (a thread's start, a noexcept
// step): the run still ends with the message and exit status 2 instead of
// an abort. Anything else that ends up here is a bug and aborts loudly.
[[noreturn]] void Terminate() {
    try {
        if (const std::exception_ptr failure = std::current_exception()) std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // Several threads may run out at once: one says so and ends the run.
        static std::atomic_flag said = ATOMIC_FLAG_INIT;
        if (!said.test_and_set()) {
            WriteUnbuffered(2, journalLines.load() ? kJournalOutOfMemoryLine : kOutOfMemoryLine);
            std::_Exit(kExitError);
        }
        for (;;) std::this_thread::yield();
    } catch (...) {
    }
    std::abort();
}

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
    if (options.dataDir) {
        state.programDirectory = *options.dataDir;
    } else {
        const ProgramFiles files = LocateProgramFiles();
        if (!files.problem.empty()) {
            console.error(files.problem);
            return kExitError;
        }
        state.programDirectory = files.dataDirectory;
    }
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
    } catch (const std::bad_alloc&) {
        console.error(kOutOfMemory);
    } catch (const std::exception& e) {
        console.error(e.what());
    }
    return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
    std::set_terminate(Terminate);
    GrowHeapsInLargeSteps();
    KeepThreadStacksSmall();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) args.push_back(a.c_str());
    args.push_back(nullptr);
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(arguments.size()), args.data());
    // Before anything opens a file: see Console.
    Console console(parsed.options.quiet);
    if (parsed.options.journal) {
        console.useJournalPrefixes();
        journalLines.store(true);
    }
    if (!parsed.error.empty()) {
        console.error(parsed.error + "; try 'kelvarin-cli --help'");
        return console.finish(kExitError);
    }
    return console.finish(Run(parsed.options, console));
}
