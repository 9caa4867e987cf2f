#pragma once

#include <string>

#include "cli/cli_options.h"
#include "common/program_state.h"

namespace kelvarin::cli {

// "the Windows directory /etc", for messages.
std::string DirectoryPhrase(const ProgramState& state);

// The command that makes the baseline of the current choice.
std::string InitCommand(const Options& options);

// The command that makes the present directory's listing the baseline of the
// current choice, over one saved for another directory.
std::string RebindCommand(const Options& options);

// The message for a command that needs a baseline that is not there.
std::string NoBaselineMessage(const Options& options, const ProgramState& state);

}  // namespace kelvarin::cli
