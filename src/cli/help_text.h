#pragma once

#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace kelvarin::cli {

// The --help text of a subcommand; Command::None gives the overview.
std::string HelpText(Command command);

// The overview's lines of --windows-dir, --system-dir and --data-dir with
// this platform's defaults, one implementation per platform.
std::string_view DirectoryOptionsHelp();

}  // namespace kelvarin::cli
