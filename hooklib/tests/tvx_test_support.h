// The fixture of the hook library's tests: a private headless desktop per test, the test
// process joined to it as a commander, and helper processes (monitors, targets, senders)
// started in it, found by their window titles and ended with the test.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "monitor_table.h"
#include "tvx_imports.h"
#include "tvx_protocol.h"
#include "tvx_desktop.h"

extern char **environ;

namespace tvxtest {

struct Monitor {
    pid_t pid = 0;
    HWND hwnd = 0;
    std::string log;
};

struct Target {
    pid_t pid = 0;
    HWND hwnd[TGT_WINDOWS] = {};
    HMQ hmq[TGT_WINDOWS] = {};
};

// One line of a monitor's log: a notification it handled.
struct Trace {
    ULONG ulPosted = 0, hwnd = 0, msg = 0, mp1 = 0, mp2 = 0, time = 0, reserved = 0;
    LONG x = 0, y = 0;
    uintptr_t rec = 0;
    int stable = 0;
};

inline std::string Hex(ULONG ul)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "0x%lx", static_cast<unsigned long>(ul));
    return sz;
}

// True when the hook library is mapped into this process.
inline bool LibraryMapped()
{
    FILE *pf = fopen("/proc/self/maps", "r");
    if (pf == NULL) return false;
    char szLine[512];
    bool fFound = false;
    while (!fFound && fgets(szLine, sizeof(szLine), pf) != NULL)
        fFound = strstr(szLine, "/TRAVEXHK.so") != NULL;
    fclose(pf);
    return fFound;
}

inline double SecondsNow()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Generous bound for things that happen at once on a quiet machine; only a hang hits it.
constexpr double kPatienceSeconds = 30.0;

