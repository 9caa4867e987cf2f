#include "platform/process_setup.h"

namespace kelvarin {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void UseBinaryStandardStreams() {}

}  // namespace kelvarin
