// msggen on a headless desktop: every target (own thread, another thread, another process by
// title and by handle) and mode (send, post, paced, timed) delivers the messages it reports,
// and bad arguments give the usage and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <cstdio>
#include <string>
#include <vector>

#include "pm/testing/desktop.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error
};

std::string Quote(const std::string &s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

Outcome RunMsggen(const std::vector<std::string> &args)
{
    std::string cmd = Quote(pm::testing::Desktop::BinPath("msggen"));
    for (const auto &a : args)
        cmd += " " + Quote(a);
    cmd += " 2>&1";
    Outcome r;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        r.output += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The figures of msggen's report line.
struct Report {
    bool parsed = false;
    std::string verb;
    unsigned long done = 0, delivered = 0;
    double seconds = 0, rate = 0;
};

Report Parse(const std::string &out)
{
    Report rep;
    auto at = out.find("msggen: ");
    while (at != std::string::npos) {
        char verb[16] = {};
        char rest[64] = {};
        if (std::sscanf(out.c_str() + at,
                        "msggen: %15s %lu messages to %63[^:]: %lu delivered in %lf s, %lf", verb,
                        &rep.done, rest, &rep.delivered, &rep.seconds, &rep.rate) == 6) {
            rep.parsed = true;
            rep.verb = verb;
            return rep;
        }
        at = out.find("msggen: ", at + 1);
    }
    return rep;
}

class MsggenTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
    }
    pm::testing::Desktop desk;
    HAB hab = 0;
};

struct Case {
    const char *name;
    std::vector<std::string> args;
    const char *verb;
    unsigned long count;  // 0: timed, any number above 0
    double atLeastSeconds;
};

TEST_F(MsggenTest, EachModeInThisProcessDeliversWhatItReports)
{
    const Case cases[] = {
        {"send to own thread", {"--send", "--self", "--count", "2000"}, "sent", 2000, 0},
        // More posts than the queue holds: the sender reads its own queue when it is full.
        {"post to own thread", {"--post", "--count", "5000", "--queue", "10"}, "posted", 5000, 0},
        {"send to another thread", {"--thread", "--count", "2000"}, "sent", 2000, 0},
        {"post to another thread, small queue",
         {"--post", "--thread", "--count", "5000", "--queue", "10"},
         "posted",
         5000,
         0},
        {"paced send", {"--thread", "--count", "21", "--rate", "100"}, "sent", 21, 0.2},
        {"paced post", {"--post", "--self", "--count", "11", "--rate", "50"}, "posted", 11, 0.2},
        {"timed send", {"--thread", "--time", "0.3"}, "sent", 0, 0.3},
        {"timed paced post",
         {"--post", "--thread", "--time", "0.3", "--rate", "100"},
         "posted",
         0,
         0.29},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = RunMsggen(c.args);
        EXPECT_EQ(r.status, 0) << r.output;
        Report rep = Parse(r.output);
        ASSERT_TRUE(rep.parsed) << r.output;
        EXPECT_EQ(rep.verb, c.verb);
        if (c.count)
            EXPECT_EQ(rep.done, c.count);
        else
            EXPECT_GT(rep.done, 0u);
        EXPECT_EQ(rep.delivered, rep.done) << r.output;
        EXPECT_GE(rep.seconds, c.atLeastSeconds) << r.output;
    }
}

