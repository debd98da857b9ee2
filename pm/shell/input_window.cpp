// pmshell's input window: device events from the display thread (posted) and events
// injected by pmctl and pm/testing (sent) wait in one line and are routed in order by the
// layer's input routing (pm::RouteInput); it also carries out window list switches.
#include "shell/input_window.h"

#include <deque>

#include <unistd.h>

#include "core/process_info.h"
#include "shell/window_list.h"
#include "wm/input_post.h"

namespace pm::shell {

namespace {

// Posted to the input window by the layer when the thread that took the last routed input
// has processed it; the timer looks again meanwhile, for a thread that never does.
constexpr ULONG kInputReleased = WM_USER + 100;
constexpr ULONG kHoldTimer = 1;
constexpr ULONG kHoldTimerMs = 50;

HWND g_input = 0;
int g_turnDepth = 0;  // InputTurn scopes alive
bool g_holdTimer = false;
std::deque<InputEvent> g_waiting;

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

// Adds an event to the waiting line; a pointer move of the display replaces a move waiting
// last (injected moves are each delivered, as they were asked for).
void Wait(const InputEvent &ev, bool injected) {
    if (!injected && ev.kind == InputKind::MouseMove && !g_waiting.empty() &&
        g_waiting.back().kind == InputKind::MouseMove)
        g_waiting.back() = ev;
    else
        g_waiting.push_back(ev);
}

// Runs the timer that looks again for held input while events wait, and stops it after.
void WatchHold(bool on) {
    if (on == g_holdTimer) return;
    g_holdTimer = on;
    HAB hab = WinQueryAnchorBlock(g_input);
    if (on)
        WinStartTimer(hab, g_input, kHoldTimer, kHoldTimerMs);
    else
        WinStopTimer(hab, g_input, kHoldTimer);
}

// Routes the waiting events in order, each once the last routed input was processed (held
// input). Before each, the input already posted to pmshell's own windows (the window list)
// is handled: an injected event arrives as a send, which would otherwise overtake it.
// `first` receives the result of the first event.
void RouteWaiting(HAB hab, bool *first) {
    while (!g_waiting.empty()) {
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, WM_MOUSEMOVE, WM_CHAR, PM_REMOVE)) WinDispatchMsg(hab, &q);
        if (pm::InputHeld()) break;
        InputEvent ev = g_waiting.front();
        g_waiting.pop_front();
        bool routed = pm::RouteInput(ev) != 0;
        if (first) *first = routed;
        first = nullptr;
    }
    WatchHold(!g_waiting.empty());
}

// Routes what waits unless an event is being routed already.
void RouteWhenFree(HWND hwnd) {
    if (g_turnDepth > 0) return;
    ++g_turnDepth;
    RouteWaiting(WinQueryAnchorBlock(hwnd), nullptr);
    --g_turnDepth;
}

MRESULT EXPENTRY InputWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case kRequestInput: {
            Wait(UnpackInput(mp1, mp2), WinInSendMsg(WinQueryAnchorBlock(hwnd)));
            if (g_turnDepth > 0) return MRFROMSHORT(TRUE);  // routed when its turn comes
            bool routed = true;  // stays so when the event waits for held input
            ++g_turnDepth;
            RouteWaiting(WinQueryAnchorBlock(hwnd), &routed);
            --g_turnDepth;
            return MRFROMSHORT(routed);
        }
        case kRequestInputPending:
            return MRFROMLONG(g_waiting.size() + (g_turnDepth > 0 ? 1 : 0));
        case kInputReleased:
            RouteWhenFree(hwnd);
            return 0;
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) != kHoldTimer) break;
            RouteWhenFree(hwnd);
            return 0;
        case kRequestSwitch:
            return MRFROMSHORT(
                SwitchToEntry(static_cast<HSWITCH>(reinterpret_cast<uintptr_t>(mp1))));
        case kRequestWindowList: {
            InputTurn turn;
            WindowListShow();
            return MRFROMSHORT(TRUE);
        }
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void ForwardInput(const InputEvent &in) {
    if (in.kind == InputKind::None || in.kind == InputKind::Quit) return;
    InputEvent e = in;
    e.time = MonotonicMs();  // the display's own clock is not the one of injected events
    MPARAM mp1, mp2;
    PackInput(e, mp1, mp2);
    // Moves may be dropped when the input window's queue is full; the rest waits for room.
    for (int tries = 0; tries < 200; ++tries) {
        if (WinPostMsg(g_input, kRequestInput, mp1, mp2)) return;
        if (e.kind == InputKind::MouseMove) return;
        usleep(5000);
    }
}

InputTurn::InputTurn() {
    ++g_turnDepth;
}

InputTurn::~InputTurn() {
    if (g_turnDepth == 1 && !g_waiting.empty() && g_input)
        RouteWaiting(WinQueryAnchorBlock(g_input), nullptr);
    --g_turnDepth;
}

bool SwitchToEntry(HSWITCH hsw) {
    SWCNTRL ctl{};
    if (WinQuerySwitchEntry(hsw, &ctl) != 0) return false;
    HWND top = TopLevelOf(ctl.hwnd);
    if (!top) return false;
    InputTurn turn;
    if (WinSwitchToProgram(hsw) != 0) return false;
    return WinQueryActiveWindow(HWND_DESKTOP) == top;
}

bool InputStart(HAB hab, std::string &error) {
    if (!WinRegisterClass(hab, kInputWindowClass, InputWindowProc, 0, 0)) {
        error = "cannot register the input window class";
        return false;
    }
    g_input = WinCreateWindow(HWND_OBJECT, kInputWindowClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0,
                              nullptr, nullptr);
    if (!g_input || !WindowListCreate(hab)) {
        error = "cannot create the input windows";
        return false;
    }
    pm::SetWindowListHandler(WindowListShow);
    pm::SetInputRouter(g_input, kInputReleased);
    return true;
}

}  // namespace pm::shell
