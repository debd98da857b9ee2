// pmctl's commands that look for windows and read them: find, wait, listbox, and run,
// which starts a program in the session.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#define INCL_WIN
#include <os2.h>

#include "core/session_id.h"

namespace {

struct Filter {
    bool byClass = false, byText = false, byPid = false;
    std::string cls;
    std::regex text;
    unsigned long pid = 0;
};

std::string ClassOf(HWND hwnd) {
    char buf[128] = {};
    WinQueryClassName(hwnd, sizeof buf, buf);
    return buf;
}

bool Matches(HWND hwnd, const Filter &f) {
    if (f.byClass && ClassOf(hwnd) != f.cls) return false;
    if (f.byText) {
        char text[1024] = {};
        WinQueryWindowText(hwnd, sizeof text, text);
        if (!std::regex_search(text, f.text)) return false;
    }
    if (f.byPid) {
        PID pid = 0;
        TID tid = 0;
        if (!WinQueryWindowProcess(hwnd, &pid, &tid) || pid != f.pid) return false;
    }
    return true;
}

// The windows of a tree that match, parents before their children.
void Collect(HWND parent, const Filter &f, std::vector<HWND> &out, int depth = 0) {
    if (depth > 64) return;
    HENUM e = WinBeginEnumWindows(parent);
    if (!e) return;
    std::vector<HWND> children;
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) children.push_back(h);
    WinEndEnumWindows(e);
    for (HWND h : children) {
        if (Matches(h, f)) out.push_back(h);
        Collect(h, f, out, depth + 1);
    }
}

std::vector<HWND> FindAll(const Filter &f) {
    std::vector<HWND> out;
    Collect(WinQueryDesktopWindow(0, 0), f, out);
    Collect(WinQueryObjectWindow(HWND_DESKTOP), f, out);
    return out;
}

// Reads --class C, --text/--title REGEX, --pid N and --timeout S; false for anything else.
bool ParseFilter(const std::vector<const char *> &args, Filter &f, double *timeout) {
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            std::string a = args[i];
            if (i + 1 >= args.size()) return false;
            const char *v = args[++i];
            if (a == "--class") {
                f.byClass = true;
                f.cls = v;
            } else if (a == "--text" || a == "--title") {
                f.byText = true;
                f.text = std::regex(v);
            } else if (a == "--pid") {
                char *end = nullptr;
                f.pid = std::strtoul(v, &end, 10);
                if (!*v || *end) return false;
                f.byPid = true;
            } else if (a == "--timeout" && timeout) {
                char *end = nullptr;
                *timeout = std::strtod(v, &end);
                if (!*v || *end || *timeout < 0) return false;
            } else {
                return false;
            }
        }
    } catch (const std::regex_error &) {
        return false;
    }
    return f.byClass || f.byText || f.byPid;
}

int ListBox(const char *arg) {
    char *end = nullptr;
    unsigned long v = std::strtoul(arg, &end, 16);
    if (!*arg || *end) return 2;
    HWND hwnd = static_cast<HWND>(v);
    if (!WinIsWindow(0, hwnd)) {
        std::fprintf(stderr, "pmctl: %08x is not a window\n", hwnd);
        return 1;
    }
    LONG count = static_cast<LONG>(LONGFROMMR(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0)));
    std::vector<bool> selected(count > 0 ? count : 0);
    // The selected items, from the first (LIT_FIRST is -1, LIT_NONE ends the walk).
    SHORT at = -1;
    for (LONG n = 0; n < count; ++n) {
        SHORT next = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(at), 0)));
        if (next < 0 || next >= count || next <= at) break;
        selected[next] = true;
        at = next;
    }
    for (LONG i = 0; i < count; ++i) {
        char text[512] = {};
        WinSendMsg(hwnd, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
        uintptr_t handle = reinterpret_cast<uintptr_t>(WinSendMsg(hwnd, LM_QUERYITEMHANDLE, MPFROMSHORT(i), 0));
        std::printf("%ld %d %#lx %s\n", static_cast<long>(i), selected[i] ? 1 : 0,
                    static_cast<unsigned long>(handle), text);
    }
    return 0;
}

int Run(const std::vector<const char *> &args) {
    if (args.empty()) return 2;
    pid_t pid = fork();
    if (pid == 0) {
        // The program must not keep pmctl's output open: whoever reads it waits for its end.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            if (null > STDERR_FILENO) close(null);
        }
        setsid();
        setenv("PM_SESSION", pm::SessionName().c_str(), 1);
        std::vector<char *> argv;
        for (const char *a : args) argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "pmctl: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0) {
        std::fprintf(stderr, "pmctl: cannot start %s: %s\n", args[0], std::strerror(errno));
        return 1;
    }
    std::printf("%d\n", static_cast<int>(pid));
    return 0;
}

}  // namespace

// Runs one of the window commands; `known` tells whether `cmd` is one. 2 means bad usage.
int WindowCommand(const std::string &cmd, const std::vector<const char *> &args, bool &known) {
    known = true;
    if (cmd == "find") {
        Filter f;
        if (!ParseFilter(args, f, nullptr)) return 2;
        std::vector<HWND> found = FindAll(f);
        for (HWND h : found) std::printf("%08x\n", h);
        return found.empty() ? 1 : 0;
    }
    if (cmd == "wait") {
        Filter f;
        double timeout = 10;
        if (!ParseFilter(args, f, &timeout) || f.byPid) return 2;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        for (;;) {
            std::vector<HWND> found = FindAll(f);
            if (!found.empty()) {
                std::printf("%08x\n", found.front());
                return 0;
            }
            if (std::chrono::steady_clock::now() >= until) {
                std::fprintf(stderr, "pmctl: no such window appeared\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (cmd == "listbox") return args.size() == 1 ? ListBox(args[0]) : 2;
    if (cmd == "run") return Run(args);
    known = false;
    return 2;
}
