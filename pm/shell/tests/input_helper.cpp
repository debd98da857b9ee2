// A program for the input and automation tests: it creates top-level windows on the desktop
// and writes every input message it gets to a log file, one line each, in the order a
// message monitor sees them (posted messages as an input hook sees them taken):
//   post NAME MSG MP1 MP2 TIME X Y     (taken from the queue: QMSG time and ptl)
//   send NAME MSG MP1 MP2              (sent: activation, focus, saving, hit tests, and
//                                       WM_TRANSLATEACCEL with the MP1 and MP2 of its QMSG)
//   got NAME MSG MP1 MP2               (a command WinGetMsg returned: a translated key)
//   pm_input_helper LOG NAME:X,Y,CX,CY[:OPT,...] ...
// Options: child (a child NAME.child at 10,10 of 40x40), switch (a window list entry titled
// NAME), listbox (answers the list box queries with four items, 1 and 3 selected), frame (the
// window is a frame with a client NAME.client, id FID_CLIENT, filling it), hang (once its
// windows exist the program never reads its queue again: a program that does not respond),
// hit=ANSWER and childhit=ANSWER (the window, or its child, is of a class with CS_HITTEST and
// answers WM_HITTEST with normal, transparent, discard, error, a number, or default: what
// WinDefWindowProc says), accel (the window translates the press of F2 into WM_COMMAND 101
// from an accelerator), slowfocus (the child takes the focus when button 1 goes down on it,
// a tenth of a second after the press arrived: a program that is slow to handle a click).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

namespace {

constexpr USHORT kFidClient = 0x8008;
constexpr ULONG kCmdAccel = 101;    // the command F2 stands for in a window with `accel`
constexpr LONG kQwHit = 0;          // window word: the WM_HITTEST answer
constexpr LONG kQwAccel = 4;        // window word: non-zero with `accel`
constexpr LONG kHitDefault = 1000;  // answer WM_HITTEST as WinDefWindowProc does
FILE *g_log = nullptr;
bool g_hang = false;
HWND g_slowFocus = 0;  // the child that takes the focus slowly when pressed

const char *const kItems[] = {"alpha", "beta", "gamma", "say \"hi\""};
constexpr SHORT kItemCount = 4;
bool Selected(SHORT i) {
    return i == 1 || i == 3;
}

std::string NameOf(HWND hwnd) {
    char text[256] = "";
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
}

bool IsInput(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_CHAR) || (msg >= WM_CHORD && msg <= WM_ENDSELECT);
}

void LogPosted(const QMSG &q) {
    if (!IsInput(q.msg)) return;
    std::fprintf(g_log, "post %s %lx %lx %lx %lu %ld %ld\n", NameOf(q.hwnd).c_str(),
                 static_cast<unsigned long>(q.msg),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(q.mp1)),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(q.mp2)),
                 static_cast<unsigned long>(q.time), static_cast<long>(q.ptl.x),
                 static_cast<long>(q.ptl.y));
    std::fflush(g_log);
}

void LogLine(const char *kind, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::fprintf(g_log, "%s %s %lx %lx %lx\n", kind, NameOf(hwnd).c_str(),
                 static_cast<unsigned long>(msg),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp1)),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp2)));
    std::fflush(g_log);
}

void LogSent(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LogLine("send", hwnd, msg, mp1, mp2);
}

// The input hook of the helper's queue: what a monitor sees of the posted messages.
BOOL EXPENTRY InputHook(HAB, PQMSG pqmsg, ULONG) {
    LogPosted(*pqmsg);
    return FALSE;
}

