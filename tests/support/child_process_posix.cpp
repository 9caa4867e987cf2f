/*
 * Forks, runs the body in the child and carries its text back through a pipe, which the parent
 * drains before it collects the exit status.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace kelvarin::testsupport {

std::string RunInChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "(no pipe)";
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return "(no fork)";
    }
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string text = body();
        std::size_t done = 0;
        // One write may take just part of the text, so the loop continues from where it stopped.
        while (done < text.size()) {
            const ssize_t n = write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // _exit: the child must not run the test framework's exit handlers.
        _exit(0);
    }
    // While the parent held this end open, its read would never reach end of file.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting before reading could deadlock on text larger than the pipe's buffer.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "(child died) " + text;
    return text;
}

}  // namespace kelvarin::testsupport
