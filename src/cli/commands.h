#pragma once

#include <string_view>

#include "cli/cli_options.h"
#include "common/program_state.h"

namespace kelvarin::cli {

// Exit statuses. An error wins over changes.
inline constexpr int kExitUnchanged = 0;
inline constexpr int kExitChanged = 1;
inline constexpr int kExitError = 2;

int RunScan(const Options& options, ProgramState state);
int RunList(const Options& options, ProgramState state);
int RunInfo(const Options& options, ProgramState state);

// Messages for the user go to stderr, so stdout stays clean for scripts.
void Tell(std::string_view message);
void WriteOut(std::string_view text);

}  // namespace kelvarin::cli
