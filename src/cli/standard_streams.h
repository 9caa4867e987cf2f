#pragma once

#include <cstddef>
#include <string_view>

namespace kelvarin::cli {

// The descriptor calls behind the tool's console, one implementation per
// platform.

enum class StreamPresence {
    Present,
    // The caller closed it (`>&-`): the output it asked for cannot be given,
    // an error.
    Missing,
    // The process was started with no console and no handles at all, as a
    // scheduled task is: nobody reads the output, which is discarded.
    Absent,
};

// Readies the standard streams for the tool's bytes and says whether each
// output stream is there.
void PrepareStandardStreams(StreamPresence& out, StreamPresence& err);
// One write of at most `size` bytes: the bytes written, or -1 with errno set
// (EINTR: try again).
long WriteSome(int fd, const char* data, std::size_t size);
bool CloseStream(int fd);
// All of `text` at once where nothing else may be done (the process is
// ending), errors ignored.
void WriteUnbuffered(int fd, std::string_view text);

}  // namespace kelvarin::cli
