#include <cstdio>
#include <string>

#include "cli/commands.h"

namespace kelvarin::cli {

void Tell(std::string_view message) {
    std::string line = "kelvarin-cli: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteOut(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace kelvarin::cli
