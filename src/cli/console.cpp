/*
 * Buffers stdout and stderr separately and keeps the first error of each, which finish later turns
 * into the exit status. Text is appended to a buffer that drains once it reaches the threshold,
 * and flushing or finishing drains the rest. After an error, or on a discarded stream, further
 * text is dropped. Destruction writes nothing, so finish must come last.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "common/text.h"

namespace kelvarin::cli {

namespace {

// Large enough that a scan's records usually go out in one write, small
// enough that a listing of tens of thousands of entries is never held whole.
constexpr std::size_t kFlushAt = 64 * 1024;

}  // namespace

Console::Console(bool quiet) : quiet_(quiet) {
    StreamPresence out = StreamPresence::Present;
    StreamPresence err = StreamPresence::Present;
    PrepareStandardStreams(out, err);
    for (const auto& [stream, presence] : {std::pair{&out_, out}, std::pair{&err_, err}}) {
        // Set as if a write had failed, so finish reports the missing stream; an absent one is
        // discarded without an error.
        if (presence == StreamPresence::Missing) stream->error = EBADF;
        stream->discard = presence == StreamPresence::Absent;
    }
}

void Console::append(Stream& stream, std::string_view text) {
    if (stream.error != 0 || stream.discard) return;
    stream.buffer.append(text);
    if (stream.buffer.size() >= kFlushAt) drain(stream);
}

void Console::drain(Stream& stream) {
    std::size_t done = 0;
    while (stream.error == 0 && done < stream.buffer.size()) {
        const long n = WriteSome(stream.fd, stream.buffer.data() + done, stream.buffer.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A return of zero sets no errno, so EIO stands in for it; recording an error also
            // ends the loop, which could otherwise spin.
            stream.error = n < 0 ? errno : EIO;
        }
    }
    // The buffer is emptied after a failure too: the unwritten rest is lost, and the stream's
    // error is the record of that.
    stream.buffer.clear();
}

void Console::out(std::string_view text) {
    if (!journal_) {
        append(out_, text);
        return;
    }
    while (!text.empty()) {
        // The line-start flag outlives the call, so out("ab") followed by out("c\n") gives one
        // prefixed line, <4>abc.
        if (outAtLineStart_) append(out_, "<4>");
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        append(out_, text.substr(0, length));
        outAtLineStart_ = end != std::string_view::npos;
        text.remove_prefix(length);
    }
}

bool Console::flushOut() {
    drain(out_);
    return out_.error == 0;
}

void Console::message(std::string_view prefix, std::string_view text) {
    std::string line(journal_ ? prefix : std::string_view());
    line += "kelvarin-cli: ";
    AppendEscaped(line, text);
    line += '\n';
    append(err_, line);
}

void Console::error(std::string_view message) { this->message("<3>", message); }

void Console::note(std::string_view message) {
    if (!quiet_) this->message("<5>", message);
}

int Console::finish(int status) {
    drain(out_);
    if (out_.error == 0 && !out_.discard && !CloseStream(out_.fd) && errno != EINTR) out_.error = errno;
    // Stdout is settled before stderr is closed, because its failure is reported there.
    if (out_.error != 0) {
        message("<3>", std::string("the output could not be written: ") + std::strerror(out_.error));
        status = kExitError;
    }
    drain(err_);
    if (err_.error == 0 && !err_.discard && !CloseStream(err_.fd) && errno != EINTR) err_.error = errno;
    if (err_.error != 0) status = kExitError;
    return status;
}

}  // namespace kelvarin::cli
