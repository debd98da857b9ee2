// The fixture of the control tests: the helper, its log, input at points of the controls and
// the pels of the screen.
#include "controls_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "automation/automation.h"
#include "gpi/screen.h"
#include "input/input_event.h"
#include "input/keyboard_layout.h"
#include "shell/shell_requests.h"

namespace controlstest {

namespace at = pm::automation;
using pm::testing::Desktop;

std::string Show(const Entry &e) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %s 0x%lx 0x%lx 0x%lx", e.posted ? "post" : "send",
                  e.window.c_str(), static_cast<unsigned long>(e.msg),
                  static_cast<unsigned long>(e.mp1), static_cast<unsigned long>(e.mp2));
    return buf;
}

ControlsTest::ControlsTest() {
    char tmpl[] = "/tmp/pm_controls_log_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    logPath_ = tmpl;
}

ControlsTest::~ControlsTest() {
    desk.Shutdown();
    unlink(logPath_.c_str());
}

void ControlsTest::Start(const std::vector<std::string> &items, const std::string &hostRect) {
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    std::vector<std::string> args = {"pm_controls_helper", logPath_, hostRect};
    args.insert(args.end(), items.begin(), items.end());
    desk.Start(args);
    host = desk.WaitForWindow(kHostTitle);
    ASSERT_NE(host, 0u) << "the helper did not start";
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        FILE *f = std::fopen(logPath_.c_str(), "r");
        if (!f) return false;
        char line[256];
        bool ready = false;
        while (!ready && std::fgets(line, sizeof line, f)) ready = std::string(line) == "ready\n";
        std::fclose(f);
        return ready;
    }));
    // Everything the host's first painting brings is done before a test acts.
    Settle();
}

void ControlsTest::Settle() const {
    auto painted = [&] {
        RECTL r;
        if (WinQueryUpdateRect(host, &r)) return false;
        for (HWND w = WinQueryWindow(host, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT))
            if (WinQueryUpdateRect(w, &r)) return false;
        return true;
    };
    EXPECT_TRUE(Desktop::WaitUntil(painted)) << "the helper does not paint";
    // A painting in progress has emptied its update region already: the helper's answer
    // comes after it.
    WinSendMsg(host, WM_NULL, 0, 0);
}

HWND ControlsTest::Control(USHORT id) const {
    return WinWindowFromID(host, id);
}

std::vector<Entry> ControlsTest::Log(size_t from) const {
    return Lines(false, from);
}

std::vector<Entry> ControlsTest::OwnerLog(size_t from) const {
    return Lines(true, from);
}

std::vector<Entry> ControlsTest::Lines(bool owner, size_t from) const {
    std::vector<Entry> out;
    FILE *f = std::fopen(logPath_.c_str(), "r");
    if (!f) return out;
    char line[256];
    size_t n = 0;
    while (std::fgets(line, sizeof line, f)) {
        char kind[8], window[32];
        unsigned long msg, mp1, mp2;
        if (std::sscanf(line, "%7s %31s %lx %lx %lx", kind, window, &msg, &mp1, &mp2) != 5)
            continue;
        if ((std::string(kind) == "proc") != owner || n++ < from) continue;
        Entry e;
        e.posted = std::string(kind) == "post";
        e.window = window;
        e.msg = static_cast<ULONG>(msg);
        e.mp1 = mp1;
        e.mp2 = mp2;
        out.push_back(e);
    }
    std::fclose(f);
    return out;
}

std::vector<Entry> ControlsTest::Since(size_t from, const std::string &window,
                                       std::vector<ULONG> msgs) const {
    std::vector<Entry> out;
    for (const Entry &e : Log(from)) {
        if (!window.empty() && e.window != window) continue;
        bool want = msgs.empty();
        for (ULONG m : msgs) want |= e.msg == m;
        if (want) out.push_back(e);
    }
    return out;
}

bool ControlsTest::WaitFor(size_t from, const std::string &window, ULONG msg, size_t count) const {
    return Desktop::WaitUntil([&] { return Since(from, window, {msg}).size() >= count; });
}

std::vector<Entry> ControlsTest::Notes(size_t from, USHORT id, USHORT code) const {
    std::vector<Entry> out;
    for (const Entry &e : Since(from, "host", {WM_CONTROL}))
        if (e.lo1() == id && e.hi1() == code) out.push_back(e);
    return out;
}

bool ControlsTest::WaitNote(size_t from, USHORT id, USHORT code, size_t count) const {
    return Desktop::WaitUntil([&] { return Notes(from, id, code).size() >= count; });
}

POINTL ControlsTest::ScreenPoint(HWND hwnd, LONG x, LONG y) const {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
}

