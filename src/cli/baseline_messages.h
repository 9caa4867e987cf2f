#pragma once

#include <string>

#include "cli/cli_options.h"
#include "common/program_state.h"

namespace kelvarin::cli {

// "the Windows directory /etc", for messages.
std::string DirectoryPhrase(const ProgramState& state);

// `kelvarin-cli <command>` with every option that decides which directory and
// which baseline it works on (--system, --windows-dir, --system-dir,
// --data-dir) as this run was given them, quoted for a shell where needed:
// a hint followed from a timer's log then works on the same files.
std::string CommandLike(const Options& options, const std::string& command);

// The command that makes the baseline of the current choice.
std::string InitCommand(const Options& options);

// The command that makes the present directory's listing the baseline of the
// current choice, over one saved for another directory.
std::string RebindCommand(const Options& options);

// The message for a command that needs a baseline that is not there.
std::string NoBaselineMessage(const Options& options, const ProgramState& state);

}  // namespace kelvarin::cli
