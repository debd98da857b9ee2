// pmctl's screen and input commands against a private desktop: clicks and keys arrive at
// the test's window as messages, alarms and the window list are printed, screenshots are
// written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "pm/testing/desktop.h"
#include "tools/pmctl/tests/pmctl_runner.h"

using pm::testing::Desktop;
using pmctltest::Pmctl;
using pmctltest::PmctlRun;

namespace {

// The test window also answers as a list box of three items, the second selected.
MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    static const char *items[] = {"first", "second item", "third"};
    switch (msg) {
        case LM_QUERYITEMCOUNT:
            return MRFROMSHORT(3);
        case LM_QUERYSELECTION:
            return MRFROMSHORT(SHORT(SHORT1FROMMP(mp1)) < 1 ? 1 : -1);
        case LM_QUERYITEMHANDLE:
            return MRFROMLONG(0x100 + SHORT1FROMMP(mp1));
        case LM_QUERYITEMTEXT: {
            SHORT i = SHORT(SHORT1FROMMP(mp1));
            SHORT max = SHORT(SHORT2FROMMP(mp1));
            if (i < 0 || i > 2 || max <= 0) return 0;
            std::snprintf(static_cast<char *>(PVOIDFROMMP(mp2)), size_t(max), "%s", items[i]);
            return MRFROMSHORT(std::strlen(static_cast<char *>(PVOIDFROMMP(mp2))));
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class PmctlScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_TRUE(WinRegisterClass(hab, "CtlScreen", Proc, 0, 0));
        hwnd = WinCreateWindow(HWND_DESKTOP, "CtlScreen", "target", WS_VISIBLE, 100, 100, 200, 100,
                               0, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(hwnd, 0u);
        WinSetFocus(HWND_DESKTOP, hwnd);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", hwnd);
        hex = buf;
    }
    // The messages from `first` to `last` that arrive until none has come for a while; the
    // others are dispatched. Input is synchronous: each event is routed once this thread
    // has asked for a message after the one before, so the events come one by one.
    std::vector<QMSG> Take(ULONG first, ULONG last) {
        std::vector<QMSG> v;
        QMSG q;
        for (int quiet = 0; quiet < 300;) {
            if (!WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) {
                usleep(1000);
                ++quiet;
                continue;
            }
            quiet = 0;
            if (q.msg >= first && q.msg <= last)
                v.push_back(q);
            else
                WinDispatchMsg(hab, &q);
        }
        return v;
    }
    // Runs pmctl while this thread goes on handling messages: reading window texts and
    // list box items sends to this thread's window.
    PmctlRun Pumping(const std::string &args) {
        auto run = std::async(std::launch::async, [&] { return Pmctl(desk, args); });
        while (run.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            QMSG q;
            while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
        }
        return run.get();
    }
    std::string Path(const char *name) {
        return ::testing::TempDir() + "pmctl-" + std::to_string(getpid()) + "-" + name + ".png";
    }
    Desktop desk{{"--size", "640x480"}};
    HAB hab = 0;
    HWND hwnd = 0;
    std::string hex;
};

TEST_F(PmctlScreenTest, ClicksAtAPointOrAWindowArriveAsButtonMessages) {
    ASSERT_EQ(Pmctl(desk, "click 120,130").status, 0);
    std::vector<QMSG> m = Take(WM_BUTTON1DOWN, WM_BUTTON3DBLCLK);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].msg, ULONG(WM_BUTTON1DOWN));
    EXPECT_EQ(SHORT1FROMMP(m[0].mp1), 20);
    EXPECT_EQ(SHORT2FROMMP(m[0].mp1), 30);
    EXPECT_EQ(m[1].msg, ULONG(WM_BUTTON1UP));
    ASSERT_EQ(Pmctl(desk, "click " + hex + " --button 2 --double").status, 0);
    m = Take(WM_BUTTON1DOWN, WM_BUTTON3DBLCLK);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].msg, ULONG(WM_BUTTON2DOWN));
    EXPECT_EQ(m[2].msg, ULONG(WM_BUTTON2DBLCLK));
    EXPECT_EQ(SHORT1FROMMP(m[0].mp1), 100);  // the middle of the window
    EXPECT_EQ(SHORT2FROMMP(m[0].mp1), 50);
    ASSERT_EQ(Pmctl(desk, "move 150,150").status, 0);
    m = Take(WM_MOUSEMOVE, WM_MOUSEMOVE);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(SHORT1FROMMP(m.back().mp1), 50);
    EXPECT_EQ(Pmctl(desk, "click 1x2").status, 2);
    EXPECT_EQ(Pmctl(desk, "click 80017777").status, 1);
}

