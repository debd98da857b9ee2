// Sessions are private to their user: a program refuses to join a session object that is
// not its user's own (another owner, another mode than 0600, more than one link), pmshell
// refuses a name that another user's object holds, and every session name is checked by
// one rule, wherever it comes from, and quoted in the messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/quoted.h"
#include "core/session_id.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs a command line; its exit status and standard error.
Outcome RunCommand(const std::string &cmd) {
    Outcome o;
    FILE *p = popen((cmd + " 2>&1 >/dev/null").c_str(), "r");
    if (!p) return o;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.err.append(buf, n);
    int st = pclose(p);
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return o;
}

std::string ObjectPath(const std::string &session) {
    return "/dev/shm/pm." + std::to_string(getuid()) + "." + session + "~session";
}

// A program that joins the session named `session` (and, once in, is stopped after a
// second): its outcome. Exit status 3 tells that WinInitialize failed.
Outcome Join(const std::string &session) {
    return RunCommand("PM_SESSION=" + session + " timeout 1 " + Desktop::BinPath("pm_core_helper") +
                      " joiner");
}

constexpr uid_t kOtherUser = 65534;  // nobody

struct Tamper {
    const char *name;
    bool needsRoot;
    const char *why;  // what the refusal says
    void (*apply)(const std::string &path);
    void (*undo)(const std::string &path);
};

const Tamper kTampers[] = {
    {"readable and writable by all", false, "its mode is 0666",
     [](const std::string &p) { chmod(p.c_str(), 0666); },
     [](const std::string &p) { chmod(p.c_str(), 0600); }},
    {"hard-linked under a second name", false, "it has 2 links",
     [](const std::string &p) { link(p.c_str(), (p + ".planted").c_str()); },
     [](const std::string &p) { unlink((p + ".planted").c_str()); }},
    {"owned by another user", true, "belongs to another user",
     [](const std::string &p) { (void)!chown(p.c_str(), kOtherUser, kOtherUser); },
     [](const std::string &p) { (void)!chown(p.c_str(), getuid(), getgid()); }},
};

TEST(SessionSecurity, ProgramsRefuseASessionObjectThatIsNotTheirUsersOwn) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    std::string path = ObjectPath(desk.name());
    ASSERT_EQ(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(Join(desk.name()).status, 124);  // the untouched session is joined
    for (const Tamper &t : kTampers) {
        SCOPED_TRACE(t.name);
        if (t.needsRoot && geteuid() != 0) continue;  // only root can give an object away
        t.apply(path);
        Outcome o = Join(desk.name());
        t.undo(path);
        EXPECT_EQ(o.status, 3) << o.err;  // WinInitialize failed
        EXPECT_NE(o.err.find("is refused"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(t.why), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("\"" + desk.name() + "\""), std::string::npos) << o.err;
    }
}

TEST(SessionSecurity, PmshellRefusesANameThatAnotherUsersObjectHolds) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make an object of another user";
    std::string session = "planted-" + std::to_string(getpid());
    std::string path = ObjectPath(session);
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_RDWR, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, kOtherUser, kOtherUser), 0);
    close(fd);
    Outcome o = RunCommand(Desktop::BinPath("pmshell") + " --headless --session " + session);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("belongs to another user"), std::string::npos) << o.err;
    EXPECT_EQ(access(path.c_str(), F_OK), 0);  // left where it is
    unlink(path.c_str());
}

TEST(SessionSecurity, EverySessionNameIsCheckedByOneRule) {
    struct Case {
        const char *name;
        bool valid;
    };
    const Case cases[] = {
        {"plain-name_1.2", true}, {"", false},         {"two words", false}, {"x;touch y", false},
        {"../up", false},         {"quote\"d", false}, {"\x1b[31m", false},  {"a~b", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pm::IsValidSessionName(c.name), c.valid);
        std::string problem = pm::SessionNameProblem(c.name, "PM_SESSION");
        EXPECT_EQ(problem.empty(), c.valid) << problem;
        if (!c.valid) {
            EXPECT_NE(problem.find(pm::Quoted(c.name)), std::string::npos) << problem;
        }
    }
    EXPECT_FALSE(pm::IsValidSessionName(std::string(65, 'a')));
    EXPECT_TRUE(pm::IsValidSessionName(std::string(64, 'a')));

    // From PM_SESSION, from pmshell's --session and from pmctl's.
    Outcome env = RunCommand("PM_SESSION='two words' " + Desktop::BinPath("pm_core_helper") + " x");
    EXPECT_EQ(env.status, 3);
    EXPECT_NE(env.err.find("invalid session name \"two words\" in PM_SESSION"), std::string::npos)
        << env.err;
    Outcome empty = RunCommand("PM_SESSION= " + Desktop::BinPath("pm_core_helper") + " x");
    EXPECT_EQ(empty.status, 3);
    EXPECT_NE(empty.err.find("invalid session name \"\""), std::string::npos) << empty.err;
    Outcome shell = RunCommand(Desktop::BinPath("pmshell") + " --headless --session ''");
    EXPECT_EQ(shell.status, 2);
    EXPECT_NE(shell.err.find("invalid session name \"\" in --session"), std::string::npos)
        << shell.err;
    Outcome ctl = RunCommand(Desktop::BinPath("pmctl") + " --session 'a;b' tree");
    EXPECT_EQ(ctl.status, 2);
    EXPECT_NE(ctl.err.find("invalid session name \"a;b\" in --session"), std::string::npos)
        << ctl.err;
}

}  // namespace
