// Support for the Dos tests: a private session per test, created by the test process, and
// helper processes of the build's bin/ that join it and are driven over pipes.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/session.h"
#include "pm/testing/desktop.h"
#include "dos/sharedmem.h"

#if defined(__SANITIZE_ADDRESS__)
#define PM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PM_TEST_ASAN 1
#endif
#endif

namespace dostest {

// The build's bin/: PM_BIN, else the directory of this test program (which lies in it).
inline std::string BinDir() {
    const char *bin = std::getenv("PM_BIN");
    if (bin && *bin) return bin;
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

// A unique session name for the running test.
inline std::string UniqueSessionName() {
    static int counter = 0;
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? info->name() : "none";
    std::string name = "dos-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-";
    for (char c : test)
        if (name.size() < 60) name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return name;
}

// The shared memory objects of the current session still present in /dev/shm.
inline int SharedMemObjects() {
    std::string prefix = pm::SessionObjectName("shm.").substr(1);
    int count = 0;
    if (DIR *d = opendir("/dev/shm")) {
        while (dirent *e = readdir(d))
            if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) ++count;
        closedir(d);
    }
    return count;
}

// A session of the test process's own, with no pmshell: nothing is released unless the
// test asks, so the release functions themselves can be examined. Helpers find the session
// through PM_SESSION.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session_ = UniqueSessionName();
        pm::SetSessionName(session_);
        setenv("PM_SESSION", session_.c_str(), 1);
        std::string error;
        ASSERT_TRUE(pm::SessionCreate(error)) << error;
    }
    void TearDown() override {
        pm::DosSessionEnd();
        pm::SessionDetach(true);
    }
    int SharedMemObjects() const { return dostest::SharedMemObjects(); }
    std::string session_;
};

// A real headless desktop (pmshell with its reaper) for the test.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop_ = std::make_unique<pm::testing::Desktop>();
        ASSERT_TRUE(desktop_->ok()) << desktop_->error();
    }
    void TearDown() override {
        pm::DosSessionEnd();  // this process's mappings go with the session
        desktop_.reset();
    }
    int SharedMemObjects() const { return dostest::SharedMemObjects(); }
    std::unique_ptr<pm::testing::Desktop> desktop_;
};

// A helper program run with its stdin and stdout on pipes.
class Helper {
  public:
    explicit Helper(const std::vector<std::string> &args) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The helper starts with the default signal actions, whatever this process has.
            for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT})
                signal(sig, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            dup2(in[0], 0);
            dup2(out[1], 1);
            std::vector<char *> argv;
            std::string path = BinDir() + "/" + args[0];
            argv.push_back(const_cast<char *>(path.c_str()));
            for (size_t i = 1; i < args.size(); ++i)
                argv.push_back(const_cast<char *>(args[i].c_str()));
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Helper() {
        if (toChild_ >= 0) close(toChild_);
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

    pid_t pid() const { return pid_; }

    // One line from the helper ("" when it ended or stayed silent far too long).
    std::string ReadLine() {
        std::string line;
        for (;;) {
            struct pollfd pfd {
                fromChild_, POLLIN, 0
            };
            if (poll(&pfd, 1, 60000) <= 0) return line;  // guards against a hang only
            char c;
            ssize_t n = read(fromChild_, &c, 1);
            if (n <= 0 || c == '\n') return line;
            line += c;
        }
    }

    // Sends one command line without waiting for the reply.
    bool Send(const std::string &command) {
        std::string line = command + "\n";
        return write(toChild_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }

    // Sends one command line and gives the reply.
    std::string Ask(const std::string &command) { return Send(command) ? ReadLine() : ""; }

    // Sends `sig` (0: closes stdin) and gives the wait status.
    int End(int sig) {
        if (sig)
            kill(pid_, sig);
        else if (toChild_ >= 0) {
            close(toChild_);
            toChild_ = -1;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool reaped_ = false;
};

// The value after "ok " in a helper's reply.
inline std::string Value(const std::string &reply) {
    return reply.rfind("ok ", 0) == 0 ? reply.substr(3) : std::string();
}

inline std::string Hex(const void *p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return buf;
}

}  // namespace dostest
