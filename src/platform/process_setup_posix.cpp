#include <malloc.h>
#include <pthread.h>

#include <clocale>

#include "platform/process_setup.h"

namespace kelvarin {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void UseBinaryStandardStreams() {}

void UseSystemLocale() {
    // Each category is a file of its own to load: the others, which nothing
    // here reads, are left alone.
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_MESSAGES}) std::setlocale(category, "");
}

void GrowHeapsInLargeSteps() {
#ifdef M_TOP_PAD
    // A new thread's heap starts with this much room, and the main heap
    // grows by as much beyond what is asked.
    mallopt(M_TOP_PAD, 4 << 20);
#endif
}

void KeepThreadStacksSmall() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, std::size_t{2} << 20) == 0) pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

}  // namespace kelvarin
