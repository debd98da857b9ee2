// Automation: injected input in the platform's terms (down and up for each click and key,
// characters with their US-layout scan codes) and the screen state as text.
#include "gpi/automation.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "core/futex.h"
#include "core/window_manager.h"
#include "gpi/region.h"
#include "gpi/screen.h"
#include "gpi/window_paint.h"

namespace pm {

namespace {

struct NamedKey {
    const char *name;
    uint16_t vk, ch;
    uint8_t scan;
};
const NamedKey kKeys[] = {
    {"Enter", VK_NEWLINE, '\r', 0x1C}, {"Return", VK_NEWLINE, '\r', 0x1C},
    {"Tab", VK_TAB, 9, 0x0F},          {"Esc", VK_ESC, 27, 0x01},
    {"Escape", VK_ESC, 27, 0x01},      {"Backspace", VK_BACKSPACE, 8, 0x0E},
    {"Space", VK_SPACE, ' ', 0x39},    {"Delete", VK_DELETE, 0, 0x53},
    {"Insert", VK_INSERT, 0, 0x52},    {"Home", VK_HOME, 0, 0x47},
    {"End", VK_END, 0, 0x4F},          {"PageUp", VK_PAGEUP, 0, 0x49},
    {"PageDown", VK_PAGEDOWN, 0, 0x51}, {"Left", VK_LEFT, 0, 0x4B},
    {"Right", VK_RIGHT, 0, 0x4D},      {"Up", VK_UP, 0, 0x48},
    {"Down", VK_DOWN, 0, 0x50},
};
const uint8_t kFunctionScan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

// US-layout scan code of a character and whether it needs the shift key.
uint8_t CharScan(char c, bool &shift) {
    static const char *rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char *shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    for (int r = 0; r < 4; ++r) {
        const char *p = std::strchr(rows[r], c);
        if (p && c) {
            shift = false;
            return static_cast<uint8_t>(first[r] + (p - rows[r]));
        }
        p = std::strchr(shifted[r], c);
        if (p && c) {
            shift = true;
            return static_cast<uint8_t>(first[r] + (p - shifted[r]));
        }
    }
    shift = false;
    return c == ' ' ? 0x39 : 0;
}

void Key(uint16_t vk, uint16_t ch, uint8_t scan, uint16_t mods, bool up) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.vk = vk;
    e.ch = ch;
    e.scancode = scan;
    e.flags = static_cast<uint16_t>(KC_SCANCODE | mods | (vk ? KC_VIRTUALKEY : 0) |
                                    (ch && !(mods & (KC_CTRL | KC_ALT)) ? KC_CHAR : 0) |
                                    (up ? KC_KEYUP | KC_PREVDOWN : 0));
    RouteInput(e);
}

void Modifier(uint16_t vk, uint8_t scan, uint16_t mods, bool up) { Key(vk, 0, scan, mods, up); }

}  // namespace

bool InjectMove(LONG x, LONG y) {
    InputEvent e;
    e.kind = InputKind::MouseMove;
    e.x = x;
    e.y = y;
    RouteInput(e);
    return true;
}

bool InjectClick(LONG x, LONG y, int button, bool doubleClick) {
    if (button < 1 || button > 3) return false;
    InjectMove(x, y);
    // The presses of a double click carry times 1 ms apart, so that they make a double
    // click however slowly they are delivered; a single click takes the present time.
    uint32_t t = doubleClick ? static_cast<uint32_t>(MonotonicNs() / 1000000) : 0;
    for (int n = 0; n < (doubleClick ? 2 : 1); ++n)
        for (InputKind k : {InputKind::ButtonDown, InputKind::ButtonUp}) {
            InputEvent e;
            e.kind = k;
            e.x = x;
            e.y = y;
            e.button = button;
            e.time = doubleClick ? t + static_cast<uint32_t>(n) : 0;
            RouteInput(e);
        }
    return true;
}