// A window with `accel`: the press of F2 is the accelerator of command kCmdAccel, a
// WM_COMMAND for the window (as WinTranslateAccel makes it for a frame).
bool TranslateAccel(HWND hwnd, QMSG *q) {
    USHORT fs = SHORT1FROMMP(q->mp1);
    if (q->msg != WM_CHAR || (fs & KC_KEYUP) || !(fs & KC_VIRTUALKEY) ||
        SHORT2FROMMP(q->mp2) != VK_F2)
        return false;
    q->hwnd = hwnd;
    q->msg = WM_COMMAND;
    q->mp1 = MPFROMSHORT(kCmdAccel);
    q->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return true;
}

MRESULT EXPENTRY HelperProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_SAVEAPPLICATION:
            LogSent(hwnd, msg, mp1, mp2);
            return 0;
        case WM_HITTEST: {
            LogSent(hwnd, msg, mp1, mp2);
            LONG answer = static_cast<LONG>(WinQueryWindowULong(hwnd, kQwHit));
            if (answer == kHitDefault) return WinDefWindowProc(hwnd, msg, mp1, mp2);
            return MRFROMSHORT(static_cast<SHORT>(answer));
        }
        case WM_TRANSLATEACCEL: {
            auto *q = static_cast<QMSG *>(mp1);
            LogSent(hwnd, msg, q->mp1, q->mp2);
            if (WinQueryWindowULong(hwnd, kQwAccel) && TranslateAccel(hwnd, q))
                return MRFROMSHORT(TRUE);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_CHAR:
            return MRFROMSHORT(TRUE);  // handled: keys stay with this window
        case WM_BUTTON1DOWN:
            if (hwnd != g_slowFocus) return WinDefWindowProc(hwnd, msg, mp1, mp2);
            usleep(100000);
            WinSetFocus(HWND_DESKTOP, hwnd);
            return MRFROMSHORT(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// The answer a hit= option names (or gives as a number); false for a name that is none.
bool HitAnswer(const std::string &name, LONG &answer) {
    char *end = nullptr;
    long n = std::strtol(name.c_str(), &end, 10);
    if (!name.empty() && *end == '\0') {
        answer = n;
        return true;
    }
    const struct {
        const char *name;
        LONG answer;
    } answers[] = {{"normal", HT_NORMAL},
                   {"transparent", HT_TRANSPARENT},
                   {"discard", HT_DISCARD},
                   {"error", HT_ERROR},
                   {"default", kHitDefault}};
    for (const auto &a : answers)
        if (name == a.name) {
            answer = a.answer;
            return true;
        }
    return false;
}

MRESULT EXPENTRY ListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case LM_QUERYITEMCOUNT:
            return MRFROMSHORT(kItemCount);
        case LM_QUERYSELECTION: {
            SHORT after = static_cast<SHORT>(SHORT1FROMMP(mp1));  // LIT_FIRST (-1): from the start
            for (SHORT i = static_cast<SHORT>(after < 0 ? 0 : after + 1); i < kItemCount; ++i)
                if (Selected(i)) return MRFROMSHORT(i);
            return MRFROMSHORT(-1);
        }
        case LM_QUERYITEMHANDLE: {
            SHORT i = static_cast<SHORT>(SHORT1FROMMP(mp1));
            return MRFROMLONG(i >= 0 && i < kItemCount ? 0x100 + i : 0);
        }
        case LM_QUERYITEMTEXT: {
            SHORT i = static_cast<SHORT>(SHORT1FROMMP(mp1));
            USHORT cch = SHORT2FROMMP(mp1);
            if (i < 0 || i >= kItemCount || !mp2 || !cch) return 0;
            int n = std::snprintf(static_cast<char *>(mp2), cch, "%s", kItems[i]);
            return MRFROMSHORT(n);
        }
        default:
            return HelperProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT EXPENTRY FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return HelperProc(hwnd, msg, mp1, mp2);
}

bool Create(HAB hab, const char *desc) {
    char name[128];
    long x, y, cx, cy;
    int used = 0;
    if (std::sscanf(desc, "%127[^:]:%ld,%ld,%ld,%ld%n", name, &x, &y, &cx, &cy, &used) != 5)
        return false;
    std::string opts = desc[used] == ':' ? desc + used + 1 : "";
    auto has = [&](const char *o) {
        return (',' + opts + ',').find(std::string(",") + o + ",") != std::string::npos;
    };
    // The value of an option NAME=VALUE, empty when it is not given.
    auto value = [&](const char *o) {
        std::string list = ',' + opts + ',', key = std::string(",") + o + "=";
        size_t at = list.find(key);
        if (at == std::string::npos) return std::string();
        at += key.size();
        return list.substr(at, list.find(',', at) - at);
    };
    LONG hit = 0, childHit = 0;
    bool hitTests = !value("hit").empty(), childHitTests = !value("childhit").empty();
    if ((hitTests && !HitAnswer(value("hit"), hit)) ||
        (childHitTests && !HitAnswer(value("childhit"), childHit)))
        return false;
    const char *cls = hitTests         ? "InputHelperHit"
                      : has("listbox") ? "InputHelperList"
                                       : "InputHelper";
    HWND hwnd;
    if (has("frame")) {
        CLASSINFO ci;
        if (!WinQueryClassInfo(hab, WC_FRAME, &ci))
            WinRegisterClass(hab, WC_FRAME, FrameProc, 0, 0);
        hwnd = WinCreateWindow(HWND_DESKTOP, WC_FRAME, name, WS_VISIBLE, x, y, cx, cy, 0, HWND_TOP,
                               1, nullptr, nullptr);
        if (!hwnd) return false;
        std::string client = std::string(name) + ".client";
        if (!WinCreateWindow(hwnd, "InputHelper", client.c_str(), WS_VISIBLE, 0, 0, cx, cy, hwnd,
                             HWND_TOP, kFidClient, nullptr, nullptr))
            return false;
    } else {
        hwnd = WinCreateWindow(HWND_DESKTOP, cls, name, WS_VISIBLE, x, y, cx, cy, 0, HWND_TOP, 1,
                               nullptr, nullptr);
        if (!hwnd) return false;
    }
    WinSetWindowULong(hwnd, kQwHit, static_cast<ULONG>(hit));
    WinSetWindowULong(hwnd, kQwAccel, has("accel") ? 1 : 0);
    if (has("child") || childHitTests) {
        std::string child = std::string(name) + ".child";
        HWND c =
            WinCreateWindow(hwnd, childHitTests ? "InputHelperHit" : "InputHelper", child.c_str(),
                            WS_VISIBLE, 10, 10, 40, 40, hwnd, HWND_TOP, 2, nullptr, nullptr);
        if (!c) return false;
        WinSetWindowULong(c, kQwHit, static_cast<ULONG>(childHit));
        if (has("slowfocus")) g_slowFocus = c;
    }
    if (has("hang")) g_hang = true;
    if (has("switch")) {
        SWCNTRL sw{};
        sw.hwnd = hwnd;
        sw.uchVisibility = SWL_VISIBLE;
        sw.fbJump = SWL_JUMPABLE;
        std::snprintf(sw.szSwtitle, sizeof sw.szSwtitle, "%.*s", int(sizeof sw.szSwtitle - 1),
                      name);
        if (!WinAddSwitchEntry(&sw)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "InputHelper", HelperProc, 0, 8) ||
        !WinRegisterClass(hab, "InputHelperList", ListProc, 0, 8) ||
        !WinRegisterClass(hab, "InputHelperHit", HelperProc, CS_HITTEST, 8))
        return 5;
    PFN hook = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&InputHook));
    if (!WinSetHook(hab, hmq, HK_INPUT, hook, 0)) return 7;
    for (int i = 2; i < argc; ++i)
        if (!Create(hab, argv[i])) return 6;
    while (g_hang) pause();
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) {
        if (qmsg.msg == WM_COMMAND) LogLine("got", qmsg.hwnd, qmsg.msg, qmsg.mp1, qmsg.mp2);
        WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
