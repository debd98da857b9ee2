// The input state of a private in-process session: key state as the routing keeps it and
// WinGetKeyState reads it, and the window list's entries with their release per process.
#include <gtest/gtest.h>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/session.h"
#include "input/input_state.h"

namespace {

// A session of its own for each test, with a unique name per test process.
class InputStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("input-") + std::to_string(getpid()) + "-" + info->name();
        if (name.size() > 60) name.resize(60);
        pm::SetSessionName(name);
        std::string error;
        ASSERT_TRUE(pm::SessionCreate(error)) << error;
    }
    void TearDown() override { pm::SessionDetach(true); }
};

TEST_F(InputStateTest, KeyStateTracksDownAndToggle) {
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK), 0);
    pm::SetKeyState(VK_CAPSLOCK, true);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK), 0x8001);
    pm::SetKeyState(VK_CAPSLOCK, true);  // repeated press: still toggled once
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK), 0x8001);
    pm::SetKeyState(VK_CAPSLOCK, false);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK), 0x0001);
    pm::SetKeyState(VK_CAPSLOCK, true);
    pm::SetKeyState(VK_CAPSLOCK, false);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK), 0);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, 300), 0);
}

SWCNTRL Entry(HWND hwnd, const char *title) {
    SWCNTRL c{};
    c.hwnd = hwnd;
    c.uchVisibility = SWL_VISIBLE;
    c.fbJump = SWL_JUMPABLE;
    std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "%s", title);
    return c;
}

TEST_F(InputStateTest, SwitchListKeepsEntriesInOrderAndChangesThem) {
    SWCNTRL a = Entry(0x80010010, "First"), b = Entry(0x80010011, "Second");
    HSWITCH ha = WinAddSwitchEntry(&a), hb = WinAddSwitchEntry(&b);
    ASSERT_NE(ha, 0u);
    ASSERT_NE(hb, 0u);
    EXPECT_EQ(WinQuerySwitchList(0, nullptr, 0), 2u);
    std::vector<char> buf(sizeof(ULONG) + 4 * sizeof(SWENTRY));
    auto *blk = reinterpret_cast<PSWBLOCK>(buf.data());
    ASSERT_EQ(WinQuerySwitchList(0, blk, ULONG(buf.size())), 2u);
    ASSERT_EQ(blk->cswentry, 2u);
    EXPECT_EQ(blk->aswentry[0].hswitch, ha);
    EXPECT_STREQ(blk->aswentry[0].swctl.szSwtitle, "First");
    EXPECT_EQ(blk->aswentry[0].swctl.idProcess, PID(getpid()));
    SWENTRY second;
    std::memcpy(&second, buf.data() + offsetof(SWBLOCK, aswentry) + sizeof(SWENTRY), sizeof second);
    EXPECT_STREQ(second.swctl.szSwtitle, "Second");
    // A buffer with room for one entry gets one; the answer is still the whole count.
    ASSERT_EQ(WinQuerySwitchList(0, blk, ULONG(sizeof(ULONG) + sizeof(SWENTRY))), 2u);
    EXPECT_EQ(blk->cswentry, 1u);

    SWCNTRL changed = Entry(0x80010010, "First, renamed");
    EXPECT_EQ(WinChangeSwitchEntry(ha, &changed), 0u);
    SWCNTRL got{};
    EXPECT_EQ(WinQuerySwitchEntry(ha, &got), 0u);
    EXPECT_STREQ(got.szSwtitle, "First, renamed");
    EXPECT_EQ(WinQuerySwitchHandle(0x80010011, 0), hb);
    EXPECT_EQ(WinRemoveSwitchEntry(ha), 0u);
    EXPECT_NE(WinRemoveSwitchEntry(ha), 0u);
    EXPECT_NE(WinChangeSwitchEntry(ha, &changed), 0u);
    EXPECT_EQ(WinQuerySwitchList(0, nullptr, 0), 1u);
    EXPECT_EQ(WinQuerySwitchHandle(0x80010010, 0), 0u);
}

TEST_F(InputStateTest, SwitchTitlesAreBoundedAndEntriesReleasedWithTheirProcess) {
    SWCNTRL c = Entry(0x80010020, "");
    std::memset(c.szSwtitle, 'x', sizeof c.szSwtitle);  // no terminator
    HSWITCH h = WinAddSwitchEntry(&c);
    ASSERT_NE(h, 0u);
    SWCNTRL got{};
    ASSERT_EQ(WinQuerySwitchEntry(h, &got), 0u);
    EXPECT_EQ(std::strlen(got.szSwtitle), sizeof got.szSwtitle - 1);
    pm::InputReleaseProcess(getpid() + 1);  // another process: nothing goes
    EXPECT_EQ(WinQuerySwitchList(0, nullptr, 0), 1u);
    pm::InputReleaseProcess(getpid());
    EXPECT_EQ(WinQuerySwitchList(0, nullptr, 0), 0u);
    EXPECT_NE(WinQuerySwitchEntry(h, &got), 0u);
    EXPECT_EQ(WinAddSwitchEntry(nullptr), 0u);
}

}  // namespace