inline MRESULT EXPENTRY PlainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HookLibTest : public ::testing::Test {
public:
    TvxImports tvx = {};
    HAB hab = 0;
    HMQ hmq = 0;

    void SetUp() override
    {
        const ::testing::TestInfo *pInfo =
            ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(desktop_.Start(std::string("tvx-") + pInfo->name()));
        char szDir[] = "/tmp/tvxtest-XXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        dir_ = szDir;
        hab = WinInitialize(0);
        ASSERT_NE(hab, 0u);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_NE(hmq, 0u);
        ASSERT_TRUE(TvxImport(&tvx));
    }

    void TearDown() override
    {
        for (pid_t pid : children_) {
            kill(pid, SIGKILL);
            waitpid(pid, NULL, 0);
        }
        children_.clear();
        for (HWND hwnd : ownWindows_) WinDestroyWindow(hwnd);
        if (pTable_ != NULL) DosFreeMem(pTable_);
        pTable_ = NULL;
        if (hmq != 0) WinDestroyMsgQueue(hmq);
        if (hab != 0) WinTerminate(hab);
        desktop_.Stop();
        if (!dir_.empty()) {
            std::string cmd = "rm -rf '" + dir_ + "'";
            if (system(cmd.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", dir_.c_str());
        }
    }

    ULONG Send(HWND hwnd, ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0)
    {
        return LONGFROMMR(WinSendMsg(hwnd, msg, MPFROMLONG(mp1), MPFROMLONG(mp2)));
    }

    // The shared table as this process sees it.
    MonitorTable *Table()
    {
        if (pTable_ == NULL) {
            tvx.pfnQueryTargetWindow(0);  // the library creates the table on first use
            PVOID pv = NULL;
            EXPECT_EQ(DosGetNamedSharedMem(&pv, TVX_SHAREMEM_NAME, PAG_READ | PAG_WRITE),
                      NO_ERROR);
            pTable_ = static_cast<MonitorTable *>(pv);
        }
        return pTable_;
    }

    // A window of the test's own thread.
    HWND CreateOwnWindow()
    {
        WinRegisterClass(hab, "TvxTestWindow", PlainWndProc, 0, 0);
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TvxTestWindow", "tvxtest", 0, 0, 0, 10, 10,
                                    0, HWND_TOP, 1, NULL, NULL);
        EXPECT_NE(hwnd, 0u);
        ownWindows_.push_back(hwnd);
        return hwnd;
    }

    Monitor StartMonitor(const char *pszName, const char *pszExtra = NULL)
    {
        Monitor m = SpawnMonitor(pszName, pszExtra);
        m.hwnd = WaitForWindow(std::string("tvxmon ") + pszName);
        return m;
    }

    // Starts `n` monitors without waiting in between, then waits for all of them.
    std::vector<Monitor> StartMonitorsAtOnce(int n, const char *pszExtra)
    {
        std::vector<Monitor> v;
        for (int i = 0; i < n; i++) v.push_back(SpawnMonitor(("m" + std::to_string(i)).c_str(),
                                                             pszExtra));
        for (int i = 0; i < n; i++) v[i].hwnd = WaitForWindow("tvxmon m" + std::to_string(i));
        return v;
    }

    Target StartTarget(const char *pszName)
    {
        Target t;
        t.pid = Spawn({"tvx_target", pszName});
        HWND hwndMain = WaitForWindow(std::string("tvxtgt ") + pszName);
        for (ULONG w = 0; w < TGT_WINDOWS; w++) {
            t.hwnd[w] = Send(hwndMain, TGT_QUERYWINDOW, w);
            t.hmq[w] = Send(hwndMain, TGT_QUERYQUEUE, w);
        }
        EXPECT_EQ(t.hwnd[TGT_WIN_MAIN], hwndMain);
        return t;
    }

    // Runs the sender with `args` to its end; it must succeed.
    void RunSender(std::vector<std::string> args)
    {
        args.insert(args.begin(), "tvx_sender");
        pid_t pid = Spawn(args);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        Forget(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sender status " << status;
    }

    // Ends a monitor with `iSignal` and waits until the desktop has noticed: its window gone.
    void Kill(const Monitor &m, int iSignal)
    {
        kill(m.pid, iSignal);
        WaitForExit(m);
        const double tEnd = SecondsNow() + kPatienceSeconds;
        while (WinIsWindow(hab, m.hwnd) && SecondsNow() < tEnd) usleep(2000);
        EXPECT_FALSE(WinIsWindow(hab, m.hwnd)) << "the desktop kept a killed monitor's window";
    }

    void WaitForExit(const Monitor &m)
    {
        int status = 0;
        EXPECT_EQ(waitpid(m.pid, &status, 0), m.pid);
        Forget(m.pid);
    }

    std::vector<Trace> Traces(const Monitor &m)
    {
        std::vector<Trace> v;
        FILE *pf = fopen(m.log.c_str(), "r");
        if (pf == NULL) return v;
        char szLine[512];
        while (fgets(szLine, sizeof(szLine), pf) != NULL) {
            Trace t;
            unsigned long ul[8] = {};
            long l[2] = {};
            void *pv = NULL;
            if (sscanf(szLine,
                       "T posted=%lu hwnd=%lx msg=%lx mp1=%lx mp2=%lx time=%lu x=%ld y=%ld "
                       "res=%lu rec=%p stable=%d",
                       &ul[0], &ul[1], &ul[2], &ul[3], &ul[4], &ul[5], &l[0], &l[1], &ul[6], &pv,
                       &t.stable) != 11) {
                ADD_FAILURE() << "bad log line: " << szLine;
                continue;
            }
            t.ulPosted = ul[0];
            t.hwnd = ul[1];
            t.msg = ul[2];
            t.mp1 = ul[3];
            t.mp2 = ul[4];
            t.time = ul[5];
            t.reserved = ul[6];
            t.x = l[0];
            t.y = l[1];
            t.rec = reinterpret_cast<uintptr_t>(pv);
            v.push_back(t);
        }
        fclose(pf);
        return v;
    }

private:
    Desktop desktop_;
    std::string dir_;
    std::vector<pid_t> children_;
    std::vector<HWND> ownWindows_;
    MonitorTable *pTable_ = NULL;

    Monitor SpawnMonitor(const char *pszName, const char *pszExtra)
    {
        Monitor m;
        m.log = dir_ + "/" + pszName + ".log";
        std::vector<std::string> args = {"tvx_monitor", pszName, m.log};
        if (pszExtra != NULL) args.push_back(pszExtra);
        m.pid = Spawn(args);
        return m;
    }

    void Forget(pid_t pid)
    {
        for (size_t i = 0; i < children_.size(); i++) {
            if (children_[i] == pid) {
                children_.erase(children_.begin() + long(i));
                break;
            }
        }
    }

    // Starts a helper program of the build's bin/ inside the test's desktop.
    pid_t Spawn(const std::vector<std::string> &args)
    {
        const char *pszBin = getenv("PM_BIN");
        std::string path = std::string(pszBin != NULL ? pszBin : ".") + "/" + args[0];
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(NULL);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, path.c_str(), NULL, NULL, argv.data(), environ);
        EXPECT_EQ(rc, 0) << "cannot start " << path;
        if (rc == 0) children_.push_back(pid);
        return pid;
    }

    // The top-level window titled `title`, waiting for it to appear.
    HWND WaitForWindow(const std::string &title)
    {
        const double tEnd = SecondsNow() + kPatienceSeconds;
        do {
            HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
            HWND hwnd;
            HWND hwndFound = 0;
            while (hwndFound == 0 && (hwnd = WinGetNextWindow(henum)) != 0) {
                char szText[64] = "";
                WinQueryWindowText(hwnd, sizeof(szText), szText);
                if (title == szText) hwndFound = hwnd;
            }
            WinEndEnumWindows(henum);
            if (hwndFound != 0) return hwndFound;
            usleep(5000);
        } while (SecondsNow() < tEnd);
        ADD_FAILURE() << "no window \"" << title << "\" appeared";
        return 0;
    }
};

}  // namespace tvxtest