TEST_F(PmctlScreenTest, TypedTextAndNamedKeysArriveAsWmChar) {
    ASSERT_EQ(Pmctl(desk, "type 'Hi there'").status, 0);
    std::string typed;
    for (const QMSG &q : Take(WM_CHAR, WM_CHAR)) {
        USHORT fs = SHORT1FROMMP(q.mp1);
        if ((fs & KC_CHAR) && !(fs & KC_KEYUP)) typed += static_cast<char>(SHORT1FROMMP(q.mp2));
    }
    EXPECT_EQ(typed, "Hi there");
    ASSERT_EQ(Pmctl(desk, "key Ctrl+a F5").status, 0);
    bool ctrlA = false, f5 = false;
    for (const QMSG &q : Take(WM_CHAR, WM_CHAR)) {
        USHORT fs = SHORT1FROMMP(q.mp1);
        if (fs & KC_KEYUP) continue;
        if ((fs & KC_CTRL) && SHORT1FROMMP(q.mp2) == 'a' && !(fs & KC_CHAR)) ctrlA = true;
        if ((fs & KC_VIRTUALKEY) && SHORT2FROMMP(q.mp2) == VK_F5) f5 = true;
    }
    EXPECT_TRUE(ctrlA);
    EXPECT_TRUE(f5);
    EXPECT_EQ(Pmctl(desk, "key NoSuchKey").status, 2);  // bad input
}

TEST_F(PmctlScreenTest, AlarmsAndTheWindowListArePrinted) {
    WinAlarm(HWND_DESKTOP, WA_NOTE);
    WinAlarm(HWND_DESKTOP, WA_NOTE);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    PmctlRun r = Pmctl(desk, "alarms");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "warning 0\nnote 2\nerror 1\n");
    SWCNTRL c{};
    c.hwnd = hwnd;
    std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "Monitor 1");
    HSWITCH hs = WinAddSwitchEntry(&c);
    ASSERT_NE(hs, 0u);
    r = Pmctl(desk, "switchlist");
    ASSERT_EQ(r.status, 0);
    char want[96];
    std::snprintf(want, sizeof want, "%08x %s pid=%d visible jumpable \"Monitor 1\"\n", hs,
                  hex.c_str(), int(getpid()));
    EXPECT_EQ(r.out, want);
}

TEST_F(PmctlScreenTest, ScreenshotsOfTheScreenAndOfAWindow) {
    std::string whole = Path("whole"), win = Path("window");
    ASSERT_EQ(Pmctl(desk, "screenshot " + whole).status, 0);
    ASSERT_EQ(Pmctl(desk, "screenshot " + win + " --window " + hex).status, 0);
    auto size = [](const std::string &path, unsigned &w, unsigned &h) {
        unsigned char head[24] = {};
        FILE *f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        size_t n = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (n != sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return false;
        w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
        h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
        return true;
    };
    unsigned w = 0, h = 0;
    ASSERT_TRUE(size(whole, w, h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    ASSERT_TRUE(size(win, w, h));
    EXPECT_EQ(w, 200u);
    EXPECT_EQ(h, 100u);
    std::remove(whole.c_str());
    std::remove(win.c_str());
    EXPECT_EQ(Pmctl(desk, "screenshot /nonexistent-dir/x.png").status, 1);
}

TEST_F(PmctlScreenTest, FindWaitRunAndListBoxReadWindows) {
    PmctlRun r = Pumping("find --class CtlScreen");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, hex + "\n");
    r = Pumping("find --text '^tar' --pid " + std::to_string(getpid()));
    EXPECT_EQ(r.out, hex + "\n");
    EXPECT_EQ(Pumping("find --class NoSuchClass").status, 1);
    EXPECT_EQ(Pumping("find --text '('").status, 2);
    // A program started with run is waited for by its window's title.
    r = Pmctl(desk, "run " + Desktop::BinPath("pm_paint_helper") + " started-by-run 10 10 20 20 1");
    ASSERT_EQ(r.status, 0);
    pid_t started = std::atoi(r.out.c_str());
    EXPECT_GT(started, 0);
    r = Pumping("wait --title '^started-by-run$' --timeout 10");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(), 9u);
    EXPECT_EQ(Pumping("wait --title nothing-like-this --timeout 0.1").status, 1);
    r = Pumping("listbox " + hex);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(
        r.out,
        "0 - 00000100 \"first\"\n1 selected 00000101 \"second item\"\n2 - 00000102 \"third\"\n");
}

}  // namespace
