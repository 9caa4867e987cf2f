#include "cli/cli_options.h"

#include <string_view>

#include "platform/directory_queries.h"

namespace kelvarin::cli {

namespace {

struct Flag {
    std::string_view name;
    bool Options::*member;
};

constexpr Flag kFlags[] = {
    {"--system", &Options::system}, {"--save", &Options::save},       {"--json", &Options::json},
    {"--help", &Options::help},     {"--version", &Options::version},
};

struct Valued {
    std::string_view name;
    std::optional<std::string> Options::*member;
    bool directory;
};

constexpr Valued kValued[] = {
    {"--windows-dir", &Options::windowsDir, true},
    {"--system-dir", &Options::systemDir, true},
    {"--data-dir", &Options::dataDir, true},
    {"--path", &Options::path, false},
};

std::string CheckCombination(const Options& o) {
    if (o.command == Command::None) return "no command given (scan, list or info)";
    if (o.save && o.command != Command::Scan) return "--save belongs to scan";
    if (o.command == Command::Info) {
        if (o.path && !o.name.empty()) return "info takes either NAME or --path FILE, not both";
        if (!o.path && o.name.empty()) return "info needs NAME or --path FILE";
        if (o.path && o.system) return "--system has no meaning with --path";
    } else if (o.path) {
        return "--path belongs to info";
    }
    return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    int positionals = 0;
    auto positional = [&](std::string_view arg) -> std::string {
        ++positionals;
        if (positionals == 1) {
            if (arg == "scan") o.command = Command::Scan;
            else if (arg == "list") o.command = Command::List;
            else if (arg == "info") o.command = Command::Info;
            else return "unknown command '" + std::string(arg) + "'";
            return {};
        }
        if (positionals == 2 && o.command == Command::Info) {
            o.name = arg;
            return {};
        }
        return "unexpected argument '" + std::string(arg) + "'";
    };

    bool optionsEnded = false;
    for (int i = 1; i < argc && parsed.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.error = positional(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "-v") {
            (arg == "-h" ? o.help : o.version) = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const std::optional<std::string_view> inlineValue =
            equals == std::string_view::npos ? std::nullopt : std::optional(arg.substr(equals + 1));

        bool known = false;
        for (const Flag& flag : kFlags) {
            if (name != flag.name) continue;
            known = true;
            if (inlineValue) parsed.error = std::string(name) + " takes no value";
            else o.*flag.member = true;
        }
        for (const Valued& option : kValued) {
            if (name != option.name) continue;
            known = true;
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            if (value.empty()) {
                parsed.error = std::string(name) + (option.directory ? " needs a directory" : " needs a file");
                break;
            }
            o.*option.member = option.directory ? WithoutTrailingSlash(value) : value;
        }
        if (!known) parsed.error = "unknown option '" + std::string(arg) + "'";
    }
    if (parsed.error.empty() && !o.help && !o.version) parsed.error = CheckCombination(o);
    return parsed;
}

const char* UsageText() {
    return "Usage: kelvarin-cli COMMAND [OPTIONS]\n"
           "Compares a watched directory with its baseline, without a window.\n"
           "\n"
           "Commands:\n"
           "  scan [--system] [--save]  compare the directory with its baseline and print\n"
           "                            each change; the first run creates the baseline\n"
           "  list [--system]           print the stored baseline\n"
           "  info NAME [--system]      print the properties of a file of the directory\n"
           "  info --path FILE          print the properties of any file\n"
           "\n"
           "Options:\n"
           "  --system           the System directory instead of the Windows directory\n"
           "  --save             after the scan, keep the present state as the baseline\n"
           "  --json             write one JSON document instead of lines\n"
           "  --windows-dir DIR  the Windows directory (default /etc)\n"
           "  --system-dir DIR   the System directory (default: the C library's directory)\n"
           "  --data-dir DIR     where windows.bsl and system.bsl are kept (default: beside\n"
           "                     the program when it runs from its build tree;\n"
           "                     $XDG_STATE_HOME/kelvarin, or ~/.local/state/kelvarin,\n"
           "                     when it is installed)\n"
           "  -h, --help         show this help\n"
           "  -v, --version      show the version\n"
           "\n"
           "Exit status: 0 nothing changed (or the baseline was created), 1 changes found,\n"
           "2 an error (the message is on stderr).\n";
}

}  // namespace kelvarin::cli
