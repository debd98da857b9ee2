// pmctl's automation commands: click, move, key, type, find, wait, listbox, menu, menuitems,
// alarms, switchlist, switch, windowlist, screenshot and run, over the functions of pm/automation
// to tests, so that shell scripts and C++ tests drive the desktop the same way.
#include "commands.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/quoted.h"
#include "wm/layer_tools.h"
#include "core/session_id.h"
#include "automation/automation.h"

namespace pmctl {

namespace {

namespace at = pm::automation;

// How long the programs of a session get together to answer WM_SAVEAPPLICATION.
constexpr int kSaveApplicationsBoundMs = 3000;

int Fail(const char *fmt, const std::string &what) {
    std::fprintf(stderr, "pmctl: ");
    std::fprintf(stderr, fmt, what.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}

int Bad(const std::string &what) {
    std::fprintf(stderr, "pmctl: %s\n", what.c_str());
    return 2;
}

bool ParseLong(const char *s, long &out) {
    if (!s || !*s) return false;
    errno = 0;
    char *end = nullptr;
    out = std::strtol(s, &end, 0);
    return errno == 0 && *end == '\0';
}

bool ParseHwnd(const char *s, HWND &out) {
    if (!s || !*s) return false;
    errno = 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 16);
    if (errno || *end || v > 0xffffffffull) return false;
    out = static_cast<HWND>(v);
    return true;
}

// "X,Y" in screen coordinates.
bool ParsePoint(const char *s, POINTL &pt) {
    long x, y;
    char tail;
    if (!s || std::sscanf(s, "%ld,%ld%c", &x, &y, &tail) != 2) return false;
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return false;
    pt = POINTL{static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
}

int Click(const std::vector<const char *> &args) {
    if (args.empty()) return Bad("click needs a window or a point X,Y");
    int button = 1;
    bool twice = false;
    for (size_t i = 1; i < args.size(); ++i) {
        long n;
        if (std::strcmp(args[i], "--double") == 0) {
            twice = true;
        } else if (std::strcmp(args[i], "--button") == 0 && i + 1 < args.size() &&
                   ParseLong(args[i + 1], n) && n >= 1 && n <= 3) {
            button = static_cast<int>(n);
            ++i;
        } else {
            return Bad(std::string("click: unexpected '") + args[i] +
                       "' (--button 1|2|3, --double)");
        }
    }
    POINTL pt;
    HWND hwnd;
    if (std::strchr(args[0], ',')) {
        if (!ParsePoint(args[0], pt)) return Bad(std::string("click: bad point '") + args[0] + "'");
    } else if (!ParseHwnd(args[0], hwnd)) {
        return Bad(std::string("click: bad window handle '") + args[0] + "'");
    } else if (!WinIsWindow(0, hwnd)) {
        return Fail("%s is not a window", args[0]);
    } else if (!at::WindowClickPoint(hwnd, pt)) {
        return Fail("%s: nothing of it shows", args[0]);
    }
    if (!at::InjectClick(pt.x, pt.y, button, twice))
        return Fail("%s: the click reached no window", args[0]);
    return 0;
}

int Move(const std::vector<const char *> &args) {
    POINTL pt;
    if (args.size() != 1 || !ParsePoint(args[0], pt)) return Bad("move needs one point X,Y");
    if (!at::InjectMove(pt.x, pt.y)) return Fail("%s: the move reached no window", args[0]);
    return 0;
}

int Key(const std::vector<const char *> &args) {
    if (args.empty()) return Bad("key needs at least one key name");
    for (const char *name : args) {
        std::string error;
        if (!at::InjectKey(name, error))
            return error.rfind("unknown", 0) == 0 ? Bad(error) : Fail("%s", error);
    }
    return 0;
}

int Type(const std::vector<const char *> &args) {
    if (args.size() != 1) return Bad("type needs one text");
    for (const char *p = args[0]; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 && *p != '\n' && *p != '\t')
            return Bad("type: the text holds a control character");
    if (!at::InjectText(args[0])) return Fail("%s: the keys reached no window", args[0]);
    return 0;
}

// Reads --class C, --text REGEX, --pid N and (for wait) --title REGEX, --timeout S.
bool ParseQuery(const std::vector<const char *> &args, bool forWait, at::WindowQuery &q,
                double &timeout, std::string &error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (i + 1 >= args.size()) {
            error = "'" + a + "' needs a value";
            return false;
        }
        const char *v = args[++i];
        long n;
        if (a == "--class") {
            q.cls = v;
        } else if (a == "--text" || (forWait && a == "--title")) {
            q.text = v;
            q.hasText = true;
        } else if (!forWait && a == "--pid") {
            if (!ParseLong(v, n) || n <= 0) {
                error = std::string("bad process id '") + v + "'";
                return false;
            }
            q.pid = static_cast<PID>(n);
        } else if (forWait && a == "--timeout") {
            char *end = nullptr;
            timeout = std::strtod(v, &end);
            if (*end || !(timeout >= 0) || timeout > 86400) {
                error = std::string("bad timeout '") + v + "'";
                return false;
            }
        } else {
            error = "unexpected '" + a + "'";
            return false;
        }
    }
    if (q.cls.empty() && !q.hasText && !q.pid) {
        error = forWait ? "wait needs --title REGEX or --class C"
                        : "find needs --class, --text or --pid";
        return false;
    }
    return true;
}

int Find(const std::vector<const char *> &args) {
    at::WindowQuery q;
    double timeout = 0;
    std::string error;
    if (!ParseQuery(args, false, q, timeout, error)) return Bad("find: " + error);
    std::vector<HWND> found;
    if (!at::FindWindows(q, found, error)) return Bad("find: " + error);
    for (HWND h : found) std::printf("%08x\n", h);
    return found.empty() ? 1 : 0;
}

int Wait(const std::vector<const char *> &args) {
    at::WindowQuery q;
    double timeout = 10;
    std::string error;
    if (!ParseQuery(args, true, q, timeout, error)) return Bad("wait: " + error);
    HWND h = at::WaitForWindowMatching(q, static_cast<int>(std::lround(timeout * 1000)), error);
    if (!error.empty()) return Bad("wait: " + error);
    if (!h) {
        std::fprintf(stderr, "pmctl: wait: no such window within %g s\n", timeout);
        return 1;
    }
    std::printf("%08x\n", h);
    return 0;
}

int ListBox(const std::vector<const char *> &args) {
    HWND hwnd;
    if (args.size() != 1 || !ParseHwnd(args[0], hwnd))
        return Bad("listbox needs one window handle");
    std::vector<at::ListBoxItem> items;
    std::string error;
    if (!at::QueryListBox(hwnd, items, error)) return Fail("%s is not a window", args[0]);
    for (const at::ListBoxItem &it : items)
        std::printf("%d %s %08lx %s\n", it.index, it.selected ? "selected" : "-",
                    static_cast<unsigned long>(it.handle), pm::Quoted(it.text).c_str());
    return 0;
}

// The items of a menu and of all its submenus, each submenu's items indented under its
// item: ID STATE TEXT, STATE the item's flags joined with ',' (checked, disabled, submenu,
// separator) or '-'.
int MenuItems(const std::vector<const char *> &args) {
    HWND hwnd;
    if (args.size() != 1 || !ParseHwnd(args[0], hwnd))
        return Bad("menuitems needs one window handle");
    HWND menu = at::MenuOfWindow(hwnd);
    if (!menu) return Fail("%s has no menu", args[0]);
    std::vector<at::MenuEntry> items;
    std::string error;
    if (!at::ReadMenu(menu, items, error)) return Fail("%s", error);
    for (const at::MenuEntry &e : items) {
        std::string state;
        auto add = [&](bool on, const char *name) {
            if (on) state += (state.empty() ? "" : ",") + std::string(name);
        };
        add(e.attr & MIA_CHECKED, "checked");
        add(e.attr & MIA_DISABLED, "disabled");
        add(e.style & MIS_SUBMENU, "submenu");
        add(e.style & MIS_SEPARATOR, "separator");
        std::printf("%*s%u %s %s\n", 2 * e.depth, "", static_cast<unsigned>(e.id),
                    state.empty() ? "-" : state.c_str(), pm::Quoted(e.text).c_str());
    }
    return 0;
}

// Opens the menus along a path of item texts by injected clicks and chooses its last item.
int Menu(const std::vector<const char *> &args) {
    HWND hwnd;
    if (args.size() != 2 || !ParseHwnd(args[0], hwnd) || !*args[1])
        return Bad("menu needs a window handle and a path like \"File/Open\"");
    std::string error;
    switch (at::ChooseMenuPath(hwnd, args[1], error)) {
        case at::MenuPathResult::kChosen:
            return 0;
        case at::MenuPathResult::kOpened:
            std::printf("opened\n");
            return 0;
        default:
            return Fail("menu: %s", error);
    }
}

int Alarms(const std::vector<const char *> &args) {
    if (!args.empty()) return Bad("alarms takes no arguments");
    std::array<long, 3> n = at::AlarmCounts();
    std::printf("warning %ld\nnote %ld\nerror %ld\n", n[0], n[1], n[2]);
    return 0;
}

int SwitchList(const std::vector<const char *> &args) {
    if (!args.empty()) return Bad("switchlist takes no arguments");
    for (const SWENTRY &e : at::SwitchEntries()) {
        const SWCNTRL &c = e.swctl;
        const char *vis = (c.uchVisibility & SWL_INVISIBLE) ? "invisible"
                          : (c.uchVisibility & SWL_GRAYED)  ? "grayed"
                                                            : "visible";
        std::printf("%08x %08x pid=%u %s %s %s\n", e.hswitch, c.hwnd,
                    static_cast<unsigned>(c.idProcess), vis,
                    (c.fbJump & SWL_NOTJUMPABLE) ? "notjumpable" : "jumpable",
                    pm::Quoted(c.szSwtitle).c_str());
    }
    return 0;
}

int Switch(const std::vector<const char *> &args) {
    HWND hsw;
    if (args.size() != 1 || !ParseHwnd(args[0], hsw))
        return Bad("switch needs one switch entry handle");
    if (!at::SwitchTo(hsw))
        return Fail("%s: no such window list entry, or its window cannot be activated", args[0]);
    return 0;
}

int WindowList(const std::vector<const char *> &args) {
    if (!args.empty()) return Bad("windowlist takes no arguments");
    return at::ShowWindowList() ? 0 : Fail("%s", "pmshell did not open the window list");
}

int Screenshot(const std::vector<const char *> &args) {
    if (args.empty()) return Bad("screenshot needs a file name");
    HWND hwnd = 0;
    if (args.size() == 3 && std::strcmp(args[1], "--window") == 0) {
        if (!ParseHwnd(args[2], hwnd))
            return Bad(std::string("screenshot: bad window handle '") + args[2] + "'");
        if (!WinIsWindow(0, hwnd)) return Fail("%s is not a window", args[2]);
    } else if (args.size() != 1) {
        return Bad("screenshot FILE.png [--window HWND]");
    }
    std::string error;
    if (!at::Screenshot(args[0], hwnd, error)) return Fail("screenshot: %s", error);
    return 0;
}

}  // namespace

bool RunAutomationCommand(const std::string &cmd, const std::vector<const char *> &args, int &rc) {
    static const struct {
        const char *name;
        int (*fn)(const std::vector<const char *> &);
    } commands[] = {
        {"click", Click},
        {"move", Move},
        {"key", Key},
        {"type", Type},
        {"find", Find},
        {"wait", Wait},
        {"listbox", ListBox},
        {"menu", Menu},
        {"menuitems", MenuItems},
        {"alarms", Alarms},
        {"switchlist", SwitchList},
        {"switch", Switch},
        {"windowlist", WindowList},
        {"screenshot", Screenshot},
    };
    for (const auto &c : commands)
        if (cmd == c.name) {
            rc = c.fn(args);
            return true;
        }
    return false;
}

int RunProgram(const std::vector<const char *> &args) {
    if (args.empty()) return Bad("run needs a command");
    // A pipe closed by exec tells whether the program could be started.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Fail("run: %s", std::strerror(errno));
    std::vector<char *> argv;
    for (const char *a : args) argv.push_back(const_cast<char *>(a));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return Fail("run: %s", std::strerror(errno));
    if (pid == 0) {
        close(fds[0]);
        setsid();
        // The program must not hold pmctl's output open: `pid=$(pmctl run ...)` returns.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            if (null > 1) close(null);
        }
        setenv("PM_SESSION", pm::SessionName().c_str(), 1);
        execvp(argv[0], argv.data());
        int err = errno;
        ssize_t ignored = write(fds[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(fds[1]);
    int err = 0;
    ssize_t n = read(fds[0], &err, sizeof err);
    close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "pmctl: run: cannot start %s: %s\n", pm::Quoted(args[0]).c_str(),
                     std::strerror(err));
        return 1;
    }
    std::printf("%d\n", static_cast<int>(pid));
    return 0;
}

void SaveApplicationsBeforeShutdown() {
    if (!pm::WaitForSessionReady(2000)) return;  // the shutdown itself reports it
    HAB hab = WinInitialize(0);
    if (!hab) return;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (hmq) {
        std::vector<at::UnansweredClient> unanswered;
        at::SaveApplications(kSaveApplicationsBoundMs, unanswered);
        for (const at::UnansweredClient &u : unanswered)
            std::fprintf(stderr, "pmctl: not responding, ended without saving: pid %lu, %s\n",
                         static_cast<unsigned long>(u.pid), pm::Quoted(u.title).c_str());
        WinDestroyMsgQueue(hmq);
    }
    WinTerminate(hab);
    // Leaving the session keeps pmctl out of the programs pmshell ends.
    pm::LeaveSession();
}

const char *AutomationUsage() {
    return "       pmctl [--session NAME] find [--class C] [--text REGEX] [--pid N]\n"
           "       pmctl [--session NAME] wait --title REGEX|--class C [--timeout S]\n"
           "       pmctl [--session NAME] listbox HWND\n"
           "       pmctl [--session NAME] menu HWND \"Item/Submenu item/...\"   (texts without ~)\n"
           "       pmctl [--session NAME] menuitems HWND\n"
           "       pmctl [--session NAME] click HWND|X,Y [--button N] [--double]\n"
           "       pmctl [--session NAME] move X,Y\n"
           "       pmctl [--session NAME] key NAME...       (a, enter, esc, f1, ctrl+esc, "
           "shift+tab, ...)\n"
           "       pmctl [--session NAME] type TEXT\n"
           "       pmctl [--session NAME] alarms | switchlist | switch HSWITCH | windowlist\n"
           "       pmctl [--session NAME] screenshot FILE.png [--window HWND]\n"
           "       pmctl [--session NAME] run CMD [ARGS...]\n";
}

}  // namespace pmctl
