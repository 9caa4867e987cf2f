#pragma once

#include "cli/cli_options.h"
#include "cli/console.h"
#include "common/program_state.h"

namespace kelvarin::cli {

// Exit statuses. An error wins over changes.
inline constexpr int kExitUnchanged = 0;
inline constexpr int kExitChanged = 1;
inline constexpr int kExitError = 2;

// Each command writes through `console` and returns its exit status; the
// caller finishes the console.
int RunInit(const Options& options, ProgramState state, Console& console);
int RunScan(const Options& options, ProgramState state, Console& console);
int RunList(const Options& options, ProgramState state, Console& console);
int RunInfo(const Options& options, ProgramState state, Console& console);
int RunAccept(const Options& options, ProgramState state, Console& console);
int RunUndo(const Options& options, ProgramState state, Console& console);
int RunHistory(const Options& options, ProgramState state, Console& console);

}  // namespace kelvarin::cli
