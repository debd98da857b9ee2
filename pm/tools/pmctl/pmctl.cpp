// pmctl: drives a running desktop from the command line.
//   pmctl [--session NAME] tree
//   pmctl [--session NAME] send HWND MSG [MP1 [MP2]]     prints the result
//   pmctl [--session NAME] post HWND MSG [MP1 [MP2]]
//   pmctl [--session NAME] text HWND [NEWTEXT]
//   pmctl [--session NAME] shutdown
//   pmctl [--session NAME] find | wait | listbox | click | move | key | type | alarms |
//                          switchlist | switch | windowlist | screenshot | run  (commands.h)
// Numbers are decimal or 0x-hexadecimal; window handles are hexadecimal as tree prints them.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#define INCL_WIN
#include <os2.h>

#include "commands.h"
#include "core/quoted.h"
#include "wm/layer_tools.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pmctl [--session NAME] tree\n"
                 "       pmctl [--session NAME] send|post HWND MSG [MP1 [MP2]]\n"
                 "       pmctl [--session NAME] text HWND [NEWTEXT]\n"
                 "       pmctl [--session NAME] shutdown\n"
                 "%s",
                 pmctl::AutomationUsage());
    return 2;
}

bool ParseNumber(const char *s, unsigned long long &out) {
    if (!s || !*s) return false;
    errno = 0;
    char *end = nullptr;
    out = std::strtoull(s, &end, 0);
    return errno == 0 && end && *end == '\0';
}

bool ParseHwnd(const char *s, HWND &out) {
    if (!s || !*s) return false;
    errno = 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 16);
    if (errno || !end || *end || v > 0xffffffffull) return false;
    out = static_cast<HWND>(v);
    return true;
}

void PrintWindow(HWND hwnd, int depth) {
    char cls[80], text[600];
    WinQueryClassName(hwnd, sizeof cls, cls);
    pm::WindowTextStored(hwnd, text, sizeof text);
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    PID pid = 0;
    TID tid = 0;
    WinQueryWindowProcess(hwnd, &pid, &tid);
    std::printf("%*s%08x %s id=%u pid=%u tid=%u %d,%d,%d,%d %s %s\n", depth * 2, "", hwnd, cls,
                static_cast<unsigned>(WinQueryWindowUShort(hwnd, QWS_ID)), pid, tid, swp.x, swp.y,
                swp.cx, swp.cy, WinIsWindowVisible(hwnd) ? "visible" : "hidden",
                pm::Quoted(text).c_str());
}

// A window and its descendants, one line each, indented by depth.
void PrintTree(HWND root) {
    PrintWindow(root, 0);
    pm::WalkWindowTree(root, [](HWND h, int depth) {
        PrintWindow(h, depth);
        return true;
    });
}

int Shutdown() {
    std::string why;
    if (!pm::WaitForSessionReady(2000, &why)) {
        std::fprintf(stderr, "pmctl: %s\n", why.c_str());
        return 1;
    }
    pm::RequestShutdown();
    pm::SessionDetach(false);
    // The session has ended when pmshell has removed its segment.
    std::string obj = pm::SessionObjectName("session");
    for (int n = 0; n < 1000; ++n) {
        int fd = shm_open(obj.c_str(), O_RDONLY, 0);
        if (fd < 0) return 0;
        close(fd);
        usleep(10000);
    }
    std::fprintf(stderr, "pmctl: the session did not end\n");
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--session") == 0) {
        if (std::string problem = pm::SessionNameProblem(argv[i + 1], "--session");
            !problem.empty()) {
            std::fprintf(stderr, "pmctl: %s\n", problem.c_str());
            return 2;
        }
        pm::SetSessionName(argv[i + 1]);
        i += 2;
    }
    if (i >= argc) return Usage();
    std::string cmd = argv[i++];
    std::vector<const char *> args(argv + i, argv + argc);
    if (cmd == "shutdown") {
        if (!args.empty()) return Usage();
        pmctl::SaveApplicationsBeforeShutdown();
        return Shutdown();
    }
    if (cmd == "run") return pmctl::RunProgram(args);

    HAB hab = WinInitialize(0);
    if (!hab) return 1;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int rc = 0;
    if (pmctl::RunAutomationCommand(cmd, args, rc)) {
    } else if (cmd == "tree" && args.empty()) {
        PrintTree(WinQueryDesktopWindow(hab, 0));
        PrintTree(WinQueryObjectWindow(HWND_DESKTOP));
    } else if ((cmd == "send" || cmd == "post") && args.size() >= 2 && args.size() <= 4) {
        HWND hwnd;
        unsigned long long msg, mp1 = 0, mp2 = 0;
        if (!ParseHwnd(args[0], hwnd) || !ParseNumber(args[1], msg) || msg > 0xffffffffull ||
            (args.size() > 2 && !ParseNumber(args[2], mp1)) ||
            (args.size() > 3 && !ParseNumber(args[3], mp2))) {
            rc = Usage();
        } else if (!WinIsWindow(hab, hwnd)) {
            std::fprintf(stderr, "pmctl: %08x is not a window\n", hwnd);
            rc = 1;
        } else if (pm::SendCarriesPointers(static_cast<ULONG>(msg)) && (mp1 || mp2)) {
            std::fprintf(stderr, "pmctl: message 0x%llx takes pointers, not numbers\n", msg);
            rc = 1;
        } else if (cmd == "send") {
            MRESULT r = WinSendMsg(hwnd, static_cast<ULONG>(msg), reinterpret_cast<MPARAM>(mp1),
                                   reinterpret_cast<MPARAM>(mp2));
            std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(r)));
        } else if (!WinPostMsg(hwnd, static_cast<ULONG>(msg), reinterpret_cast<MPARAM>(mp1),
                               reinterpret_cast<MPARAM>(mp2))) {
            std::fprintf(stderr, "pmctl: the message could not be posted\n");
            rc = 1;
        }
    } else if (cmd == "text" && (args.size() == 1 || args.size() == 2)) {
        HWND hwnd;
        if (!ParseHwnd(args[0], hwnd)) {
            rc = Usage();
        } else if (!WinIsWindow(hab, hwnd)) {
            std::fprintf(stderr, "pmctl: %08x is not a window\n", hwnd);
            rc = 1;
        } else if (args.size() == 2) {
            rc = WinSetWindowText(hwnd, args[1]) ? 0 : 1;
        } else {
            char text[4096];
            WinQueryWindowText(hwnd, sizeof text, text);
            std::printf("%s\n", text);
        }
    } else {
        rc = Usage();
    }
    if (hmq) WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}
