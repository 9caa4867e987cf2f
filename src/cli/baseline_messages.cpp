#include "cli/baseline_messages.h"

namespace kelvarin::cli {

std::string DirectoryPhrase(const ProgramState& state) {
    return std::string(state.choice == DirectoryChoice::Windows ? "the Windows directory " : "the System directory ") +
           state.WatchedPath();
}

std::string InitCommand(const Options& options) {
    std::string command = options.system ? "kelvarin-cli init --system" : "kelvarin-cli init";
    if (options.baseline) command += " --baseline " + *options.baseline;
    return command;
}

std::string NoBaselineMessage(const Options& options, const ProgramState& state) {
    return "there is no baseline " + state.BaselinePath() + " for " + DirectoryPhrase(state) + "; run '" +
           InitCommand(options) + "' to make it";
}

}  // namespace kelvarin::cli
