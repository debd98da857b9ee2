// pmshell's input routing: device events from the display and events injected by automation
// arrive at the input window and become posted messages: WM_MOUSEMOVE and the button
// messages (double clicks recognised) for the capture window or the window under the
// pointer, WM_CHAR for the focus window; clicks activate and raise top-level windows.
#include "shell/input_router.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <future>
#include <memory>
#include <thread>

#include "core/layer_tools.h"
#include "display.h"
#include "gpi/screen.h"
#include "shell/window_list.h"

namespace pm::shell {

namespace {

constexpr USHORT kHitNormal = 0;  // HT_NORMAL: the window takes the mouse message as it is

HWND g_input = 0;
std::atomic<bool> g_stop{false};
std::thread g_pump;

// The last button press, for recognising a second press as a double click.
struct LastPress {
    bool valid = false;
    int button = 0;
    HWND hwnd = 0;
    uint32_t time = 0;
    LONG x = 0, y = 0;
};
LastPress g_press;
bool g_swallowEscUp = false;  // the release of the Esc that opened the window list
int g_turnDepth = 0;          // InputTurn scopes alive
std::deque<InputRequest> g_waiting;

uint32_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// KC_SHIFT, KC_CTRL and KC_ALT as the key state says now.
USHORT ShiftFlags() {
    USHORT f = 0;
    if (WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000) f |= KC_SHIFT;
    if (WinGetKeyState(HWND_DESKTOP, VK_CTRL) & 0x8000) f |= KC_CTRL;
    if ((WinGetKeyState(HWND_DESKTOP, VK_ALT) & 0x8000) || (WinGetKeyState(HWND_DESKTOP, VK_ALTGRAF) & 0x8000))
        f |= KC_ALT;
    return f;
}

// The top-level window (child of the desktop) that holds `hwnd`, or 0 (desktop, object tree).
HWND TopLevelOf(HWND hwnd) {
    HWND desktop = WinQueryDesktopWindow(0, 0);
    while (hwnd && hwnd != desktop) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (parent == desktop) return hwnd;
        hwnd = parent;
    }
    return 0;
}

// The window a mouse event at screen point `pt` goes to: the capture window, else the
// deepest visible window under the point whose ancestors are all enabled. 0 when that
// window is disabled (disabled windows get no input).
HWND MouseTarget(POINTL pt) {
    if (HWND cap = WinQueryCapture(HWND_DESKTOP)) return WinIsWindowEnabled(cap) ? cap : 0;
    HWND deepest = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
    if (!deepest) return 0;
    // The chain from the desktop down to the deepest window; the first disabled window
    // stops the descent: its parent takes the input, unless the parent is the desktop.
    HWND desktop = WinQueryDesktopWindow(0, 0);
    HWND chain[64];
    int n = 0;
    for (HWND h = deepest; h && h != desktop && n < 64; h = WinQueryWindow(h, QW_PARENT)) chain[n++] = h;
    HWND target = desktop;
    for (int i = n - 1; i >= 0; --i) {
        if (!WinIsWindowEnabled(chain[i])) return i == n - 1 ? 0 : target;
        target = chain[i];
    }
    return target;
}

// Brings the top-level window holding `hwnd` to the top and activates it, unless it is
// already the active window at the top.
void ActivateForClick(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (!top) return;
    if (top == WinQueryActiveWindow(HWND_DESKTOP) && !WinQueryWindow(top, QW_PREV)) return;
    WinSetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE);
}

bool PostMouse(HWND target, ULONG msg, POINTL screen) {
    POINTL p = screen;
    WinMapWindowPoints(HWND_DESKTOP, target, &p, 1);
    // Two signed 16-bit values: negative left of or below the window (under capture).
    return WinPostMsg(target, msg, MPFROM2SHORT(static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)),
                      MPFROM2SHORT(kHitNormal, ShiftFlags())) != FALSE;
}

