// The window list across processes: entries and pointers of a program go with it, whether
// it ends normally or is killed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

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

}  // namespace
