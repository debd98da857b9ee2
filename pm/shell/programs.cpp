// Starting, reaping and ending the programs of pmshell's desktop.
#include "shell/programs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

#include "core/process_info.h"
#include "core/quoted.h"
#include "core/session.h"
#include "dos/sharedmem.h"
#include "wm/layer_tools.h"

namespace pm::shell {

namespace {

std::mutex g_startedMutex;
std::vector<pid_t> g_started;  // the programs pmshell started

std::vector<pid_t> Started() {
    std::lock_guard<std::mutex> guard(g_startedMutex);
    return g_started;
}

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
void SignalPrograms(int sig) {
    for (int pid : JoinedProcesses())
        if (pid != CurrentPid()) kill(pid, sig);
    for (pid_t pid : Started()) kill(pid, sig);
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
    if (pid < 0) {
        std::fprintf(stderr, "pmshell: cannot start %s: %s\n", Quoted(cmd).c_str(),
                     std::strerror(errno));
    } else {
        std::lock_guard<std::mutex> guard(g_startedMutex);
        g_started.push_back(pid);
    }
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

void EndPrograms() {
    SignalPrograms(SIGTERM);
    ReapUntilAlone(200);
    SignalPrograms(SIGKILL);
    ReapUntilAlone(100);
}

void ForceEnd(const char *why) {
    std::fprintf(stderr, "pmshell: %s; ending the session at once\n", why);
    SignalPrograms(SIGKILL);
    RemoveSessionObjects();
    _exit(1);
}

}  // namespace pm::shell