bool RouteMouse(const InputRequest &ev) {
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    POINTL pt{ev.x < 0 ? 0 : ev.x >= cx ? cx - 1 : ev.x, ev.y < 0 ? 0 : ev.y >= cy ? cy - 1 : ev.y};
    WinSetPointerPos(HWND_DESKTOP, pt.x, pt.y);  // the ptl of the messages posted below
    if (ev.kind == InputKind::ButtonDown || ev.kind == InputKind::ButtonUp) {
        if (ev.button < 1 || ev.button > 3) return false;
        ScreenSetKeyState(static_cast<uint8_t>(VK_BUTTON1 + ev.button - 1), ev.kind == InputKind::ButtonDown);
    }
    HWND target = MouseTarget(pt);
    if (!target) return false;
    if (ev.kind == InputKind::Move) return PostMouse(target, WM_MOUSEMOVE, pt);
    ULONG base = WM_BUTTON1DOWN + static_cast<ULONG>(ev.button - 1) * 3;
    if (ev.kind == InputKind::ButtonUp) return PostMouse(target, base + 1, pt);
    if (!WinQueryCapture(HWND_DESKTOP)) {
        ActivateForClick(target);
        target = MouseTarget(pt);  // activation may have changed what lies under the pointer
        if (!target) return false;
    }
    // A second press of the same button on the same window, soon and near enough, is a
    // double click; the press after it starts over.
    LONG dblTime = WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME);
    LONG dx = WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK), dy = WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK);
    int32_t elapsed = static_cast<int32_t>(ev.time - g_press.time);
    bool dbl = g_press.valid && g_press.button == ev.button && g_press.hwnd == target && elapsed >= 0 &&
               elapsed <= dblTime && std::labs(pt.x - g_press.x) <= dx && std::labs(pt.y - g_press.y) <= dy;
    if (dbl) {
        g_press.valid = false;
        return PostMouse(target, base + 2, pt);
    }
    g_press = LastPress{true, ev.button, target, ev.time, pt.x, pt.y};
    return PostMouse(target, base, pt);
}

bool RouteKey(const InputRequest &ev) {
    bool up = (ev.flags & KC_KEYUP) != 0;
    if (ev.vk) ScreenSetKeyState(ev.vk, !up);
    USHORT flags = static_cast<USHORT>(ev.flags | ShiftFlags());
    if (ev.vk == VK_ESC && (flags & KC_CTRL) && !(flags & KC_ALT)) {
        if (!up) {
            g_swallowEscUp = true;
            WindowListShow();
            return true;
        }
        if (g_swallowEscUp) {
            g_swallowEscUp = false;
            return true;
        }
    }
    HWND target = WinQueryFocus(HWND_DESKTOP);
    if (!target) target = WinQueryActiveWindow(HWND_DESKTOP);
    if (!target || !WinIsWindowEnabled(target)) return false;
    return WinPostMsg(target, WM_CHAR, MPFROMSH2CH(flags, 1, ev.scancode), MPFROM2SHORT(ev.ch, ev.vk)) != FALSE;
}

bool RouteInputEvent(const InputRequest &ev) {
    switch (ev.kind) {
        case InputKind::Move:
        case InputKind::ButtonDown:
        case InputKind::ButtonUp: return RouteMouse(ev);
        case InputKind::Key: return RouteKey(ev);
        default: return false;
    }
}

// Routes the waiting events in order. Before each, the input already posted to pmshell's
// own windows (the window list) is handled: an injected event arrives as a send, which
// would otherwise overtake it. `first` receives the result of the first event.
void RouteWaiting(HAB hab, bool *first) {
    while (!g_waiting.empty()) {
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, WM_MOUSEMOVE, WM_CHAR, PM_REMOVE)) WinDispatchMsg(hab, &q);
        InputRequest ev = g_waiting.front();
        g_waiting.pop_front();
        bool routed = RouteInputEvent(ev);
        if (first) *first = routed;
        first = nullptr;
    }
}

