#pragma once

#include <string>
#include <string_view>

namespace kelvarin::cli {

// The tool's two output streams, each through one buffer written with
// write(2) when it fills and once at the end. Every write is checked: a
// stream that cannot be written (a full disk, a closed descriptor) makes the
// run an error, which finish() reports. A stream the platform says is
// absent on purpose (a Windows scheduled task has no standard handles) is
// discarded instead. Messages have their control bytes escaped as records'
// names are, so a file name cannot reach the terminal as a control sequence
// or forge a line of a log.
class Console {
  public:
    explicit Console(bool quiet = false);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // For a systemd unit's journal: every stdout line (a record) starts with
    // <4> (warning), every error with <3> and every note with <5> (notice),
    // the syslog prefixes journald reads from a service's streams.
    void useJournalPrefixes() { journal_ = true; }

    // Records and documents for stdout.
    void out(std::string_view text);
    void out(char c) { out(std::string_view(&c, 1)); }
    // An error: "kelvarin-cli: " + message on stderr, even when quiet.
    void error(std::string_view message);
    // Anything else for stderr (summaries, notes); dropped when quiet.
    void note(std::string_view message);

    // Writes what stdout holds so far: true when every byte written to it
    // reached it. A save that follows a report asks first.
    bool flushOut();

    // Writes what is left and closes both streams. Returns `status`, or the
    // error status when a write or close failed (saying so on stderr while
    // stderr still works).
    int finish(int status);

  private:
    struct Stream {
        int fd;
        std::string buffer;
        int error = 0;         // errno of the first failed write
        bool discard = false;  // no stream to write to, and none expected
    };
    void append(Stream& stream, std::string_view text);
    static void drain(Stream& stream);
    void message(std::string_view prefix, std::string_view text);

    bool quiet_;
    bool journal_ = false;
    bool outAtLineStart_ = true;
    Stream out_{1, {}};
    Stream err_{2, {}};
};

}  // namespace kelvarin::cli
