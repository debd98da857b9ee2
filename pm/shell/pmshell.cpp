// pmshell: the desktop process. It creates the session (desktop_setup.cpp), owns the
// desktop and object windows, runs the display, starts the programs given with --run and
// reaps processes that end without leaving the session (programs.cpp), and ends the
// session on request (pmctl shutdown, SIGTERM, SIGINT, SIGHUP).
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#define INCL_WIN
#include <os2.h>

#include "core/process_info.h"
#include "core/session.h"
#include "shell/desktop_setup.h"
#include "shell/display/display.h"
#include "shell/input_window.h"
#include "shell/programs.h"
#include "wm/layer_tools.h"

namespace {

struct Options {
    std::string display = "auto";
    std::string session;
    bool sessionGiven = false;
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
            o.sessionGiven = true;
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

// pmshell never waits longer than this for a program: a program that has not answered a
// send by then is treated as not responding, and pmshell goes on without it.
constexpr int kProgramAnswerBoundMs = 2000;
// A session asked to end (by a signal or pmctl shutdown) has this long to end cleanly;
// then, or at a second signal, pmshell ends it at once.
constexpr int kShutdownBoundMs = 15000;

sigset_t ShellSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGQUIT);
    return set;
}

// The signals that end the session (and the end asked by pmctl): a signal asks for the
// end; a second signal, or the end not coming within kShutdownBoundMs of the request, ends
// the session at once.
void WatchSignals(sigset_t sigs) {
    uint64_t deadline = 0;
    for (;;) {
        timespec tick{0, 100 * 1000000L};
        int got = sigtimedwait(&sigs, nullptr, &tick);
        uint64_t now = pm::MonotonicNs();
        if (got > 0) {
            if (deadline) pm::shell::ForceEnd("asked again to end");
            pm::RequestShutdown();
        }
        if (!deadline && pm::ShutdownRequested())
            deadline = now + uint64_t(kShutdownBoundMs) * 1000000ull;
        if (deadline && now >= deadline) pm::shell::ForceEnd("the session did not end in time");
    }
}

}  // namespace

int main(int argc, char **argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        Usage();
        return 2;
    }
    if (opt.sessionGiven) {
        if (std::string problem = pm::SessionNameProblem(opt.session, "--session");
            !problem.empty()) {
            std::fprintf(stderr, "pmshell: %s\n", problem.c_str());
            return 2;
        }
        pm::SetSessionName(opt.session);
    }
    setenv("PM_SESSION", pm::SessionName().c_str(), 1);

    sigset_t sigs = ShellSignals();
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    std::string error;
    HAB hab = pm::shell::SetUpDesktop(opt.cx, opt.cy, error);
    if (!hab) {
        std::fprintf(stderr, "pmshell: %s\n", error.c_str());
        return 1;
    }
    std::optional<pm::shell::Reaper> reaper(std::in_place);
    pm::SetThreadSendBound(kProgramAnswerBoundMs);
    std::thread signals([sigs] { WatchSignals(sigs); });
    signals.detach();

    // The display runs on a thread of its own; closing its window ends the session.
    std::atomic<bool> displayStop{false};
    std::thread display([&displayStop, &opt] {
        pm::SetThreadSendBound(kProgramAnswerBoundMs);
        std::string why;
        if (!pm::display::RunDisplay(
                opt.display, displayStop, [] { pm::RequestShutdown(); }, why,
                pm::shell::ForwardInput))
            std::fprintf(stderr, "pmshell: no display: %s\n", why.c_str());
    });

    for (const std::string &cmd : opt.run) pm::shell::StartProgram(cmd);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);

    __atomic_store_n(&pm::SessionHead()->shuttingDown, 1u, __ATOMIC_RELEASE);
    displayStop.store(true);
    display.join();
    pm::shell::EndPrograms();
    reaper.reset();
    pm::shell::TakeDownDesktop();
    return 0;
}
