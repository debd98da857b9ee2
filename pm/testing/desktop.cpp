// The private test desktop: starting pmshell and helper programs with a parent-death
// signal (so nothing outlives a crashed test), and ending them all in the destructor.
#include "pm/testing/desktop.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/process_info.h"
#include "wm/layer_tools.h"
#include "dos/sharedmem.h"

namespace pm::testing {

namespace {
std::atomic<unsigned> g_counter{0};

uint64_t NowMs() {
    return MonotonicNs() / 1000000u;
}

pid_t Spawn(const std::vector<std::string> &argv, const std::string &session) {
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setenv("PM_SESSION", session.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

HWND FindIn(HWND root, const std::function<bool(HWND)> &pred) {
    HWND found = 0;
    pm::WalkWindowTree(root, [&](HWND h, int) {
        if (pred(h)) found = h;
        return found == 0;
    });
    return found;
}
}  // namespace

std::string Desktop::BinPath(const std::string &prog) {
    if (prog.find('/') != std::string::npos) return prog;
    const char *bin = std::getenv("PM_BIN");
    if (bin && *bin) return std::string(bin) + "/" + prog;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return prog;
    self[n] = '\0';
    std::string dir(self);
    return dir.substr(0, dir.rfind('/')) + "/" + prog;
}

Desktop::Desktop(std::vector<std::string> extraShellArgs) {
    char name[64];
    std::snprintf(name, sizeof name, "t%d-%u-%lx", static_cast<int>(getpid()), g_counter++,
                  static_cast<unsigned long>(NowMs() & 0xffffff));
    name_ = name;
    pm::SetSessionName(name_);
    setenv("PM_SESSION", name_.c_str(), 1);
    std::vector<std::string> argv = {BinPath("pmshell"), "--headless", "--session", name_};
    argv.insert(argv.end(), extraShellArgs.begin(), extraShellArgs.end());
    shell_ = Spawn(argv, name_);
    if (shell_ < 0) {
        error_ = std::string("cannot start pmshell: ") + std::strerror(errno);
        return;
    }
    uint64_t deadline = NowMs() + 20000;
    while (NowMs() < deadline) {
        int status;
        if (waitpid(shell_, &status, WNOHANG) == shell_) {
            error_ = "pmshell ended while starting";
            shell_ = -1;
            return;
        }
        if (pm::WaitForSessionReady(50)) {
            ok_ = true;
            return;
        }
    }
    error_ = "the desktop did not become ready";
}

HAB Desktop::Join(LONG queueSize) {
    if (!ok_) return 0;
    hab_ = WinInitialize(0);
    if (hab_) hmq_ = WinCreateMsgQueue(hab_, queueSize);
    return hab_;
}

pid_t Desktop::Start(const std::vector<std::string> &argv) {
    if (argv.empty()) return -1;
    std::vector<std::string> full = argv;
    full[0] = BinPath(argv[0]);
    pid_t pid = Spawn(full, name_);
    if (pid > 0) children_.push_back(pid);
    return pid;
}

int Desktop::WaitExit(pid_t pid, int timeoutMs) {
    uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            for (auto it = children_.begin(); it != children_.end(); ++it)
                if (*it == pid) {
                    children_.erase(it);
                    break;
                }
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            if (WIFSIGNALED(status)) return -WTERMSIG(status);
            return INT_MIN;
        }
        if (r < 0 || NowMs() >= deadline) return INT_MIN;
        usleep(2000);
    }
}

void Desktop::Kill(pid_t pid, int sig) {
    kill(pid, sig);
}

bool Desktop::WaitUntil(const std::function<bool()> &pred, int timeoutMs) {
    uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        if (pred()) return true;
        if (NowMs() >= deadline) return false;
        usleep(2000);
    }
}

HWND FindWindow(const std::function<bool(HWND)> &pred) {
    if (HWND h = FindIn(HWND_DESKTOP, pred)) return h;
    return FindIn(HWND_OBJECT, pred);
}

HWND FindWindowByText(const std::string &text) {
    return FindWindow([&](HWND h) {
        char buf[600];
        pm::WindowTextStored(h, buf, sizeof buf);
        return text == buf;
    });
}

HWND Desktop::WaitForWindow(const std::string &text, int timeoutMs) {
    HWND found = 0;
    WaitUntil([&] { return (found = FindWindowByText(text)) != 0; }, timeoutMs);
    return found;
}

HWND Desktop::WaitForFocusedWindow(const std::string &text, int timeoutMs) {
    HWND found = 0;
    bool ready = WaitUntil(
        [&] {
            found = FindWindowByText(text);
            HWND focus = WinQueryFocus(HWND_DESKTOP);
            return found != 0 && WinIsWindowVisible(found) && focus != found &&
                   WinIsChild(focus, found);
        },
        timeoutMs);
    return ready ? found : 0;
}

HWND Desktop::WaitForWindowOfClass(const std::string &className, int timeoutMs) {
    HWND found = 0;
    WaitUntil(
        [&] {
            found = FindWindow([&](HWND h) {
                char cls[80];
                WinQueryClassName(h, sizeof cls, cls);
                return className == cls;
            });
            return found != 0;
        },
        timeoutMs);
    return found;
}

void Desktop::Shutdown() {
    if (hab_) {
        if (hmq_) WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        hab_ = hmq_ = 0;
    }
    // The session's shared memory and this process's module records end with the test.
    pm::DosSessionEnd();
    pm::LeaveSession();
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
    children_.clear();
    if (shell_ > 0) {
        kill(shell_, SIGTERM);
        uint64_t deadline = NowMs() + 10000;
        int status;
        for (;;) {
            pid_t r = waitpid(shell_, &status, WNOHANG);
            if (r == shell_ || (r < 0 && errno == ECHILD)) break;  // ended, or reaped already
            if (NowMs() >= deadline) {
                kill(shell_, SIGKILL);
                waitpid(shell_, &status, 0);
                break;
            }
            usleep(2000);
        }
        shell_ = -1;
    }
    pm::SessionDetach(false);
    // A shell that had to be killed leaves its segment behind.
    shm_unlink(pm::SessionObjectName("session").c_str());
    ok_ = false;
}

Desktop::~Desktop() {
    Shutdown();
}

}  // namespace pm::testing
