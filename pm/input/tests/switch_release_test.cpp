// The window list across processes: entries and pointers of a program go with it, whether
// it ends normally or is killed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "core/handles.h"
#include "gpi/screen.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

bool Listed(const std::string &title) {
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    std::vector<char> buf(sizeof(ULONG) + (n + 1) * sizeof(SWENTRY));
    auto *blk = reinterpret_cast<PSWBLOCK>(buf.data());
    WinQuerySwitchList(0, blk, ULONG(buf.size()));
    for (ULONG i = 0; i < blk->cswentry; ++i) {
        SWENTRY e;
        std::memcpy(&e, buf.data() + offsetof(SWBLOCK, aswentry) + i * sizeof(SWENTRY), sizeof e);
        if (title == e.swctl.szSwtitle) return true;
    }
    return false;
}

long OwnPointers(pm::ScreenState *s) {
    long n = 0;
    for (const pm::PointerSlot &p : s->pointers) n += p.used && p.pid != 0;
    return n;
}

TEST(SwitchRelease, EntriesAndPointersOfAProgramGoWhenItEndsOrIsKilled) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    pm::ScreenState *s = pm::Screen();
    ASSERT_NE(s, nullptr);
    pid_t quick = desk.Start({Desktop::BinPath("pm_switch_helper"), "quick entry"});
    ASSERT_EQ(desk.WaitExit(quick), 0);
    EXPECT_FALSE(Listed("quick entry"));
    EXPECT_EQ(OwnPointers(s), 0);

    pid_t held = desk.Start({Desktop::BinPath("pm_switch_helper"), "held entry", "hold"});
    ASSERT_TRUE(Desktop::WaitUntil([] { return Listed("held entry"); }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return OwnPointers(s) == 1; }));
    desk.Kill(held, 9);
    EXPECT_TRUE(Desktop::WaitUntil([] { return !Listed("held entry"); }));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return OwnPointers(s) == 0; }));
}

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(SwitchRelease, SwitchingToAnEntryBringsItsWindowUpShownAndActive) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_TRUE(WinRegisterClass(hab, "SwitchTest", Proc, 0, 0));
    HWND a = WinCreateWindow(HWND_DESKTOP, "SwitchTest", "a", WS_VISIBLE, 0, 0, 100, 100, 0,
                             HWND_TOP, 1, nullptr, nullptr);
    HWND b = WinCreateWindow(HWND_DESKTOP, "SwitchTest", "b", 0, 50, 50, 100, 100, 0, HWND_TOP, 2,
                             nullptr, nullptr);
    SWCNTRL ca{}, cb{};
    ca.hwnd = a;
    cb.hwnd = b;
    cb.fbJump = SWL_JUMPABLE;
    HSWITCH ha = WinAddSwitchEntry(&ca), hb = WinAddSwitchEntry(&cb);
    WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    ASSERT_EQ(WinSwitchToProgram(hb), 0u);
    EXPECT_TRUE(WinIsWindowVisible(b));
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(hab, 0), QW_TOP), b);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
    ASSERT_EQ(WinSwitchToProgram(ha), 0u);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    ca.fbJump = SWL_NOTJUMPABLE;
    WinChangeSwitchEntry(ha, &ca);
    EXPECT_NE(WinSwitchToProgram(ha), 0u);
    // The slot of an entry under another reuse count is no entry.
    constexpr auto kSwitch = pm::HandleKind::Switch;
    EXPECT_NE(WinSwitchToProgram(pm::MakeHandle(
                  kSwitch, pm::NextGen(kSwitch, pm::HandleGen(kSwitch, hb)), pm::HandleIndex(hb))),
              0u);
}

}  // namespace
