// Running pmctl in the tests: a shell runs the command line (the tests write pmctl's
// arguments as a user types them), pipes take both output streams, and a pidfd tells when
// pmctl has ended even while a program it started still holds standard error open.
#include "tools/pmctl/tests/pmctl_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pmctltest {

namespace {

// Appends what can be read from `fd` now; at the end of the stream the descriptor is closed
// and set to -1.
void Drain(int &fd, std::string &to) {
    while (fd >= 0) {
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            to.append(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                close(fd);
                fd = -1;
            }
            return;
        }
    }
}

void CloseFd(int &fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

PmctlProcess::PmctlProcess(const pm::testing::Desktop &desk, const std::string &args) {
    // The program and the session go in as $0 and $1, so only `args` is shell text.
    const std::string program = pm::testing::Desktop::BinPath("pmctl");
    const std::string script = "exec \"$0\" --session \"$1\" " + args;
    std::vector<const char *> argv = {"/bin/sh",           "-c",   script.c_str(), program.c_str(),
                                      desk.name().c_str(), nullptr};
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        startError_ = std::string("pmctl: no pipe: ") + std::strerror(errno);
        return;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        startError_ = std::string("pmctl: no pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(argv[0], const_cast<char *const *>(argv.data()));
        _exit(127);
    }
    if (pid_ < 0) startError_ = std::string("pmctl: cannot fork: ") + std::strerror(errno);
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
}

PmctlProcess::~PmctlProcess() {
    Stop();
}

void PmctlProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    CloseFd(out_);
    CloseFd(err_);
}

PmctlRun PmctlProcess::Finish(int timeoutMs) {
    PmctlRun r;
    if (pid_ <= 0) {
        r.err = startError_;
        Stop();
        return r;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Without a pidfd (an old kernel) the end of pmctl is looked for every 2 ms.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    int status = 0;
    bool ended = false;
    for (;;) {
        Drain(out_, r.out);
        Drain(err_, r.err);
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended = true;
            break;
        }
        long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {pidfd, POLLIN, 0}};
        poll(fds, 3, static_cast<int>(pidfd >= 0 ? left : std::min(left, 2LL)));
    }
    CloseFd(pidfd);
    if (ended) {
        pid_ = -1;
        // What pmctl wrote before it ended is in the pipes.
        Drain(out_, r.out);
        Drain(err_, r.err);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        r.err += "pmctl: stopped after " + std::to_string(timeoutMs) + " ms\n";
    }
    Stop();
    return r;
}

PmctlRun Pmctl(const pm::testing::Desktop &desk, const std::string &args, int timeoutMs) {
    return PmctlProcess(desk, args).Finish(timeoutMs);
}

}  // namespace pmctltest
