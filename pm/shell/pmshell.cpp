// pmshell: the desktop process. It creates the session, owns the desktop and object
// windows, starts the programs given with --run, reaps processes that end without leaving
// the session and ends the session on request (pmctl shutdown, SIGTERM, SIGINT, SIGHUP).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#define INCL_WIN
#include <os2.h>

#include "dos/sharedmem.h"
#include "gpi/screen.h"
#include "shell/display/display.h"
#include "shell/input_window.h"
#include "wm/layer_tools.h"

namespace {

struct Options {
    std::string display = "auto";
    std::string session;
    std::vector<std::string> run;
    int cx = 1024, cy = 768;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: pmshell [--headless | --display sdl|headless|auto] [--session NAME] "
                 "[--size WxH] [--run \"CMD ARGS\"]...\n");
}

bool ParseArgs(int argc, char **argv, Options &o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string &out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.display = "headless";
        } else if (a == "--display") {
            if (!value(o.display) ||
                (o.display != "sdl" && o.display != "headless" && o.display != "auto"))
                return false;
        } else if (a == "--session") {
            if (!value(o.session)) return false;
        } else if (a == "--run") {
            if (!value(v)) return false;
            o.run.push_back(v);
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.cx, &o.cy) != 2 || o.cx < 64 ||
                o.cy < 64 || o.cx > 4096 || o.cy > 4096)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

sigset_t ShellSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGQUIT);
    return set;
}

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

// Ends the programs of the session: politely first, then for good.
void EndPrograms(const std::vector<pid_t> &started) {
    pid_t self = getpid();
    for (int pid : pm::JoinedProcesses())
        if (pid != self) kill(pid, SIGTERM);
    for (pid_t pid : started) kill(pid, SIGTERM);
    for (int n = 0; n < 200; ++n) {
        pm::ReapEndedProcesses();
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        bool others = false;
        for (int pid : pm::JoinedProcesses())
            if (pid != self) others = true;
        if (!others) break;
        usleep(10000);
    }
    for (int pid : pm::JoinedProcesses())
        if (pid != self) kill(pid, SIGKILL);
    for (pid_t pid : started) kill(pid, SIGKILL);
    for (int n = 0; n < 100; ++n) {
        pm::ReapEndedProcesses();
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (pm::JoinedProcesses().size() <= 1) break;
        usleep(10000);
    }
}

}  // namespace

int main(int argc, char **argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        Usage();
        return 2;
    }
    if (!opt.session.empty()) {
        if (!pm::IsValidSessionName(opt.session)) {
            std::fprintf(stderr, "pmshell: invalid session name '%s'\n", opt.session.c_str());
            return 2;
        }
        pm::SetSessionName(opt.session);
    }
    setenv("PM_SESSION", pm::SessionName().c_str(), 1);

    sigset_t sigs = ShellSignals();
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    std::string error;
    if (!pm::SessionCreate(error)) {
        std::fprintf(stderr, "pmshell: %s\n", error.c_str());
        return 1;
    }
    pm::CoreSessionInit(opt.cx, opt.cy);
    if (!pm::ScreenSessionInit(opt.cx, opt.cy)) {
        std::fprintf(stderr, "pmshell: cannot set the screen up\n");
        pm::SessionDetach(true);
        return 1;
    }
    HAB hab = WinInitialize(0);
    HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
    if (!hmq || !pm::CreateSystemWindows()) {
        std::fprintf(stderr, "pmshell: cannot set the desktop up\n");
        pm::SessionDetach(true);
        return 1;
    }
    if (!pm::shell::InputStart(hab, error)) {
        std::fprintf(stderr, "pmshell: %s\n", error.c_str());
        pm::SessionDetach(true);
        return 1;
    }
    pm::MarkSessionReady();

    std::atomic<bool> stop{false};
    std::thread reaper([&stop] {
        while (!stop.load()) {
            pm::ReapEndedProcesses();
            pm::DosReapEndedProcesses();
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            usleep(10000);
        }
    });
    std::thread signals([sigs] {
        int sig = 0;
        if (sigwait(&sigs, &sig) == 0) pm::RequestShutdown();
    });
    signals.detach();

    // The display runs on a thread of its own; closing its window ends the session.
    std::atomic<bool> displayStop{false};
    std::thread display([&displayStop, &opt] {
        std::string why;
        if (!pm::display::RunDisplay(opt.display, displayStop, [] { pm::RequestShutdown(); }, why,
                                     pm::shell::ForwardInput))
            std::fprintf(stderr, "pmshell: no display: %s\n", why.c_str());
    });

    std::vector<pid_t> started;
    for (const std::string &cmd : opt.run) {
        pid_t pid = StartProgram(cmd);
        if (pid > 0) started.push_back(pid);
    }

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);

    __atomic_store_n(&pm::SessionHead()->shuttingDown, 1u, __ATOMIC_RELEASE);
    displayStop.store(true);
    display.join();
    EndPrograms(started);
    stop.store(true);
    reaper.join();
    pm::DosReapEndedProcesses();
    pm::LeaveSession();
    pm::DosSessionEnd();
    pm::SessionDetach(true);
    return 0;
}
