// Automation of a running desktop: injected input goes to pmshell's input window as packed
// input events, keys by their scan codes in the keyboard layout, so it takes exactly the path
// of device input; the queries read the window table and the screen state or ask the windows.
#include "automation/automation.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <regex>

#include <unistd.h>

#include "core/process_info.h"
#include "wm/layer_tools.h"
#include "gpi/screen.h"
#include "gpi/screenshot.h"
#include "input/click_point.h"
#include "input/input_event.h"
#include "input/keyboard_layout.h"
#include "shell/shell_requests.h"
#include "wm/input_post.h"

namespace pm::automation {

namespace {

constexpr LONG kLitFirst = -1;  // LIT_FIRST: start of a selection query
constexpr LONG kLitNone = -1;   // LIT_NONE: no (further) selected item
constexpr char kFrameClass[] = "#1";
constexpr char kMenuClass[] = "#4";
constexpr int kMenuWaitMs = 5000;  // for a submenu to show, or a menu to close
constexpr int kMaxMenuDepth = 16;

constexpr uint64_t kProcessedWaitMs = pm::kInputHoldMs + 1000;  // beyond a hung program's hold

// Waits until the events given to pmshell were routed and processed: none waits and no other
// thread holds the input (input is synchronous, pm/wm/input_post.h). Input for the caller's
// own windows is not waited for; it is released at once, so it all lands in the queue.
void WaitProcessed(HWND input) {
    uint64_t end = pm::MonotonicMs() + kProcessedWaitMs;
    for (;;) {
        pm::ReleaseOwnInput();
        bool pending = LONGFROMMR(WinSendMsg(input, pm::shell::kRequestInputPending, 0, 0)) != 0;
        if ((!pending && !pm::InputHeldElsewhere()) || pm::MonotonicMs() >= end) return;
        usleep(500);
    }
}

// Gives pmshell an event to route as device input and waits until it was processed.
bool Send(const InputEvent &e) {
    HWND input = pm::shell::FindInputWindow();
    if (!input) return false;
    MPARAM mp1, mp2;
    pm::PackInput(e, mp1, mp2);
    bool routed = SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestInput, mp1, mp2)) != 0;
    if (routed) WaitProcessed(input);
    return routed;
}

InputEvent Mouse(InputKind kind, LONG x, LONG y, int button, uint32_t time) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.x = x;
    e.y = y;
    e.time = time;
    return e;
}

// A press or release of the key with scan code `scancode`; the routing translates it with
// the keyboard layout in the shift state it has then, as it does the display's keys.
InputEvent KeyEvent(uint8_t scancode, bool up) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.scancode = scancode;
    if (up) e.flags = KC_KEYUP | KC_PREVDOWN;
    e.time = pm::MonotonicMs();
    return e;
}

uint8_t ScanCodeOf(const char *name) {
    LayoutKey k;
    KeyOfName(name, k);
    return k.scancode;
}

// Presses the key with the modifiers held, then releases everything in reverse order.
bool Press(uint8_t scancode, bool shift, bool ctrl, bool alt) {
    static const uint8_t kShift = ScanCodeOf("shift"), kCtrl = ScanCodeOf("ctrl"),
                         kAlt = ScanCodeOf("alt");
    // What counts is whether the key's press reached a window; the modifiers' own
    // messages may find no focus window (the key itself may open one, as Ctrl+Esc does).
    if (shift) Send(KeyEvent(kShift, false));
    if (ctrl) Send(KeyEvent(kCtrl, false));
    if (alt) Send(KeyEvent(kAlt, false));
    bool ok = Send(KeyEvent(scancode, false));
    Send(KeyEvent(scancode, true));
    if (alt) Send(KeyEvent(kAlt, true));
    if (ctrl) Send(KeyEvent(kCtrl, true));
    if (shift) Send(KeyEvent(kShift, true));
    return ok;
}

// Whether Caps Lock is on on the desktop: a letter typed as given needs shift the other way.
bool CapsLockOn() {
    return (WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK) & 1) != 0;
}

void Collect(HWND root, const WindowQuery &q, const std::regex *re, std::vector<HWND> &out) {
    char cls[80], text[600];
    pm::WalkWindowTree(root, [&](HWND h, int) {
        bool match = true;
        if (!q.cls.empty()) {
            WinQueryClassName(h, sizeof cls, cls);
            match = q.cls == cls;
        }
        if (match && q.pid) {
            PID pid = 0;
            TID tid = 0;
            WinQueryWindowProcess(h, &pid, &tid);
            match = pid == q.pid;
        }
        if (match && re) {
            pm::WindowTextStored(h, text, sizeof text);
            match = std::regex_search(text, *re);
        }
        if (match) out.push_back(h);
        return true;
    });
}

