#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvarin::cli {

enum class Command { None, Init, Scan, List, Info, Accept, Undo, History };

struct Options {
    Command command = Command::None;
    bool system = false;
    bool save = false;
    bool rebind = false;  // scan --save --rebind: the baseline becomes this directory's
    bool json = false;
    bool quiet = false;          // -q: stderr only for errors
    bool nulTerminated = false;  // -z: records end in NUL, names unescaped
    bool journal = false;        // syslog priority prefixes for journald
    bool help = false;
    bool version = false;
    // Overrides of the directory queries and of the program directory,
    // trailing slashes dropped.
    std::optional<std::string> windowsDir;
    std::optional<std::string> systemDir;
    std::optional<std::string> dataDir;
    // --baseline FILE: the baseline file itself, instead of the data
    // directory and the directory choice.
    std::optional<std::string> baseline;
    std::string name;                 // info NAME
    std::vector<std::string> names;   // accept NAME...
    std::optional<std::string> path;  // info --path FILE
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // non-empty: the command line is wrong (exit status 2)
};

// Reads the arguments by hand: `--name value` and `--name=value` both work,
// short flags may be grouped (-qz), options may come anywhere, and `--` ends
// the options so that a NAME may begin with a dash.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace kelvarin::cli
