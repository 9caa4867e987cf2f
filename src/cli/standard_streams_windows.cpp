#include <io.h>

#include <algorithm>

#include "cli/standard_streams.h"
#include "platform/process_setup.h"

namespace kelvarin::cli {

void PrepareStandardStreams(bool& outMissing, bool& errMissing) {
    // The bytes go out as they are: no LF to CR LF translation, and a
    // console shows them as UTF-8.
    UseBinaryStandardStreams();
    // A stream the caller did not give us has no handle.
    outMissing = _get_osfhandle(1) == -1;
    errMissing = _get_osfhandle(2) == -1;
}

long WriteSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

bool CloseStream(int fd) { return _close(fd) == 0; }

}  // namespace kelvarin::cli
