#pragma once

#include <string>
#include <vector>

namespace kelvarin::testsupport {

struct ProcessResult {
    int status = -1;  // exit status; -1 when the child did not exit normally
    std::string out;
    std::string err;
};

struct ProcessLimits {
    // Largest file the child may write (RLIMIT_FSIZE); 0 for no limit. Makes a
    // save fail even for root, who ignores permission bits.
    long fileSizeLimit = 0;
};

// Runs the command-line tool with `args`, capturing stdout and stderr.
ProcessResult RunCli(const std::vector<std::string>& args, ProcessLimits limits = {});

// stdout split into lines ("\n" removed).
std::vector<std::string> Lines(const std::string& text);

}  // namespace kelvarin::testsupport
