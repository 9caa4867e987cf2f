#pragma once

#include <string_view>

#include "cli/cli_options.h"

namespace kelvarin::cli {

// The --help text of a subcommand; Command::None gives the overview.
std::string_view HelpText(Command command);

}  // namespace kelvarin::cli
