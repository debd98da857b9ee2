// Automation of a running desktop: injected input goes to pmshell's input window as
// requests, so it takes exactly the path of device input; the queries read the window
// table and the screen state or ask the windows themselves with messages.
#include "automation/automation.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <regex>

#include <unistd.h>

#include "wm/layer_tools.h"
#include "gpi/screen.h"
#include "gpi/screenshot.h"
#include "input/click_point.h"
#include "shell/shell_requests.h"

namespace pm::automation {

namespace {

using pm::shell::InputKind;
using pm::shell::InputRequest;

constexpr LONG kLitFirst = -1;         // LIT_FIRST: start of a selection query
constexpr LONG kLitNone = -1;          // LIT_NONE: no (further) selected item
constexpr USHORT kFidClient = 0x8008;  // FID_CLIENT: the client window of a frame
constexpr char kFrameClass[] = "#1";

uint32_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool Send(const InputRequest &r) {
    HWND input = pm::shell::FindInputWindow();
    if (!input) return false;
    MPARAM mp1, mp2;
    pm::shell::PackInput(r, mp1, mp2);
    return SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestInput, mp1, mp2)) != 0;
}

InputRequest Mouse(InputKind kind, LONG x, LONG y, int button, uint32_t time) {
    InputRequest r;
    r.kind = kind;
    r.button = static_cast<uint8_t>(button);
    r.x = static_cast<int16_t>(x < -32768 ? -32768 : x > 32767 ? 32767 : x);
    r.y = static_cast<int16_t>(y < -32768 ? -32768 : y > 32767 ? 32767 : y);
    r.time = time;
    return r;
}

// One key: virtual key, character and PC scan code.
struct KeyDef {
    uint8_t vk = 0;
    uint16_t ch = 0;
    uint8_t scancode = 0;
    bool shift = false;  // the character needs the shift key (US layout)
};

uint8_t ScanCodeOfChar(char c) {
    static const char *rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const uint8_t starts[] = {0x02, 0x10, 0x1E, 0x2B};
    for (int r = 0; r < 4; ++r)
        if (const char *p = std::strchr(rows[r], c))
            return static_cast<uint8_t>(starts[r] + (p - rows[r]));
    return c == ' ' ? 0x39 : 0;
}

// The key that types character `c`: its unshifted character's scan code, shift if needed.
bool KeyOfChar(char c, KeyDef &k) {
    static const char plain[] = "1234567890-=[]\\;',./`";
    static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    k = KeyDef{};
    k.ch = static_cast<uint8_t>(c);
    char base = c;
    if (c >= 'A' && c <= 'Z') {
        base = static_cast<char>(c - 'A' + 'a');
        k.shift = true;
    } else if (const char *p = std::strchr(shifted, c); p && c) {
        base = plain[p - shifted];
        k.shift = true;
    }
    if (c == ' ') k.vk = VK_SPACE;
    if (c == '\n' || c == '\r') {
        k.vk = VK_NEWLINE;
        k.ch = '\r';
        k.scancode = 0x1C;
        return true;
    }
    if (c == '\t') {
        k.vk = VK_TAB;
        k.ch = 9;
        k.scancode = 0x0F;
        return true;
    }
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    k.scancode = ScanCodeOfChar(base);
    return true;
}

bool NamedKey(const std::string &name, KeyDef &k) {
    static const struct {
        const char *name;
        uint8_t vk;
        uint16_t ch;
        uint8_t scancode;
    } keys[] = {
        {"enter", VK_NEWLINE, '\r', 0x1C},
        {"return", VK_NEWLINE, '\r', 0x1C},
        {"newline", VK_NEWLINE, '\r', 0x1C},
        {"kpenter", VK_ENTER, '\r', 0x5A},
        {"esc", VK_ESC, 27, 0x01},
        {"escape", VK_ESC, 27, 0x01},
        {"tab", VK_TAB, 9, 0x0F},
        {"backtab", VK_BACKTAB, 0, 0x0F},
        {"backspace", VK_BACKSPACE, 8, 0x0E},
        {"space", VK_SPACE, ' ', 0x39},
        {"insert", VK_INSERT, 0, 0x52},
        {"delete", VK_DELETE, 0, 0x53},
        {"home", VK_HOME, 0, 0x47},
        {"end", VK_END, 0, 0x4F},
        {"pageup", VK_PAGEUP, 0, 0x49},
        {"pagedown", VK_PAGEDOWN, 0, 0x51},
        {"left", VK_LEFT, 0, 0x4B},
        {"right", VK_RIGHT, 0, 0x4D},
        {"up", VK_UP, 0, 0x48},
        {"down", VK_DOWN, 0, 0x50},
        {"shift", VK_SHIFT, 0, 0x2A},
        {"ctrl", VK_CTRL, 0, 0x1D},
        {"alt", VK_ALT, 0, 0x38},
        {"capslock", VK_CAPSLOCK, 0, 0x3A},
        {"numlock", VK_NUMLOCK, 0, 0x45},
        {"scrolllock", VK_SCRLLOCK, 0, 0x46},
        {"pause", VK_PAUSE, 0, 0},
        {"printscreen", VK_PRINTSCRN, 0, 0},
        {"f11", VK_F11, 0, 0x57},
        {"f12", VK_F12, 0, 0x58},
    };
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto &e : keys)
        if (lower == e.name) {
            k = KeyDef{e.vk, e.ch, e.scancode, false};
            return true;
        }
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(lower[1]))) {
        int n = std::atoi(lower.c_str() + 1);
        if (n >= 1 && n <= 10) {
            k = KeyDef{static_cast<uint8_t>(VK_F1 + n - 1), 0, static_cast<uint8_t>(0x3B + n - 1),
                       false};
            return true;
        }
    }
    return name.size() == 1 && KeyOfChar(name[0], k);
}

