#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/standard_streams.h"

namespace kelvarin::cli {

namespace {

bool IsClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void PrepareStandardStreams(StreamPresence& out, StreamPresence& err) {
    // A POSIX process always starts with its descriptors from a caller: a
    // closed one was closed on purpose.
    out = IsClosed(1) ? StreamPresence::Missing : StreamPresence::Present;
    err = IsClosed(2) ? StreamPresence::Missing : StreamPresence::Present;
    // A standard descriptor closed by the caller (`>&-`) would otherwise be
    // taken by the next file opened, the baseline, and the records written
    // into it: hold the place with /dev/null.
    for (int fd = 0; fd <= 2; ++fd) {
        if (IsClosed(fd)) open("/dev/null", O_RDWR);
    }
}

long WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

bool CloseStream(int fd) { return ::close(fd) == 0; }

void WriteUnbuffered(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace kelvarin::cli
