// pmshell's input window: device events from the display thread (posted) and events
// injected by pmctl and pm/testing (sent) wait in one line and are routed in order by the
// layer's input routing (pm::RouteInput); it also carries out window list switches.
#include "shell/input_window.h"

#include <ctime>
#include <deque>

#include <unistd.h>

#include "shell/window_list.h"

namespace pm::shell {

namespace {

HWND g_input = 0;
int g_turnDepth = 0;  // InputTurn scopes alive
std::deque<InputRequest> g_waiting;

uint32_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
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

bool RouteRequest(const InputRequest &r) {
    InputEvent e;
    switch (r.kind) {
        case InputKind::Move:
            e.kind = pm::InputKind::MouseMove;
            break;
        case InputKind::ButtonDown:
            e.kind = pm::InputKind::ButtonDown;
            break;
        case InputKind::ButtonUp:
            e.kind = pm::InputKind::ButtonUp;
            break;
        case InputKind::Key:
            e.kind = pm::InputKind::Key;
            break;
        default:
            return false;
    }
    e.x = r.x;
    e.y = r.y;
    e.button = r.button;
    e.time = r.time;
    e.flags = r.flags;
    e.ch = r.ch;
    e.vk = r.vk;
    e.scancode = r.scancode;
    return pm::RouteInput(e) != 0;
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
        bool routed = RouteRequest(ev);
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
        case kRequestSwitch:
            return MRFROMSHORT(
                SwitchToEntry(static_cast<HSWITCH>(reinterpret_cast<uintptr_t>(mp1))));
        case kRequestWindowList: {
            InputTurn turn;
            WindowListShow();
            return MRFROMSHORT(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void ForwardInput(const InputEvent &in) {
    InputRequest r;
    switch (in.kind) {
        case pm::InputKind::MouseMove:
            r.kind = InputKind::Move;
            break;
        case pm::InputKind::ButtonDown:
            r.kind = InputKind::ButtonDown;
            break;
        case pm::InputKind::ButtonUp:
            r.kind = InputKind::ButtonUp;
            break;
        case pm::InputKind::Key:
            r.kind = InputKind::Key;
            break;
        case pm::InputKind::Quit:
            return;
    }
    r.button = static_cast<uint8_t>(in.button);
    r.x = static_cast<int16_t>(in.x);
    r.y = static_cast<int16_t>(in.y);
    r.flags = in.flags;
    r.ch = in.ch;
    r.vk = static_cast<uint8_t>(in.vk);
    r.scancode = in.scancode;
    r.time = NowMs();  // the display's own clock is not the one of injected events
    MPARAM mp1, mp2;
    PackInput(r, mp1, mp2);
    // Moves may be dropped when the input window's queue is full; the rest waits for room.
    for (int tries = 0; tries < 200; ++tries) {
        if (WinPostMsg(g_input, kRequestInput, mp1, mp2)) return;
        if (r.kind == InputKind::Move) return;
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
    return true;
}

}  // namespace pm::shell