POINTL ControlsTest::Middle(HWND hwnd) const {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    return POINTL{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
}

void ControlsTest::Move(HWND hwnd, LONG x, LONG y) {
    POINTL p = ScreenPoint(hwnd, x, y);
    ASSERT_TRUE(at::InjectMove(p.x, p.y));
}

void ControlsTest::Press(HWND hwnd, LONG x, LONG y) {
    POINTL p = ScreenPoint(hwnd, x, y);
    ASSERT_TRUE(at::InjectButton(p.x, p.y, 1, true));
}

void ControlsTest::Release(HWND hwnd, LONG x, LONG y) {
    POINTL p = ScreenPoint(hwnd, x, y);
    ASSERT_TRUE(at::InjectButton(p.x, p.y, 1, false));
}

void ControlsTest::Click(HWND hwnd, LONG x, LONG y) {
    POINTL p = ScreenPoint(hwnd, x, y);
    ASSERT_TRUE(at::InjectClick(p.x, p.y));
}

void ControlsTest::ClickMiddle(HWND hwnd) {
    POINTL m = Middle(hwnd);
    Click(hwnd, m.x, m.y);
}

void ControlsTest::Key(const std::string &name) {
    std::string error;
    ASSERT_TRUE(at::InjectKey(name, error)) << error;
}

namespace {
// One key event as a device gives it, by the key's scan code.
bool SendKey(const std::string &name, bool up) {
    pm::LayoutKey k;
    if (!pm::KeyOfName(name, k)) return false;
    pm::InputEvent e;
    e.kind = pm::InputKind::Key;
    e.scancode = k.scancode;
    if (up) e.flags = KC_KEYUP | KC_PREVDOWN;
    MPARAM mp1, mp2;
    pm::PackInput(e, mp1, mp2);
    HWND input = pm::shell::FindInputWindow();
    return input && SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestInput, mp1, mp2)) != 0;
}
}  // namespace

void ControlsTest::KeyDown(const std::string &name) {
    ASSERT_TRUE(SendKey(name, false)) << name;
}
void ControlsTest::KeyUp(const std::string &name) {
    ASSERT_TRUE(SendKey(name, true)) << name;
}

void ControlsTest::Type(const std::string &text) {
    ASSERT_TRUE(at::InjectText(text));
}

uint32_t ControlsTest::Pel(HWND hwnd, LONG x, LONG y) const {
    POINTL p = ScreenPoint(hwnd, x, y);
    pm::ScreenState *s = pm::Screen();
    if (!s || p.x < 0 || p.y < 0 || p.x >= s->cx || p.y >= s->cy) return 0xFF000000u;
    return s->framebuffer[size_t(s->cy - 1 - p.y) * s->cx + p.x] & 0xFFFFFF;
}

long ControlsTest::Count(HWND hwnd, const RECTL &r, uint32_t rgb) const {
    long n = 0;
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x) n += Pel(hwnd, x, y) == rgb;
    return n;
}

long ControlsTest::CountOther(HWND hwnd, const RECTL &r, uint32_t rgb) const {
    long n = 0;
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x) n += Pel(hwnd, x, y) != rgb;
    return n;
}

bool ControlsTest::InkColumns(HWND hwnd, const RECTL &r, uint32_t ground, LONG &left,
                              LONG &right) const {
    bool any = false;
    for (LONG x = r.xLeft; x < r.xRight; ++x)
        for (LONG y = r.yBottom; y < r.yTop; ++y)
            if (Pel(hwnd, x, y) != ground) {
                if (!any) left = x;
                right = x;
                any = true;
                break;
            }
    return any;
}

bool ControlsTest::InkRows(HWND hwnd, const RECTL &r, uint32_t ground, LONG &bottom,
                           LONG &top) const {
    bool any = false;
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x)
            if (Pel(hwnd, x, y) != ground) {
                if (!any) bottom = y;
                top = y;
                any = true;
                break;
            }
    return any;
}

uint32_t ControlsTest::SysRgb(LONG sysColor) {
    return static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, sysColor, 0));
}

void ControlsTest::Shot(HWND hwnd, const std::string &name) const {
    const char *dir = std::getenv("PM_CONTROLS_SHOTS");
    if (!dir || !*dir) return;
    Settle();
    std::string error;
    EXPECT_TRUE(at::Screenshot(std::string(dir) + "/" + name + ".png", hwnd, error)) << error;
}

std::string ControlsTest::Text(HWND hwnd) const {
    char buf[600] = "";
    WinQueryWindowText(hwnd, sizeof buf, buf);
    return buf;
}

}  // namespace controlstest
