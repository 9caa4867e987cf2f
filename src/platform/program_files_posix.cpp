#include <cstdlib>

#include "platform/program_files.h"

namespace kelvarin {

std::string ThisUserStateDirectory() {
    return UserStateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace kelvarin
