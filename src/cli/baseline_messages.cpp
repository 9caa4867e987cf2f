/*
 * Builds the phrases and hints that messages give about a baseline, among them commands a user can
 * paste into a shell. Option values pass through one quoting helper, so a path with blanks stays
 * one argument, and an option that was not given is left out. The no-baseline message joins the
 * directory phrase to the init command, which is the general command builder run with "init".
 */
#include "cli/baseline_messages.h"

#include <string_view>

namespace kelvarin::cli {

namespace {

// A path as one shell word: single-quoted when it holds anything but plain
// characters.
std::string ShellWord(const std::string& text) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./,+=:@%";
    // Empty text falls through to the quoting and becomes '', since a bare empty word would vanish
    // from the command.
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void AppendOption(std::string& line, const char* name, const std::optional<std::string>& value) {
    if (!value) return;
    line += ' ';
    line += name;
    line += ' ';
    line += ShellWord(*value);
}

}  // namespace

std::string DirectoryPhrase(const ProgramState& state) {
    return std::string(state.choice == DirectoryChoice::Windows ? "the Windows directory " : "the System directory ") +
           state.WatchedPath();
}

std::string CommandLike(const Options& options, const std::string& command) {
    std::string line = "kelvarin-cli " + command;
    if (options.system) line += " --system";
    AppendOption(line, "--windows-dir", options.windowsDir);
    AppendOption(line, "--system-dir", options.systemDir);
    AppendOption(line, "--data-dir", options.dataDir);
    AppendOption(line, "--baseline", options.baseline);
    return line;
}

std::string InitCommand(const Options& options) { return CommandLike(options, "init"); }

std::string RebindCommand(const Options& options) {
    std::string command = "kelvarin-cli scan";
    if (options.system) command += " --system";
    // Only the chosen side's directory is repeated: --system-dir under --system, --windows-dir
    // otherwise.
    if (options.system ? options.systemDir.has_value() : options.windowsDir.has_value()) {
        command += options.system ? " --system-dir " : " --windows-dir ";
        command += ShellWord(options.system ? *options.systemDir : *options.windowsDir);
    }
    if (options.dataDir) command += " --data-dir " + ShellWord(*options.dataDir);
    return command + " --save --rebind";
}

std::string NoBaselineMessage(const Options& options, const ProgramState& state) {
    return "there is no baseline " + state.BaselinePath() + " for " + DirectoryPhrase(state) + "; run '" +
           InitCommand(options) + "' to make it";
}

}  // namespace kelvarin::cli