MRESULT EXPENTRY InputWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case kRequestInput: {
            g_waiting.push_back(UnpackInput(mp1, mp2));
            if (g_turnDepth > 0) return MRFROMSHORT(TRUE);  // routed when its turn comes
            bool routed = false;
            ++g_turnDepth;
            RouteWaiting(WinQueryAnchorBlock(hwnd), &routed);
            --g_turnDepth;
            return MRFROMSHORT(routed);
        }
        case kRequestSwitch: return MRFROMSHORT(SwitchToEntry(static_cast<HSWITCH>(reinterpret_cast<uintptr_t>(mp1))));
        case kRequestWindowList: WindowListShow(); return MRFROMSHORT(TRUE);
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Passes a display event to the input window; moves are dropped when its queue is full,
// presses, releases and keys are retried for a while.
void Forward(const display::InputEvent &in) {
    InputRequest r;
    switch (in.kind) {
        case display::EventKind::Quit: RequestShutdown(); return;
        case display::EventKind::MouseMove: r.kind = InputKind::Move; break;
        case display::EventKind::ButtonDown: r.kind = InputKind::ButtonDown; break;
        case display::EventKind::ButtonUp: r.kind = InputKind::ButtonUp; break;
        case display::EventKind::Key: r.kind = InputKind::Key; break;
    }
    r.button = static_cast<uint8_t>(in.button);
    r.x = static_cast<int16_t>(in.x);
    r.y = static_cast<int16_t>(in.y);
    r.flags = in.flags;
    r.ch = in.ch;
    r.vk = static_cast<uint8_t>(in.vk);
    r.scancode = in.scancode;
    r.time = NowMs();
    MPARAM mp1, mp2;
    PackInput(r, mp1, mp2);
    for (int tries = 0; tries < 200 && !g_stop.load(); ++tries) {
        if (WinPostMsg(g_input, kRequestInput, mp1, mp2)) return;
        if (r.kind == InputKind::Move) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

InputTurn::InputTurn() { ++g_turnDepth; }

InputTurn::~InputTurn() {
    if (g_turnDepth == 1 && !g_waiting.empty() && g_input) RouteWaiting(WinQueryAnchorBlock(g_input), nullptr);
    --g_turnDepth;
}

bool RouteInput(const InputRequest &ev) {
    InputTurn turn;
    return RouteInputEvent(ev);
}


bool SwitchToEntry(HSWITCH hsw) {
    SWCNTRL ctl{};
    if (WinQuerySwitchEntry(hsw, &ctl) != 0) return false;
    HWND top = TopLevelOf(ctl.hwnd);
    if (!top) return false;
    WinSetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return WinQueryActiveWindow(HWND_DESKTOP) == top;
}

bool InputStart(HAB hab, const std::string &kind, std::string &error) {
    if (!WinRegisterClass(hab, kInputWindowClass, InputWindowProc, 0, 0)) {
        error = "cannot register the input window class";
        return false;
    }
    g_input = WinCreateWindow(HWND_OBJECT, kInputWindowClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    if (!g_input || !WindowListCreate(hab)) {
        error = "cannot create the input windows";
        return false;
    }
    // The display lives on the thread that pumps it.
    std::promise<std::string> opened;
    std::future<std::string> result = opened.get_future();
    g_stop.store(false);
    g_pump = std::thread([kind, &opened] {
        std::string err;
        std::unique_ptr<display::Display> d = display::OpenDisplay(kind, err);
        opened.set_value(d ? std::string() : (err.empty() ? "cannot open the display" : err));
        if (!d) return;
        while (!g_stop.load()) d->Pump(16, Forward);
    });
    error = result.get();
    if (!error.empty()) {
        g_pump.join();
        return false;
    }
    return true;
}

void InputStop() {
    g_stop.store(true);
    if (g_pump.joinable()) g_pump.join();
}

}  // namespace pm::shell
