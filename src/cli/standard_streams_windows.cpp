#include <io.h>

#include <algorithm>

#include "cli/standard_streams.h"
#include "platform/process_setup.h"

namespace kelvarin::cli {

namespace {

// A process started with no console and no standard handles (a scheduled
// task, a service, a window program's child) has its descriptors unopened
// (-1) or marked as belonging to no console (-2): nobody is there to read.
StreamPresence Presence(int fd) { return _get_osfhandle(fd) < 0 ? StreamPresence::Absent : StreamPresence::Present; }

}  // namespace

void PrepareStandardStreams(StreamPresence& out, StreamPresence& err) {
    // The bytes go out as they are: no LF to CR LF translation, and a
    // console shows them as UTF-8.
    UseBinaryStandardStreams();
    out = Presence(1);
    err = Presence(2);
}

long WriteSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

bool CloseStream(int fd) { return _close(fd) == 0; }

void WriteUnbuffered(int fd, std::string_view text) {
    if (_get_osfhandle(fd) < 0) return;
    while (!text.empty()) {
        const long n = WriteSome(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace kelvarin::cli
