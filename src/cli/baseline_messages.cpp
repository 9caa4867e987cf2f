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

std::string RebindCommand(const Options& options) {
    std::string command = "kelvarin-cli scan";
    if (options.system) command += " --system";
    if (options.system ? options.systemDir.has_value() : options.windowsDir.has_value()) {
        command += options.system ? " --system-dir " : " --windows-dir ";
        command += options.system ? *options.systemDir : *options.windowsDir;
    }
    if (options.dataDir) command += " --data-dir " + *options.dataDir;
    return command + " --save --rebind";
}

std::string NoBaselineMessage(const Options& options, const ProgramState& state) {
    return "there is no baseline " + state.BaselinePath() + " for " + DirectoryPhrase(state) + "; run '" +
           InitCommand(options) + "' to make it";
}

}  // namespace kelvarin::cli
