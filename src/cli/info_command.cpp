#include "cli/commands.h"

namespace kelvarin::cli {

int RunInfo(const Options&, ProgramState) {
    Tell("info is not available yet");
    return kExitError;
}

}  // namespace kelvarin::cli
