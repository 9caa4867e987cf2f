#include <malloc.h>

#include "platform/process_setup.h"

namespace kelvarin {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void UseBinaryStandardStreams() {}

void GrowHeapsInLargeSteps() {
#ifdef M_TOP_PAD
    // A new thread's heap starts with this much room, and the main heap
    // grows by as much beyond what is asked.
    mallopt(M_TOP_PAD, 4 << 20);
#endif
}

}  // namespace kelvarin
