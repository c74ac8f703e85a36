/*
 * Runs test code in a forked process and turns the way it ended into a ChildResult. The child
 * sends the body's text through a pipe; the parent reads that pipe to its end before it waits for
 * the exit status, so a report larger than the pipe can hold cannot leave both sides waiting on
 * each other. A failed change of user travels as an exit status instead, and a failed pipe or fork
 * gives a report with `exited` still false.
 */
#include "fake/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarnel::testing {

namespace {

// Told to the parent by exit status, apart from any report.
constexpr int kCouldNotDropRoot = 77;

bool becomeOrdinaryUser() {
    if (::geteuid() != 0) return true;
    // Groups and gid go first, because after setuid the process no longer has the right to change
    // them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0;
}

void writeAll(int fd, const std::string& text) {
    // A pipe may take only part of a long text, so each write goes on from the first byte not yet
    // taken.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

[[noreturn]] void runChild(const std::function<std::string()>& body, ChildUser user, unsigned int bound, int out) {
    ::alarm(bound);
    if (user == ChildUser::Ordinary && !becomeOrdinaryUser()) ::_exit(kCouldNotDropRoot);
    writeAll(out, body());
    ::close(out);
    // No destructors, no atexit handlers: they belong to the parent.
    ::_exit(0);
}

}  // namespace

ChildResult runInChild(const std::function<std::string()>& body, ChildUser user, unsigned int boundSeconds) {
    int channel[2];
    ChildResult result;
    if (::pipe(channel) != 0) {
        result.report = std::string("no pipe to the child: ") + std::strerror(errno);
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(body, user, boundSeconds, channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        result.report = std::string("no child: ") + std::strerror(errno);
        return result;
    }
    char buffer[4096];
    // End of file comes only once every copy of the writing end is closed, the parent's own
    // included.
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // The exit status means something only after a normal exit, hence the test of `exited` first.
    result.skipped = result.exited && WEXITSTATUS(status) == kCouldNotDropRoot;
    return result;
}

std::string describe(const ChildResult& result) {
    if (result.exited) return "the child exited";
    if (result.signal == SIGALRM) return "the child hung and was ended by its alarm";
    return std::string("the child was ended by ") + strsignal(result.signal);
}

}  // namespace quarnel::testing
