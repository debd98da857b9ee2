// The fixture of the hook library's tests: a private headless desktop per test, the test
// process joined to it as a commander, and helper processes (monitors, targets, senders)
// started in it, found by their window titles and ended with the test.
#pragma once

#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monitor_table.h"
#include "tvx_imports.h"
#include "tvx_protocol.h"
#include "pm/testing/desktop.h"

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

inline std::string Hex(ULONG ul) {
    char sz[16];
    snprintf(sz, sizeof(sz), "0x%lx", static_cast<unsigned long>(ul));
    return sz;
}

// True when the hook library is mapped into this process.
inline bool LibraryMapped() {
    FILE *pf = fopen("/proc/self/maps", "r");
    if (pf == NULL) return false;
    char szLine[512];
    bool fFound = false;
    while (!fFound && fgets(szLine, sizeof(szLine), pf) != NULL)
        fFound = strstr(szLine, "/TRAVEXHK.so") != NULL;
    fclose(pf);
    return fFound;
}

// Generous bound for things that happen at once on a quiet machine; only a hang hits it.
constexpr int kPatienceMs = 30000;

inline MRESULT EXPENTRY PlainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HookLibTest : public ::testing::Test {
  public:
    TvxImports tvx = {};
    HAB hab = 0;
    HMQ hmq = 0;

    void SetUp() override {
        // A process joins one desktop in its life: the library keeps the table of the first
        // one it saw. CTest runs every test in a process of its own.
        static int cTestsInThisProcess = 0;
        if (cTestsInThisProcess++ > 0)
            GTEST_SKIP() << "one test per process: run it alone with --gtest_filter";
        desktop_ = std::make_unique<pm::testing::Desktop>();
        ASSERT_TRUE(desktop_->ok()) << desktop_->error();
        char szDir[] = "/tmp/tvxtest-XXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        dir_ = szDir;
        hab = desktop_->Join();
        ASSERT_NE(hab, 0u);
        hmq = desktop_->hmq();
        ASSERT_NE(hmq, 0u);
        ASSERT_TRUE(TvxImport(&tvx));
    }

    void TearDown() override {
        if (!desktop_) return;
        for (HWND hwnd : ownWindows_) WinDestroyWindow(hwnd);
        if (pTable_ != NULL) DosFreeMem(pTable_);
        pTable_ = NULL;
        desktop_.reset();
        if (!dir_.empty()) {
            std::string cmd = "rm -rf '" + dir_ + "'";
            if (system(cmd.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", dir_.c_str());
        }
    }

    ULONG Send(HWND hwnd, ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0) {
        return LONGFROMMR(WinSendMsg(hwnd, msg, MPFROMLONG(mp1), MPFROMLONG(mp2)));
    }

    // The shared table as this process sees it.
    MonitorTable *Table() {
        if (pTable_ == NULL) {
            tvx.pfnQueryTargetWindow(0);  // the library creates the table on first use
            PVOID pv = NULL;
            EXPECT_EQ(DosGetNamedSharedMem(&pv, TVX_SHAREMEM_NAME, PAG_READ | PAG_WRITE), NO_ERROR);
            pTable_ = static_cast<MonitorTable *>(pv);
        }
        return pTable_;
    }

    // A window of the test's own thread.
    HWND CreateOwnWindow() {
        WinRegisterClass(hab, "TvxTestWindow", PlainWndProc, 0, 0);
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TvxTestWindow", "tvxtest", 0, 0, 0, 10, 10, 0,
                                    HWND_TOP, 1, NULL, NULL);
        EXPECT_NE(hwnd, 0u);
        ownWindows_.push_back(hwnd);
        return hwnd;
    }

    Monitor StartMonitor(const char *pszName, const char *pszExtra = NULL) {
        Monitor m = SpawnMonitor(pszName, pszExtra);
        m.hwnd = WaitForWindow(std::string("tvxmon ") + pszName);
        return m;
    }

    // Starts `n` monitors without waiting in between, then waits for all of them.
    std::vector<Monitor> StartMonitorsAtOnce(int n, const char *pszExtra) {
        std::vector<Monitor> v;
        for (int i = 0; i < n; i++)
            v.push_back(SpawnMonitor(("m" + std::to_string(i)).c_str(), pszExtra));
        for (int i = 0; i < n; i++) v[i].hwnd = WaitForWindow("tvxmon m" + std::to_string(i));
        return v;
    }

    Target StartTarget(const char *pszName) {
        Target t;
        t.pid = desktop_->Start({"tvx_target", pszName});
        HWND hwndMain = WaitForWindow(std::string("tvxtgt ") + pszName);
        for (ULONG w = 0; w < TGT_WINDOWS; w++) {
            t.hwnd[w] = Send(hwndMain, TGT_QUERYWINDOW, w);
            t.hmq[w] = Send(hwndMain, TGT_QUERYQUEUE, w);
        }
        EXPECT_EQ(t.hwnd[TGT_WIN_MAIN], hwndMain);
        return t;
    }

    // Runs the sender with `args` to its end; it must succeed.
    void RunSender(std::vector<std::string> args) {
        args.insert(args.begin(), "tvx_sender");
        pid_t pid = desktop_->Start(args);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(desktop_->WaitExit(pid, kPatienceMs), 0) << "sender failed";
    }

    // Runs the sender with `args` and waits at most `iBoundMs` for it: its exit code, or
    // INT_MIN when it did not end by then (it hangs; the desktop's teardown ends it).
    int RunSenderWithin(std::vector<std::string> args, int iBoundMs) {
        args.insert(args.begin(), "tvx_sender");
        pid_t pid = desktop_->Start(args);
        if (pid <= 0) return -1;
        return desktop_->WaitExit(pid, iBoundMs);
    }

    // Ends a monitor with `iSignal` and waits until the desktop has noticed: its window gone.
    void Kill(const Monitor &m, int iSignal) {
        desktop_->Kill(m.pid, iSignal);
        WaitForExit(m);
        EXPECT_TRUE(
            pm::testing::Desktop::WaitUntil([&] { return !WinIsWindow(hab, m.hwnd); }, kPatienceMs))
            << "the desktop kept an ended monitor's window";
    }

    // A path inside the test's own directory.
    std::string TestFile(const char *pszName) const { return dir_ + "/" + pszName; }

    // Ends a helper process outright and waits until it is gone.
    void KillProcess(pid_t pid) {
        desktop_->Kill(pid, SIGKILL);
        EXPECT_NE(desktop_->WaitExit(pid, kPatienceMs), INT_MIN);
    }

    void WaitForExit(const Monitor &m) {
        EXPECT_NE(desktop_->WaitExit(m.pid, kPatienceMs), INT_MIN) << "monitor did not end";
    }

    std::vector<Trace> Traces(const Monitor &m) {
        std::vector<Trace> v;
        FILE *pf = fopen(m.log.c_str(), "r");
        if (pf == NULL) return v;
        char szLine[512];
        while (fgets(szLine, sizeof(szLine), pf) != NULL) {
            Trace t;
            unsigned long ul[7] = {};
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
    std::unique_ptr<pm::testing::Desktop> desktop_;
    std::string dir_;
    std::vector<HWND> ownWindows_;
    MonitorTable *pTable_ = NULL;

    Monitor SpawnMonitor(const char *pszName, const char *pszExtra) {
        Monitor m;
        m.log = dir_ + "/" + pszName + ".log";
        std::vector<std::string> args = {"tvx_monitor", pszName, m.log};
        if (pszExtra != NULL) args.push_back(pszExtra);
        m.pid = desktop_->Start(args);
        EXPECT_GT(m.pid, 0);
        return m;
    }

    HWND WaitForWindow(const std::string &title) {
        HWND hwnd = desktop_->WaitForWindow(title, kPatienceMs);
        EXPECT_NE(hwnd, 0u) << "no window \"" << title << "\" appeared";
        return hwnd;
    }
};

}  // namespace tvxtest