bool IsMenuWindow(HWND hwnd) {
    char cls[16] = "";
    return hwnd && WinQueryClassName(hwnd, sizeof cls, cls) && std::strcmp(cls, kMenuClass) == 0;
}

bool QueryMenuItem(HWND menu, USHORT id, MENUITEM &mi) {
    mi = MENUITEM{};
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&mi))) != 0;
}

std::string MenuItemText(HWND menu, USHORT id) {
    char text[256] = "";
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    text[sizeof text - 1] = '\0';
    return text;
}

// The items of one menu window, in order.
std::vector<MenuEntry> ItemsOf(HWND menu, int depth) {
    std::vector<MenuEntry> out;
    SHORT count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, 0, 0)));
    for (SHORT pos = 0; pos < count; ++pos) {
        SHORT id = static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), 0)));
        MENUITEM mi;
        if (!QueryMenuItem(menu, static_cast<USHORT>(id), mi)) continue;
        MenuEntry e;
        e.depth = depth;
        e.id = mi.id;
        e.style = mi.afStyle;
        e.attr = mi.afAttribute;
        e.menu = menu;
        e.submenu = (mi.afStyle & MIS_SUBMENU) ? mi.hwndSubMenu : 0;
        e.text = MenuItemText(menu, mi.id);
        out.push_back(e);
    }
    return out;
}

void ReadInto(HWND menu, int depth, std::vector<MenuEntry> &out) {
    for (const MenuEntry &e : ItemsOf(menu, depth)) {
        out.push_back(e);
        if (e.submenu && depth + 1 < kMaxMenuDepth) ReadInto(e.submenu, depth + 1, out);
    }
}

bool WaitFor(const std::function<bool()> &done) {
    uint64_t deadline = pm::MonotonicMs() + kMenuWaitMs;
    while (!done()) {
        if (pm::MonotonicMs() >= deadline) return false;
        usleep(2000);
    }
    return true;
}

}  // namespace

HWND MenuOfWindow(HWND hwnd) {
    if (IsMenuWindow(hwnd)) return hwnd;
    HWND bar = WinWindowFromID(hwnd, FID_MENU);
    return IsMenuWindow(bar) ? bar : 0;
}

bool ReadMenu(HWND menu, std::vector<MenuEntry> &items, std::string &error) {
    items.clear();
    if (!IsMenuWindow(menu)) {
        error = "not a menu window";
        return false;
    }
    ReadInto(menu, 0, items);
    return true;
}

std::string MenuItemLabel(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') break;
        if (c != '~') out += c;
    }
    return out;
}

bool MenuItemPoint(HWND menu, USHORT id, POINTL &pt) {
    RECTL r{};
    if (!SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r))))
        return false;
    pt = POINTL{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    return WinMapWindowPoints(menu, HWND_DESKTOP, &pt, 1) != 0;
}

MenuPathResult ChooseMenuPath(HWND hwnd, const std::string &path, std::string &error) {
    HWND bar = MenuOfWindow(hwnd);
    if (!bar) {
        error = "the window has no menu";
        return MenuPathResult::kNoMenu;
    }
    std::vector<std::string> labels;
    for (size_t at = 0;;) {
        size_t slash = path.find('/', at);
        labels.push_back(
            path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    // A menu left in use (a cancelled run, a user) would take the first click otherwise.
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    auto fail = [&](MenuPathResult why, const std::string &what) {
        WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
        error = what;
        return why;
    };
    HWND menu = bar;
    std::string walked;
    for (size_t k = 0; k < labels.size(); ++k) {
        const std::string &label = labels[k];
        const MenuEntry *found = nullptr;
        std::vector<MenuEntry> items = ItemsOf(menu, 0);
        for (const MenuEntry &e : items)
            if (!(e.style & MIS_SEPARATOR) && MenuItemLabel(e.text) == label) {
                found = &e;
                break;
            }
        std::string where = walked.empty() ? "the menu" : "\"" + walked + "\"";
        walked += (walked.empty() ? "" : "/") + label;
        if (!found) return fail(MenuPathResult::kNotFound, "no item \"" + label + "\" in " + where);
        if (found->attr & MIA_DISABLED)
            return fail(MenuPathResult::kDisabled, "\"" + walked + "\" is disabled");
        bool last = k + 1 == labels.size();
        // Known before the click, which would choose it.
        if (!last && !found->submenu)
            return fail(MenuPathResult::kNotFound, "\"" + walked + "\" has no submenu");
        POINTL pt;
        if (!MenuItemPoint(menu, found->id, pt))
            return fail(MenuPathResult::kFailed, "\"" + walked + "\" has no place on the screen");
        POINTL probe = pt;
        if (WinWindowFromPoint(HWND_DESKTOP, &probe, TRUE) != menu)
            return fail(MenuPathResult::kFailed, "\"" + walked + "\" is covered by another window");
        auto hilited = [&] {
            return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0)) ==
                   found->id;
        };
        if (!found->submenu) {
            // The item to choose: pressed, and released once the menu shows it hilited, so
            // that its menu mode has started before the wait for its end below.
            if (!InjectMove(pt.x, pt.y) || !InjectButton(pt.x, pt.y, 1, true))
                return fail(MenuPathResult::kFailed,
                            "the click on \"" + walked + "\" reached no window");
            bool ready = WaitFor(hilited);
            InjectButton(pt.x, pt.y, 1, false);
            if (!ready) return fail(MenuPathResult::kFailed, "\"" + walked + "\" was not hilited");
        } else if (!InjectClick(pt.x, pt.y)) {
            return fail(MenuPathResult::kFailed,
                        "the click on \"" + walked + "\" reached no window");
        }
        if (found->submenu) {
            HWND sub = found->submenu;
            if (!WaitFor([&] { return WinIsWindowVisible(sub) != 0; }))
                return fail(MenuPathResult::kFailed,
                            "the submenu of \"" + walked + "\" did not open");
            if (last) return MenuPathResult::kOpened;
            menu = sub;
            continue;
        }
        if (found->attr & MIA_NODISMISS) return MenuPathResult::kChosen;
        // The choice is made when the menu closes.
        bool closed = WaitFor([&] { return menu == bar ? !hilited() : !WinIsWindowVisible(menu); });
        if (!closed)
            return fail(MenuPathResult::kFailed,
                        "the menu did not take the choice of \"" + walked + "\"");
        return MenuPathResult::kChosen;
    }
    return fail(MenuPathResult::kNotFound, "no item named");
}

