#pragma once

#include <string>
#include <vector>

namespace kelvarin::testsupport {

struct ProcessResult {
    int status = -1;  // exit status; -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// Where the child's stdout and stderr go: a pipe read back by default.
enum class Stream { Captured, DevFull, Closed };

struct ChildSetup {
    // Largest file the child may write (RLIMIT_FSIZE); 0 for no limit. Makes a
    // save fail even for root, who ignores permission bits.
    long fileSizeLimit = 0;
    Stream out = Stream::Captured;
    Stream err = Stream::Captured;
    // Largest address space of the child in bytes (RLIMIT_AS); 0 for no limit.
    long addressSpaceLimit = 0;
    // Run as the user "nobody" when started as root, so that permission bits
    // hold for the child.
    bool withoutRoot = false;
};

// Runs the command-line tool with `args`, capturing stdout and stderr.
ProcessResult RunCli(const std::vector<std::string>& args, ChildSetup setup = {});

// Text split at `end` (the separators removed).
std::vector<std::string> Lines(const std::string& text, char end = '\n');

}  // namespace kelvarin::testsupport
