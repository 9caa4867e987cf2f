#pragma once

#include <cstddef>

namespace kelvarin::cli {

// The descriptor calls behind the tool's console, one implementation per
// platform.

// Readies the standard streams for the tool's bytes; a stream the caller did
// not give us (closed, or no handle) is reported as missing.
void PrepareStandardStreams(bool& outMissing, bool& errMissing);
// One write of at most `size` bytes: the bytes written, or -1 with errno set
// (EINTR: try again).
long WriteSome(int fd, const char* data, std::size_t size);
bool CloseStream(int fd);

}  // namespace kelvarin::cli
