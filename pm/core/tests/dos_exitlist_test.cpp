// Exit lists: the routines run once, lowest order byte first, with the reason of the end,
// then the layer cleanup, on every kind of process end; the process then ends as it would
// have without them.
#define INCL_DOS
#include <os2.h>

#include <fstream>
#include <sstream>

#include "dos_test_support.h"

namespace {

using dostest::Helper;

enum class End { Exited, Signalled };

struct Case {
    const char *mode;
    int signal;    // sent to the helper once it is ready; 0: none
    End end;
    int value;     // exit status or terminating signal
    ULONG reason;  // the reason the routines receive
    const char *before;  // logged before the exit list runs
};

std::string ExpectedLog(const Case &c) {
    std::string r = std::to_string(c.reason);
    return std::string(c.before) + "first:" + r + "\nsecond:" + r + "\nthird:" + r + "\ncleanup:0\n";
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.mode << " " << c.signal; }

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
