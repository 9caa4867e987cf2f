#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/standard_streams.h"

namespace kelvarin::cli {

namespace {

bool IsClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void PrepareStandardStreams(bool& outMissing, bool& errMissing) {
    outMissing = IsClosed(1);
    errMissing = IsClosed(2);
    // A standard descriptor closed by the caller (`>&-`) would otherwise be
    // taken by the next file opened, the baseline, and the records written
    // into it: hold the place with /dev/null.
    for (int fd = 0; fd <= 2; ++fd) {
        if (IsClosed(fd)) open("/dev/null", O_RDWR);
    }
}

long WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

bool CloseStream(int fd) { return ::close(fd) == 0; }

}  // namespace kelvarin::cli
