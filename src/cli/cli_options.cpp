/*
 * Turns argv into an options structure and an error text, guided by two tables that tie each
 * option's spelling to the member it sets. Parsing stops at the first error. Only a line without
 * one is then checked for options that do not suit the command or each other. Help and version
 * skip that check, so they work without a command.
 */
#include "cli/cli_options.h"

#include <string_view>

#include "platform/directory_queries.h"

namespace kelvarin::cli {

namespace {

struct Flag {
    std::string_view name;
    char shortName;  // 0: none
    // A pointer to member keeps the table constant while one loop sets the field in whichever
    // Options object is being filled.
    bool Options::*member;
};

constexpr Flag kFlags[] = {
    {"--system", 0, &Options::system},
    {"--save", 0, &Options::save},
    {"--rebind", 0, &Options::rebind},
    {"--json", 0, &Options::json},
    {"--quiet", 'q', &Options::quiet},
    {"--null", 'z', &Options::nulTerminated},
    {"--journal", 0, &Options::journal},
    {"--help", 'h', &Options::help},
    {"--version", 'v', &Options::version},
};

struct Valued {
    std::string_view name;
    std::optional<std::string> Options::*member;
    // Chooses the wording of the missing-value error and whether trailing slashes are dropped from
    // the value.
    bool directory;
};

constexpr Valued kValued[] = {
    {"--windows-dir", &Options::windowsDir, true},
    {"--system-dir", &Options::systemDir, true},
    {"--data-dir", &Options::dataDir, true},
    {"--path", &Options::path, false},
    {"--baseline", &Options::baseline, false},
};

// Returns the first broken rule, or an empty string when the combination is accepted. Order
// matters: the --rebind test looks only at --save, because the test before it has already tied
// --save to scan.
std::string CheckCombination(const Options& o) {
    if (o.command == Command::None) return "no command was given (init, scan, list, info, accept, undo or history)";
    if (o.save && o.command != Command::Scan) return "--save belongs to scan";
    if (o.rebind && !o.save) return "--rebind belongs to scan --save";
    if (o.nulTerminated && o.command != Command::Scan && o.command != Command::List) {
        return "-z belongs to scan and list";
    }
    if (o.json && (o.command == Command::Init || o.command == Command::Accept || o.command == Command::Undo)) {
        return "--json belongs to scan, list, info and history";
    }
    if (o.baseline) {
        if (o.command == Command::Info) return "--baseline belongs to init, scan, list, accept, undo and history";
    }
    if (o.command == Command::Accept && o.names.empty()) return "accept needs the NAME of at least one changed file";
    if (o.nulTerminated && o.json) return "-z and --json cannot be used together";
    if (o.journal && (o.json || o.nulTerminated)) return "--journal writes lines, not -z or --json";
    if (o.command == Command::Info) {
        if (o.path && !o.name.empty()) return "info takes either NAME or --path FILE, not both";
        // An empty NAME counts as none, so info "" is refused just as info alone is.
        if (!o.path && o.name.empty()) return "info needs NAME or --path FILE";
        if (o.path && o.system) return "--system has no meaning with --path";
    } else if (o.path) {
        return "--path belongs to info";
    }
    return {};
}

std::optional<Command> CommandNamed(std::string_view word) {
    if (word == "init") return Command::Init;
    if (word == "scan") return Command::Scan;
    if (word == "list") return Command::List;
    if (word == "info") return Command::Info;
    if (word == "accept") return Command::Accept;
    if (word == "undo") return Command::Undo;
    if (word == "history") return Command::History;
    return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    int positionals = 0;
    // Takes a word that is not an option and returns an error text, empty when the word was
    // accepted. The first word must name the command, and the command decides what later ones
    // mean: "info a b" takes a as the name and refuses b, while "accept a b" collects both.
    auto positional = [&](std::string_view arg) -> std::string {
        ++positionals;
        if (positionals == 1) {
            const std::optional<Command> command = CommandNamed(arg);
            if (!command) return "unknown command '" + std::string(arg) + "'";
            o.command = *command;
            return {};
        }
        if (positionals == 2 && o.command == Command::Info) {
            o.name = arg;
            return {};
        }
        if (o.command == Command::Accept) {
            o.names.emplace_back(arg);
            return {};
        }
        return "unexpected argument '" + std::string(arg) + "'";
    };

    bool optionsEnded = false;
    for (int i = 1; i < argc && parsed.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        // An empty argument and a lone "-" are too short to be options and count as positionals.
        // The length test also keeps the reads of arg[0] and arg[1] within bounds.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.error = positional(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg[1] != '-') {
            // One or more short flags: -q, -z, -qz.
            for (const char c : arg.substr(1)) {
                bool known = false;
                for (const Flag& flag : kFlags) {
                    // Entries without a short name hold 0, which matches no letter here, because
                    // an argument's text ends before its NUL.
                    if (flag.shortName != c) continue;
                    known = true;
                    o.*flag.member = true;
                }
                if (!known) {
                    // The message quotes the whole group. Flags before the unknown letter are
                    // already set, but the error ends the parse.
                    parsed.error = "unknown option '" + std::string(arg) + "'";
                    break;
                }
            }
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Splits at the first '=' only, so --baseline=a=b has the value a=b. Without an '=', the
        // length is npos and the name is the whole argument.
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
                // Takes the next argument even if it begins with a dash; the increment keeps the
                // outer loop from reading it a second time.
                value = argv[++i];
            }
            // Reached by --path=, by an empty next argument and by an option that ends the line.
            if (value.empty()) {
                parsed.error = std::string(name) + (option.directory ? " needs a directory" : " needs a file");
                break;
            }
            // Assigning replaces an earlier value, so the last of several repeated options counts.
            o.*option.member = option.directory ? WithoutTrailingSlash(value) : value;
        }
        if (!known) parsed.error = "unknown option '" + std::string(arg) + "'";
    }
    if (parsed.error.empty() && !o.help && !o.version) parsed.error = CheckCombination(o);
    return parsed;
}

}  // namespace kelvarin::cli
