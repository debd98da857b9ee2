// The posted-message pool of a session is shared: the queues of one process hold at most
// their share of it, so a program that never reads its queues harms only itself, and the
// desktop process keeps a reserve for its input, so the desktop still ends on request.
#include <gtest/gtest.h>

#include <climits>

#include "core_protocol.h"
#include "pm/testing/desktop.h"
#include "wm/layer_tools.h"
#include "wm/queue_table.h"

using pm::testing::Desktop;

namespace {

struct Case {
    const char *name;
    int hogs;            // processes with eight queues of 8192 that they never read
    bool othersCanPost;  // what is left of the pool outside the desktop's reserve
};

const Case kCases[] = {
    {"one program that never reads", 1, true},
    {"enough of them to use up all but the desktop's reserve", 7, false},
};

TEST(QueueShare, ProgramsThatNeverReadTheirQueuesCannotStopTheDesktop) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Desktop desk;
        ASSERT_TRUE(desk.ok()) << desk.error();
        HAB hab = desk.Join();
        ASSERT_NE(hab, 0u);
        desk.Start({"pm_core_helper", "bystander"});
        HWND bystander = desk.WaitForWindow("bystander");
        ASSERT_NE(bystander, 0u);
        for (int hog = 0; hog < c.hogs; ++hog) {
            std::string name = "hog" + std::to_string(hog);
            desk.Start({"pm_core_helper", name, "8192", "idle8"});
            // Eight queues of 8192 would hold the whole pool; together they take the share.
            ULONG posted = 0;
            for (int k = 1; k <= 8; ++k) {
                HWND h = desk.WaitForWindow(name + "." + std::to_string(k));
                ASSERT_NE(h, 0u);
                while (WinPostMsg(h, HM_ADD, 0, 0)) ++posted;
                EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_QUEUE_FULL);
            }
            EXPECT_EQ(posted, std::min(pm::kMaxPostedPerProcess,
                                       pm::kMaxPosted - 1 - pm::kPostedShellReserve -
                                           hog * pm::kMaxPostedPerProcess));
        }
        EXPECT_EQ(WinPostMsg(bystander, HM_ADD, 0, 0) != FALSE, c.othersCanPost);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(bystander, HM_ADD, MPFROMLONG(1), 0)), 2u);
        // The desktop process still gets what it is posted: the request to end arrives.
        EXPECT_TRUE(WinPostMsg(WinQueryDesktopWindow(hab, 0), WM_NULL, 0, 0));
        WinDestroyMsgQueue(desk.hmq());
        WinTerminate(hab);
        pm::LeaveSession();
        pid_t ctl = desk.Start({"pmctl", "shutdown"});
        EXPECT_EQ(desk.WaitExit(ctl), 0);
        EXPECT_EQ(desk.WaitExit(desk.shellPid()), 0);
    }
}

}  // namespace
