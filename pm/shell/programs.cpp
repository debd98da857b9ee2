// Starting, reaping and ending the programs of pmshell's desktop.
#include "shell/programs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "core/process_info.h"
#include "dos/sharedmem.h"
#include "wm/layer_tools.h"

namespace pm::shell {

namespace {

// Waits for pmshell's children that ended, so none stays a zombie.
void WaitForEndedChildren() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// Whether a process other than pmshell is still in the session.
bool OthersJoined() {
    for (int pid : JoinedProcesses())
        if (pid != CurrentPid()) return true;
    return false;
}

// Sends `sig` to every program of the session and every program pmshell started.
void SignalPrograms(const std::vector<pid_t> &started, int sig) {
    for (int pid : JoinedProcesses())
        if (pid != CurrentPid()) kill(pid, sig);
    for (pid_t pid : started) kill(pid, sig);
}

// Reaps until no other program is in the session, at most `rounds` times 10 ms.
void ReapUntilAlone(int rounds) {
    for (int n = 0; n < rounds; ++n) {
        ReapEndedProcesses();
        WaitForEndedChildren();
        if (!OthersJoined()) return;
        usleep(10000);
    }
}

}  // namespace

pid_t StartProgram(const std::string &cmd) {
    pid_t pid = fork();
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        std::fprintf(stderr, "pmshell: cannot start '%s': %s\n", cmd.c_str(), std::strerror(errno));
    return pid;
}

Reaper::Reaper()
    : thread_([this] {
          while (!stop_.load()) {
              ReapEndedProcesses();
              DosReapEndedProcesses();
              WaitForEndedChildren();
              usleep(10000);
          }
      }) {}

Reaper::~Reaper() {
    stop_.store(true);
    thread_.join();
}

void EndPrograms(const std::vector<pid_t> &started) {
    SignalPrograms(started, SIGTERM);
    ReapUntilAlone(200);
    SignalPrograms(started, SIGKILL);
    ReapUntilAlone(100);
}

}  // namespace pm::shell