bool InjectMove(LONG x, LONG y) {
    return Send(Mouse(InputKind::MouseMove, x, y, 0, pm::MonotonicMs()));
}

bool InjectButton(LONG x, LONG y, int button, bool down, uint32_t timeMs) {
    return Send(Mouse(down ? InputKind::ButtonDown : InputKind::ButtonUp, x, y, button,
                      timeMs ? timeMs : pm::MonotonicMs()));
}

uint32_t InputClockMs() {
    return pm::MonotonicMs();
}

bool InjectClick(LONG x, LONG y, int button, bool twice) {
    uint32_t t = pm::MonotonicMs();
    // The pointer moves there first (when it is not there already), as a real mouse would.
    POINTL now{};
    bool ok = true;
    if (!WinQueryPointerPos(HWND_DESKTOP, &now) || now.x != x || now.y != y)
        ok = Send(Mouse(InputKind::MouseMove, x, y, 0, t));
    for (int n = 0; n < (twice ? 2 : 1); ++n) {
        ok &= Send(Mouse(InputKind::ButtonDown, x, y, button, t));
        ok &= Send(Mouse(InputKind::ButtonUp, x, y, button, t));
    }
    return ok;
}

bool WindowClickPoint(HWND hwnd, POINTL &pt) {
    return pm::WindowClickPoint(hwnd, pt);
}

bool InjectKey(const std::string &name, std::string &error) {
    bool shift = false, ctrl = false, alt = false;
    std::string rest = name;
    // Modifiers come first, each followed by '+'; a lone "+" is the plus key.
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size()) break;
        std::string mod = rest.substr(0, plus);
        for (char &c : mod) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (mod == "shift")
            shift = true;
        else if (mod == "ctrl" || mod == "control")
            ctrl = true;
        else if (mod == "alt")
            alt = true;
        else {
            error = "unknown modifier '" + mod + "' in key '" + name + "' (shift, ctrl, alt)";
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    // A key by name, else the key of a one-character name ("a", "A", "%"); a name that
    // means the key with shift ("A", "backtab") has it pressed with shift.
    LayoutKey k;
    if (!KeyOfNameOrChar(rest, k, CapsLockOn())) {
        error = "unknown key '" + rest + "'";
        return false;
    }
    if (k.shift) shift = true;
    if (!Press(k.scancode, shift, ctrl, alt)) {
        error = "pmshell did not deliver the key '" + name + "'";
        return false;
    }
    return true;
}

bool InjectText(const std::string &text) {
    bool ok = true;
    for (char c : text) {
        LayoutKey k;
        if (!KeyOfChar(c, k, CapsLockOn())) return false;
        ok &= Press(k.scancode, k.shift, false, false);
    }
    return ok;
}

