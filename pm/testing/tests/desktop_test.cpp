// pm::testing::Desktop: a private desktop comes up, its helpers' windows are found, and
// its teardown leaves no process and no session behind, even when the test process dies.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/session_id.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

bool SessionExists(const std::string &name) {
    std::string obj = "/pm." + std::to_string(getuid()) + "." + name + "~session";
    int fd = shm_open(obj.c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// Whether a process still runs (a zombie does not count).
bool Runs(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE *f = std::fopen(path, "r");
    if (!f) return false;
    char buf[512] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    const char *p = std::strrchr(buf, ')');
    return p && p[1] == ' ' && p[2] != 'Z' && p[2] != 'X';
}

TEST(DesktopTest, FindsHelperWindowsByTextAndClass) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    desk.Start({"pm_core_helper", "found-me"});
    HWND byText = desk.WaitForWindow("found-me");
    ASSERT_NE(byText, 0u);
    EXPECT_EQ(desk.WaitForWindowOfClass("CoreHelper"), byText);
    EXPECT_EQ(desk.WaitForWindow("nobody-has-this-text", 50), 0u);
}

TEST(DesktopTest, TeardownEndsTheShellTheHelpersAndTheSession) {
    std::string name;
    pid_t shell, helper;
    {
        Desktop desk;
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        name = desk.name();
        shell = desk.shellPid();
        helper = desk.Start({"pm_core_helper", "to-be-ended", "0", "idle"});
        ASSERT_NE(desk.WaitForWindow("to-be-ended"), 0u);
        EXPECT_TRUE(SessionExists(name));
    }
    EXPECT_FALSE(Runs(shell));
    EXPECT_FALSE(Runs(helper));
    EXPECT_FALSE(SessionExists(name));
}

struct Report {
    pid_t pids[2];
    char name[64];
};

TEST(DesktopTest, NothingOutlivesATestProcessThatDies) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Desktop desk;
        Report r{{desk.shellPid(), desk.Start({"pm_core_helper", "orphan", "0", "idle"})}, {}};
        std::snprintf(r.name, sizeof r.name, "%s", desk.name().c_str());
        if (!desk.ok() || write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
        raise(SIGKILL);  // no destructor runs
    }
    close(fds[1]);
    Report r{};
    ASSERT_EQ(read(fds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
    close(fds[0]);
    int status;
    waitpid(child, &status, 0);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !Runs(r.pids[0]) && !Runs(r.pids[1]); }));
    // A shell killed outright cannot remove its segment; a later shell of that name would.
    shm_unlink(("/pm." + std::to_string(getuid()) + "." + r.name + "~session").c_str());
}

}  // namespace
