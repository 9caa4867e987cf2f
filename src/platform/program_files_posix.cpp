/*
 * Takes the state directory from the environment; getenv's null for an unset variable is passed
 * straight on.
 */
#include <cstdlib>

#include "platform/program_files.h"

namespace kelvarin {

const char* const kNoStateDirectoryReason = "neither XDG_STATE_HOME nor HOME names an absolute path";

std::string ThisUserStateDirectory() {
    return UserStateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace kelvarin