InputRequest KeyEvent(const KeyDef &k, bool up, bool withChar) {
    InputRequest r;
    r.kind = InputKind::Key;
    r.vk = k.vk;
    r.ch = k.ch;
    r.scancode = k.scancode;
    r.flags = KC_SCANCODE;
    if (k.vk) r.flags |= KC_VIRTUALKEY;
    if (k.ch && withChar) r.flags |= KC_CHAR;
    if (up) r.flags |= KC_KEYUP | KC_PREVDOWN;
    r.time = NowMs();
    return r;
}

const KeyDef kShift{VK_SHIFT, 0, 0x2A, false};
const KeyDef kCtrl{VK_CTRL, 0, 0x1D, false};
const KeyDef kAlt{VK_ALT, 0, 0x38, false};

// Presses the key with the modifiers held, then releases everything in reverse order.
bool Press(const KeyDef &k, bool shift, bool ctrl, bool alt) {
    // What counts is whether the key's press reached a window; the modifiers' own
    // messages may find no focus window (the key itself may open one, as Ctrl+Esc does).
    if (shift) Send(KeyEvent(kShift, false, false));
    if (ctrl) Send(KeyEvent(kCtrl, false, false));
    if (alt) Send(KeyEvent(kAlt, false, false));
    bool withChar = !ctrl && !alt;
    bool ok = Send(KeyEvent(k, false, withChar));
    Send(KeyEvent(k, true, withChar));
    if (alt) Send(KeyEvent(kAlt, true, false));
    if (ctrl) Send(KeyEvent(kCtrl, true, false));
    if (shift) Send(KeyEvent(kShift, true, false));
    return ok;
}

void Collect(HWND parent, const WindowQuery &q, const std::regex *re, std::vector<HWND> &out) {
    char cls[80], text[600];
    for (HWND h = WinQueryWindow(parent, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT)) {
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
        Collect(h, q, re, out);
    }
}

}  // namespace

bool InjectMove(LONG x, LONG y) {
    return Send(Mouse(InputKind::Move, x, y, 0, NowMs()));
}

bool InjectButton(LONG x, LONG y, int button, bool down, uint32_t timeMs) {
    return Send(Mouse(down ? InputKind::ButtonDown : InputKind::ButtonUp, x, y, button,
                      timeMs ? timeMs : NowMs()));
}

uint32_t InputClockMs() {
    return NowMs();
}

bool InjectClick(LONG x, LONG y, int button, bool twice) {
    uint32_t t = NowMs();
    // The pointer moves there first, as a real mouse would.
    bool ok = Send(Mouse(InputKind::Move, x, y, 0, t));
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
    KeyDef k;
    if (!NamedKey(rest, k)) {
        error = "unknown key '" + rest + "'";
        return false;
    }
    if (k.shift) shift = true;
    if (shift && k.vk == VK_TAB) k.vk = VK_BACKTAB;
    // With shift held a character key gives its shifted character ("shift+a" is 'A').
    if (shift && !k.shift && !k.vk && k.ch) {
        static const char plain[] = "1234567890-=[]\\;',./`";
        static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
        char c = static_cast<char>(k.ch);
        if (c >= 'a' && c <= 'z')
            k.ch = static_cast<uint16_t>(c - 'a' + 'A');
        else if (const char *p = std::strchr(plain, c))
            k.ch = static_cast<uint8_t>(shifted[p - plain]);
    }
    if (!Press(k, shift, ctrl, alt)) {
        error = "pmshell did not deliver the key '" + name + "'";
        return false;
    }
    return true;
}

bool InjectText(const std::string &text) {
    bool ok = true;
    for (char c : text) {
        KeyDef k;
        if (!KeyOfChar(c, k)) return false;
        ok &= Press(k, k.shift, false, false);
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
    uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    std::vector<HWND> found;
    for (;;) {
        if (!FindWindows(q, found, error)) return 0;
        if (!found.empty()) return found.front();
        if (NowMs() >= deadline) return 0;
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

int SaveApplications() {
    WindowQuery q;
    q.cls = kFrameClass;
    std::vector<HWND> frames;
    std::string ignored;
    FindWindows(q, frames, ignored);
    int told = 0;
    for (HWND frame : frames) {
        HWND client = WinWindowFromID(frame, kFidClient);
        if (!client) continue;
        WinSendMsg(client, WM_SAVEAPPLICATION, 0, 0);
        ++told;
    }
    return told;
}

}  // namespace pm::automation
