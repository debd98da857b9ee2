// Exit lists: the routines run once, lowest order byte first, with the reason of the end,
// then the layer cleanup, on every kind of process end; the process then ends as it would
// have without them.
#define INCL_DOS
#include <os2.h>

#include <fstream>
#include <sstream>
#include <sys/syscall.h>

#include "dos_test_support.h"
#include "pm/testing/desktop.h"

namespace {

using dostest::Helper;

enum class End { Exited, Signalled };

struct Case {
    const char *mode;
    int signal;  // sent to the helper once it is ready; 0: none
    End end;
    int value;           // exit status or terminating signal
    ULONG reason;        // the reason the routines receive
    const char *before;  // logged before the exit list runs
};

std::string ExpectedLog(const Case &c) {
    std::string r = std::to_string(c.reason);
    return std::string(c.before) + "first:" + r + "\nsecond:" + r + "\nthird:" + r +
           "\ncleanup:0\n";
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.mode << " " << c.signal;
}

class ExitListTest : public ::testing::TestWithParam<Case> {};

TEST_P(ExitListTest, RoutinesRunOnceInOrderThenTheProcessEndsAsItWould) {
    const Case &c = GetParam();
    char dir[] = "/tmp/pm-exit-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string log = std::string(dir) + "/log";
    int status = 0;
    {
        Helper h({"dos_exit_helper", c.mode, log});
        if (c.signal) {
            ASSERT_EQ(h.ReadLine(), "ready");
            status = h.End(c.signal);
        } else {
            status = h.End(0);
        }
    }
    std::string got = ReadFile(log);
    unlink(log.c_str());
    rmdir(dir);
    EXPECT_EQ(got, ExpectedLog(c));
#if defined(PM_TEST_ASAN)
    // The sanitizer reports a fault itself and exits with its own code.
    if (c.end == End::Signalled && c.value == SIGSEGV) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
        return;
    }
#endif
    if (c.end == End::Exited) {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.value);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.value);
    }
}

const Case kCases[] = {
    {"return", 0, End::Exited, 7, TC_EXIT, ""},
    {"exit", 0, End::Exited, 3, TC_EXIT, ""},
    {"dosexit", 0, End::Exited, 5, TC_EXIT, ""},
    {"dosexit-thread", 0, End::Exited, 6, TC_EXIT, ""},
    {"exit-thread", 0, End::Exited, 4, TC_EXIT, "worker:0\n"},
    {"signal", SIGTERM, End::Signalled, SIGTERM, TC_KILLPROCESS, ""},
    {"signal", SIGINT, End::Signalled, SIGINT, TC_KILLPROCESS, ""},
    {"signal", SIGHUP, End::Signalled, SIGHUP, TC_KILLPROCESS, ""},
    {"signal", SIGQUIT, End::Signalled, SIGQUIT, TC_KILLPROCESS, ""},
    {"segv", 0, End::Signalled, SIGSEGV, TC_TRAP, ""},
    {"abort", 0, End::Signalled, SIGABRT, TC_TRAP, ""},
};

std::string CaseName(const ::testing::TestParamInfo<Case> &info) {
    std::string name = info.param.mode;
    if (info.param.signal) name += "_" + std::to_string(info.param.signal);
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ends, ExitListTest, ::testing::ValuesIn(kCases), CaseName);

std::string OnMain(ULONG reason) {
    std::string r = std::to_string(reason);
    return "first:" + r + ":main\nsecond:" + r + ":main\nthird:" + r + ":main\ncleanup:0:main\n";
}

class ExitListThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(mkdtemp(dir_), nullptr);
        log_ = std::string(dir_) + "/log";
    }
    void TearDown() override {
        unlink(log_.c_str());
        rmdir(dir_);
    }
    char dir_[32] = "/tmp/pm-exit-XXXXXX";
    std::string log_;
};

TEST_F(ExitListThreadTest, SignalToAnotherThreadRunsTheRoutinesOnTheMainThread) {
    Helper h({"dos_exit_helper", "signal-thread", log_});
    std::string ready = h.ReadLine();
    ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
    int tid = std::stoi(ready.substr(6));
    ASSERT_EQ(syscall(SYS_tgkill, h.pid(), tid, SIGTERM), 0);
    int status = h.End(0);
    EXPECT_EQ(ReadFile(log_), OnMain(TC_KILLPROCESS));
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(ExitListThreadTest, FaultOnAnotherThreadRunsTheRoutinesOnTheMainThread) {
    Helper h({"dos_exit_helper", "segv-thread", log_});
    int status = h.End(0);
    EXPECT_EQ(ReadFile(log_), OnMain(TC_TRAP));
#if defined(PM_TEST_ASAN)
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
#else
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
#endif
}

TEST(ExitListCalls, MisuseIsRefused) {
    EXPECT_EQ(DosExitList(EXLST_EXIT, nullptr), ERROR_INVALID_FUNCTION);  // not in a routine
    EXPECT_EQ(DosExitList(EXLST_ADD, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosExitList(0x55, nullptr), ERROR_INVALID_FUNCTION);
    auto routine = [](ULONG) {};
    EXPECT_EQ(DosExitList(EXLST_REMOVE, routine), ERROR_INVALID_PARAMETER);  // never added
    ASSERT_EQ(DosExitList(EXLST_ADD | 0x4000, routine), NO_ERROR);
    EXPECT_EQ(DosExitList(EXLST_REMOVE, routine), NO_ERROR);
    EXPECT_EQ(DosExitList(EXLST_REMOVE, routine), ERROR_INVALID_PARAMETER);
}

}  // namespace

namespace {

TEST_F(ExitListThreadTest, RoutinesUseTheMainThreadsWindowAfterReturnFromMain) {
    pm::testing::Desktop desktop;
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    ASSERT_NE(desktop.Join(), 0u);
    Helper h({"dos_exit_helper", "window-return", log_});
    int status = h.End(0);
    EXPECT_EQ(ReadFile(log_), "window:sent=77:destroyed=1:0:main\n" + OnMain(TC_EXIT));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 8);
    EXPECT_EQ(pm::testing::FindWindowByText("dos-exit-window"), 0u);
}

TEST_F(ExitListThreadTest, RoutinesUseTheMainThreadsWindowOnSigterm) {
    pm::testing::Desktop desktop;
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    ASSERT_NE(desktop.Join(), 0u);
    Helper h({"dos_exit_helper", "window", log_});
    ASSERT_EQ(h.ReadLine(), "ready");
    ASSERT_NE(pm::testing::FindWindowByText("dos-exit-window"), 0u);
    int status = h.End(SIGTERM);
    EXPECT_EQ(ReadFile(log_), "window:sent=77:destroyed=1:3:main\n" + OnMain(TC_KILLPROCESS));
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(pm::testing::FindWindowByText("dos-exit-window"), 0u);
}

}  // namespace

namespace {

class ExitListSessionTest : public dostest::SessionTest {};

TEST_F(ExitListSessionTest, SignalWhileTheSessionLockIsHeldRunsTheRoutinesAfterItsRelease) {
    char dir[] = "/tmp/pm-exit-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string log = std::string(dir) + "/log";
    Helper h({"dos_exit_helper", "signal-in-lock", log});
    int status = h.End(0);
    std::string got = ReadFile(log);
    unlink(log.c_str());
    rmdir(dir);
    EXPECT_EQ(got, "lock-released-next:0\nlocked:rc=0:3\nfirst:3\nsecond:3\nthird:3\ncleanup:0\n");
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