bool WindowClickPoint(HWND hwnd, POINTL &pt) {
    if (!SessionHead()) return false;
    SessionLock lock;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return false;
    RectList vis;
    VisibleRegionLocked(index, false, vis);
    RECTL r = WindowScreenRect(index);
    if (!vis.Empty()) {
        // The middle of the largest visible piece, so the click lands on the window.
        const RECTL *best = &vis.Rects().front();
        for (const RECTL &c : vis.Rects())
            if ((long long)(c.xRight - c.xLeft) * (c.yTop - c.yBottom) >
                (long long)(best->xRight - best->xLeft) * (best->yTop - best->yBottom))
                best = &c;
        r = *best;
    }
    pt = POINTL{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    return true;
}

bool InjectKey(const std::string &keyName) {
    std::string name = keyName;
    uint16_t mods = 0;
    for (;;) {
        size_t plus = name.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 >= name.size()) break;
        std::string m = name.substr(0, plus);
        if (!strcasecmp(m.c_str(), "Ctrl")) mods |= KC_CTRL;
        else if (!strcasecmp(m.c_str(), "Alt")) mods |= KC_ALT;
        else if (!strcasecmp(m.c_str(), "Shift")) mods |= KC_SHIFT;
        else return false;
        name = name.substr(plus + 1);
    }
    uint16_t vk = 0, ch = 0;
    uint8_t scan = 0;
    bool found = false;
    for (const NamedKey &k : kKeys)
        if (!strcasecmp(k.name, name.c_str())) {
            vk = k.vk;
            ch = k.ch;
            scan = k.scan;
            found = true;
        }
    if (!found && (name[0] == 'F' || name[0] == 'f') && name.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) {
            vk = static_cast<uint16_t>(VK_F1 + n - 1);
            scan = kFunctionScan[n - 1];
            found = true;
        }
    }
    if (!found && name.size() == 1) {
        bool shift;
        ch = static_cast<unsigned char>(name[0]);
        scan = CharScan(name[0], shift);
        if (shift) mods |= KC_SHIFT;
        found = true;
    }
    if (!found) return false;
    if (vk == VK_TAB && (mods & KC_SHIFT)) vk = VK_BACKTAB;
    if (mods & KC_SHIFT) Modifier(VK_SHIFT, 0x2A, mods & ~KC_SHIFT, false);
    if (mods & KC_CTRL) Modifier(VK_CTRL, 0x1D, mods & ~KC_CTRL, false);
    if (mods & KC_ALT) Modifier(VK_ALT, 0x38, mods & ~KC_ALT, false);
    Key(vk, ch, scan, mods, false);
    Key(vk, ch, scan, mods, true);
    if (mods & KC_ALT) Modifier(VK_ALT, 0x38, mods, true);
    if (mods & KC_CTRL) Modifier(VK_CTRL, 0x1D, mods & ~KC_ALT, true);
    if (mods & KC_SHIFT) Modifier(VK_SHIFT, 0x2A, KC_SHIFT, true);
    return true;
}

bool InjectText(const std::string &text) {
    for (char c : text) {
        if (c == '\n') {
            if (!InjectKey("Enter")) return false;
            continue;
        }
        bool shift;
        uint8_t scan = CharScan(c, shift);
        uint16_t mods = shift ? KC_SHIFT : 0;
        if (shift) Modifier(VK_SHIFT, 0x2A, 0, false);
        uint16_t vk = c == ' ' ? VK_SPACE : 0;
        Key(vk, static_cast<unsigned char>(c), scan, mods, false);
        Key(vk, static_cast<unsigned char>(c), scan, mods, true);
        if (shift) Modifier(VK_SHIFT, 0x2A, KC_SHIFT, true);
    }
    return true;
}

std::string SwitchListText() {
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    std::vector<char> buf(sizeof(ULONG) + (n + 1) * sizeof(SWENTRY));
    auto *blk = reinterpret_cast<PSWBLOCK>(buf.data());
    WinQuerySwitchList(0, blk, static_cast<ULONG>(buf.size()));
    std::string out;
    for (ULONG i = 0; i < blk->cswentry; ++i) {
        SWENTRY e;
        std::memcpy(&e, buf.data() + offsetof(SWBLOCK, aswentry) + i * sizeof(SWENTRY), sizeof e);
        char line[160];
        std::snprintf(line, sizeof line, "%08x %08x %lu %s %s\n", e.hswitch, e.swctl.hwnd,
                      static_cast<unsigned long>(e.swctl.idProcess),
                      (e.swctl.uchVisibility & SWL_INVISIBLE) ? "invisible" : "visible",
                      e.swctl.szSwtitle);
        out += line;
    }
    return out;
}

std::string AlarmText() {
    char text[96];
    std::snprintf(text, sizeof text, "warning %ld\nnote %ld\nerror %ld\n", ScreenAlarmCount(WA_WARNING),
                  ScreenAlarmCount(WA_NOTE), ScreenAlarmCount(WA_ERROR));
    return text;
}

}  // namespace pm
