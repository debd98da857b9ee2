// pmctl against a private desktop: the tree lines, send, post, text and shutdown.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "wm/tests/core_protocol.h"
#include "pm/testing/desktop.h"
#include "tools/pmctl/tests/pmctl_runner.h"

using pm::testing::Desktop;
using pmctltest::Pmctl;
using pmctltest::PmctlRun;

namespace {

std::string Hex(HWND h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

class PmctlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        pid = desk.Start({"pm_core_helper", "ctl \"target\""});
        hwnd = desk.WaitForWindow("ctl \"target\"");
        ASSERT_NE(hwnd, 0u);
    }
    Desktop desk;
    pid_t pid = 0;
    HWND hwnd = 0;
};

TEST_F(PmctlTest, TreePrintsOneLinePerWindowIndentedByDepth) {
    PmctlRun r = Pmctl(desk, "tree");
    ASSERT_EQ(r.status, 0);
    // The desktop at depth 0, the helper's window under the object window at depth 1.
    std::regex desktopLine(R"(^[0-9a-f]{8} #32766 id=0 pid=\d+ tid=1 0,0,1024,768 visible ""$)");
    std::string helper = "  " + Hex(hwnd) + " CoreHelper id=7 pid=" + std::to_string(pid) +
                         " tid=1 0,0,0,0 hidden \"ctl \\\"target\\\"\"";
    bool sawDesktop = false, sawHelper = false;
    size_t start = 0;
    while (start < r.out.size()) {
        size_t end = r.out.find('\n', start);
        std::string line = r.out.substr(start, end - start);
        if (std::regex_match(line, desktopLine)) sawDesktop = true;
        if (line == helper) sawHelper = true;
        start = end == std::string::npos ? r.out.size() : end + 1;
    }
    EXPECT_TRUE(sawDesktop) << r.out;
    EXPECT_TRUE(sawHelper) << r.out;
}

TEST_F(PmctlTest, SendPrintsTheResult) {
    PmctlRun r = Pmctl(desk, "send " + Hex(hwnd) + " " + std::to_string(HM_ADD) + " 41");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "42\n");
    r = Pmctl(desk, "send 80017777 0x1000");
    EXPECT_EQ(r.status, 1);
    // Messages whose parameters point at data are not sent with numbers.
    r = Pmctl(desk, "send " + Hex(hwnd) + " 0x0b 0x1234");  // WM_QUERYWINDOWPARAMS
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, HM_ADD, MPFROMLONG(1), 0)), 2u);  // still answering
}

TEST_F(PmctlTest, PostDeliversTheMessage) {
    PmctlRun r = Pmctl(desk, "post " + Hex(hwnd) + " 0x2a");  // WM_QUIT
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(PmctlTest, TextReadsAndSetsWindowText) {
    PmctlRun r = Pmctl(desk, "text " + Hex(hwnd));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ctl \"target\"\n");
    EXPECT_EQ(Pmctl(desk, "text " + Hex(hwnd) + " 'new title'").status, 0);
    char buf[64];
    WinQueryWindowText(hwnd, sizeof buf, buf);
    EXPECT_STREQ(buf, "new title");
}

TEST_F(PmctlTest, BadArgumentsGiveUsage) {
    EXPECT_EQ(Pmctl(desk, "frobnicate").status, 2);
    EXPECT_EQ(Pmctl(desk, "send zz 1").status, 2);
    EXPECT_EQ(Pmctl(desk, "post " + Hex(hwnd)).status, 2);
}

TEST(PmctlShutdownTest, ShutdownEndsTheDesktop) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    pid_t shell = desk.shellPid();
    EXPECT_EQ(Pmctl(desk, "shutdown").status, 0);
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        int st;
        return waitpid(shell, &st, WNOHANG) == shell;
    }));
}

}  // namespace