bool FindWindows(const WindowQuery &q, std::vector<HWND> &out, std::string &error) {
    out.clear();
    std::regex re;
    if (q.hasText) {
        try {
            re = std::regex(q.text, std::regex::extended);
        } catch (const std::regex_error &e) {
            error = "bad regular expression '" + q.text + "'";
            return false;
        }
    }
    Collect(HWND_DESKTOP, q, q.hasText ? &re : nullptr, out);
    Collect(HWND_OBJECT, q, q.hasText ? &re : nullptr, out);
    return true;
}

HWND WaitForWindowMatching(const WindowQuery &q, int timeoutMs, std::string &error) {
    uint64_t deadline = pm::MonotonicMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    std::vector<HWND> found;
    for (;;) {
        if (!FindWindows(q, found, error)) return 0;
        if (!found.empty()) return found.front();
        if (pm::MonotonicMs() >= deadline) return 0;
        usleep(5000);
    }
}

bool QueryListBox(HWND hwnd, std::vector<ListBoxItem> &items, std::string &error) {
    items.clear();
    if (!WinIsWindow(0, hwnd)) {
        error = "not a window";
        return false;
    }
    LONG count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0)));
    if (count < 0) count = 0;
    std::vector<bool> selected(static_cast<size_t>(count), false);
    // Selected items one after the other; a list box with single selection answers the
    // same item again, which ends the walk.
    LONG prev = kLitFirst;
    for (LONG n = 0; n < count; ++n) {
        LONG sel = static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(prev), 0)));
        if (sel == kLitNone || sel < 0 || sel >= count || (prev != kLitFirst && sel <= prev)) break;
        selected[static_cast<size_t>(sel)] = true;
        prev = sel;
    }
    for (LONG i = 0; i < count; ++i) {
        ListBoxItem item;
        item.index = static_cast<int>(i);
        item.selected = selected[static_cast<size_t>(i)];
        item.handle = LONGFROMMR(WinSendMsg(hwnd, LM_QUERYITEMHANDLE, MPFROMSHORT(i), 0));
        char text[256] = "";
        WinSendMsg(hwnd, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
        text[sizeof text - 1] = '\0';
        item.text = text;
        items.push_back(item);
    }
    return true;
}

std::array<long, 3> AlarmCounts() {
    return {pm::ScreenAlarmCount(WA_WARNING), pm::ScreenAlarmCount(WA_NOTE),
            pm::ScreenAlarmCount(WA_ERROR)};
}

std::vector<SWENTRY> SwitchEntries() {
    std::vector<SWENTRY> out;
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    if (!n) return out;
    std::vector<char> buf(sizeof(SWBLOCK) + (n + 8) * sizeof(SWENTRY));
    auto *block = reinterpret_cast<SWBLOCK *>(buf.data());
    WinQuerySwitchList(0, block, static_cast<ULONG>(buf.size()));
    for (ULONG i = 0; i < block->cswentry; ++i) out.push_back(block->aswentry[i]);
    return out;
}

bool SwitchTo(HSWITCH hsw) {
    HWND input = pm::shell::FindInputWindow();
    return input &&
           SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestSwitch, MPFROMLONG(hsw), 0)) != 0;
}

bool ShowWindowList() {
    HWND input = pm::shell::FindInputWindow();
    return input && SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestWindowList, 0, 0)) != 0;
}

bool Screenshot(const std::string &path, HWND hwnd, std::string &error) {
    if (!hwnd) return pm::ScreenshotWrite(path.c_str(), nullptr, error);
    RECTL r;
    if (!WinQueryWindowRect(hwnd, &r)) {
        error = "not a window";
        return false;
    }
    POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    RECTL screen{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return pm::ScreenshotWrite(path.c_str(), &screen, error);
}

int SaveApplications(int boundMs, std::vector<UnansweredClient> &unanswered) {
    WindowQuery q;
    q.cls = kFrameClass;
    std::vector<HWND> frames;
    std::string ignored;
    FindWindows(q, frames, ignored);
    uint64_t deadline = pm::MonotonicNs() + uint64_t(boundMs < 0 ? 0 : boundMs) * 1000000ull;
    int told = 0;
    for (HWND frame : frames) {
        HWND client = WinWindowFromID(frame, FID_CLIENT);
        if (!client) continue;
        uint64_t now = pm::MonotonicNs();
        int left = now < deadline ? static_cast<int>((deadline - now) / 1000000ull) : 0;
        bool answered = false;
        pm::SendMsgBounded(client, WM_SAVEAPPLICATION, 0, 0, left, &answered);
        ++told;
        if (answered) continue;
        UnansweredClient u;
        u.hwnd = client;
        TID tid = 0;
        WinQueryWindowProcess(client, &u.pid, &tid);
        char title[256] = "";
        pm::WindowTextStored(frame, title, sizeof title);
        u.title = title;
        unanswered.push_back(u);
    }
    return told;
}

}  // namespace pm::automation
