/*
 * Runs the command-line tool as a child process, collects its stdout and stderr through two pipes
 * until both close, and then reaps it for the exit status. Redirections, limits and the change of
 * user are applied in the child between fork and exec, so the test program itself keeps its own.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace kelvarin::testsupport {

namespace {

// In the child: points `fd` at the pipe's write end, /dev/full, or nothing.
bool Connect(int fd, Stream stream, int pipeEnd) {
    switch (stream) {
        case Stream::Captured:
            // dup2 leaves close-on-exec off on the copy, so it survives execv while the pipe's
            // original ends do not.
            return dup2(pipeEnd, fd) >= 0;
        case Stream::DevFull: {
            const int full = open("/dev/full", O_WRONLY);
            return full >= 0 && dup2(full, fd) >= 0;
        }
        case Stream::Closed:
            return close(fd) == 0 || errno == EBADF;
    }
    return false;
}

}  // namespace

ProcessResult RunCli(const std::vector<std::string>& args, ChildSetup setup) {
    std::vector<std::string> argvStrings{KELVARIN_CLI_BINARY};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers go into argvStrings, which must not change from here on.
    for (std::string& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Pipes, not files: a file-size limit on the child must not cut its output.
    int outPipe[2];
    int errPipe[2];
    // Without close-on-exec, a child started at the same time from another thread could hold a
    // write end open and delay end-of-file here.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!Connect(1, setup.out, outPipe[1]) || !Connect(2, setup.err, errPipe[1])) _exit(127);
        if (setup.fileSizeLimit > 0) {
            // Past the limit a write fails with EFBIG instead of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (setup.addressSpaceLimit > 0) {
            const rlimit limit{static_cast<rlim_t>(setup.addressSpaceLimit),
                               static_cast<rlim_t>(setup.addressSpaceLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (setup.withoutRoot && geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            // Groups go first: once the user id is dropped, the right to change them is gone.
            if (nobody == nullptr || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0) {
                _exit(126);
            }
        }
        execv(argv[0], argv.data());
        // _exit skips the parent's exit handlers and buffered output, which fork copied.
        _exit(127);
    }
    // While the parent held a write end, the reads below would never see end-of-file.
    close(outPipe[1]);
    close(errPipe[1]);

    ProcessResult result;
    // Both pipes are polled together, so a child that fills one is not left blocked while the
    // other is read.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int openPipes = 2;
    char buffer[65536];
    while (openPipes > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[k].fd);
                // poll skips a negative descriptor.
                fds[k].fd = -1;
                --openPipes;
            }
        }
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid) throw std::runtime_error("waitpid failed");
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return result;
}

// A final separator adds no empty item, but two in a row do: "a;;b;" split at ';' gives three
// items.
std::vector<std::string> Lines(const std::string& text, char end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(end, start);
        if (stop == std::string::npos) stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

}  // namespace kelvarin::testsupport