TEST_F(MsggenTest, AnotherProcessesWindowCountsEachRunByTitleAndByHandle)
{
    desk.Start({"msggen", "--receive", "msggen receiver"});
    HWND target = desk.WaitForWindow("msggen receiver");
    ASSERT_NE(target, 0u);
    PID pidTarget = 0;
    TID tid = 0;
    ASSERT_TRUE(WinQueryWindowProcess(target, &pidTarget, &tid));
    EXPECT_NE(pidTarget, static_cast<PID>(getpid()));

    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(target));
    const Case cases[] = {
        {"send by title", {"--title", "msggen receiver", "--count", "1500"}, "sent", 1500, 0},
        {"post by title",
         {"--post", "--title", "msggen receiver", "--count", "3000"},
         "posted",
         3000,
         0},
        {"send by handle", {"--hwnd", hex, "--count", "700"}, "sent", 700, 0},
        {"paced post by handle",
         {"--post", "--hwnd", hex, "--count", "6", "--rate", "50"},
         "posted",
         6,
         0.1},
    };
    // The receiver's count grows over the runs; each run reports only its own messages.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = RunMsggen(c.args);
        EXPECT_EQ(r.status, 0) << r.output;
        Report rep = Parse(r.output);
        ASSERT_TRUE(rep.parsed) << r.output;
        EXPECT_EQ(rep.verb, c.verb);
        EXPECT_EQ(rep.done, c.count);
        EXPECT_EQ(rep.delivered, c.count) << r.output;
        EXPECT_NE(r.output.find("another process"), std::string::npos) << r.output;
        EXPECT_GE(rep.seconds, c.atLeastSeconds);
    }
}

TEST_F(MsggenTest, AWindowThatDoesNotCountGetsItsMessagesAsAccepted)
{
    // A window of this test process: not a msggen window, so it is not asked for a count.
    static int s_got = 0;
    ASSERT_TRUE(WinRegisterClass(
        hab, "PlainTarget",
        [](HWND h, ULONG m, MPARAM a, MPARAM b) -> MRESULT {
            if (m >= WM_USER)
                ++s_got;
            return WinDefWindowProc(h, m, a, b);
        },
        0, 0));
    HWND plain = WinCreateWindow(HWND_OBJECT, "PlainTarget", "plain target", 0, 0, 0, 0, 0, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(plain, 0u);
    // The test thread answers the sends while msggen runs.
    Outcome r;
    std::atomic<bool> done{false};
    std::thread t([&] {
        r = RunMsggen({"--title", "plain target", "--count", "50"});
        done = true;
    });
    QMSG q;
    while (!done) {
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE))
            WinDispatchMsg(hab, &q);
        usleep(1000);
    }
    t.join();
    EXPECT_EQ(r.status, 0) << r.output;
    Report rep = Parse(r.output);
    ASSERT_TRUE(rep.parsed) << r.output;
    EXPECT_EQ(rep.delivered, 50u);
    EXPECT_EQ(s_got, 50 + 1);  // the traffic and msggen's question whether the window counts
    EXPECT_NE(r.output.find("does not count"), std::string::npos) << r.output;
}

TEST_F(MsggenTest, BadArgumentsGiveTheReasonAndTheUsage)
{
    struct Bad {
        std::vector<std::string> args;
        const char *says;
    };
    const Bad cases[] = {
        {{"--count", "0"}, "--count wants a number of at least 1"},
        {{"--count", "12x"}, "--count wants a number"},
        {{"--count", "-5"}, "--count wants a number"},
        {{"--rate", "0"}, "--rate wants a positive number"},
        {{"--time", "abc"}, "--time wants a positive number"},
        {{"--count"}, "--count needs a value"},
        {{"--send", "--post"}, "only one of --send and --post"},
        {{"--count", "5", "--time", "1"}, "only one of --count and --time"},
        {{"--self", "--thread"}, "give only one of --self"},
        {{"--hwnd", "zz"}, "--hwnd wants a number"},
        {{"--title", ""}, "--title wants a title"},
        {{"--receive", "x", "--post"}, "--receive takes only --queue"},
        {{"--title", "x", "--queue", "5"}, "--queue is for a queue of this process"},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
    };
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.says);
        Outcome r = RunMsggen(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage: msggen"), std::string::npos) << r.output;
    }
    Outcome help = RunMsggen({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: msggen"), std::string::npos);
}

TEST_F(MsggenTest, AMissingWindowIsStatusThree)
{
    Outcome byTitle = RunMsggen({"--title", "nobody has this title"});
    EXPECT_EQ(byTitle.status, 3);
    EXPECT_NE(byTitle.output.find("no window has the title"), std::string::npos);
    Outcome byHandle = RunMsggen({"--hwnd", "7fff0001"});
    EXPECT_EQ(byHandle.status, 3);
    EXPECT_NE(byHandle.output.find("is not a window"), std::string::npos);
}

}  // namespace
