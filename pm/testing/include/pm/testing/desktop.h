// A private headless desktop for one test: a pmshell of its own under a unique session
// name, helper programs started in it, waiting for their windows, and a teardown that
// ends everything even when the test failed or the test process dies.
#pragma once

#include <sys/types.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#define INCL_WIN
#include <os2.h>

namespace pm::testing {

class Desktop {
  public:
    // Starts pmshell --headless on a fresh session and makes it this process's session.
    // `extraShellArgs` are given to pmshell as well (e.g. {"--size", "800x600"}).
    explicit Desktop(std::vector<std::string> extraShellArgs = {});
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Whether the desktop came up; the reason is in error() when not.
    bool ok() const { return ok_; }
    const std::string &error() const { return error_; }
    const std::string &name() const { return name_; }
    pid_t shellPid() const { return shell_; }

    // Joins the desktop from the calling thread: WinInitialize and WinCreateMsgQueue.
    HAB Join(LONG queueSize = 0);
    HMQ hmq() const { return hmq_; }

    // Starts a program in the session; a bare name is looked up in the build's bin/.
    pid_t Start(const std::vector<std::string> &argv);
    // Waits for a started program to end: its exit code, -signal, or INT_MIN on timeout.
    int WaitExit(pid_t pid, int timeoutMs = 10000);
    void Kill(pid_t pid, int sig = 9);
    // Waits until a window whose text is `text` exists (desktop and object trees).
    HWND WaitForWindow(const std::string &text, int timeoutMs = 10000);
    // Waits until a window whose text is `text` is shown and one of its descendants holds
    // the focus (a dialog ready for keys typed at it: a dialog shows before its first focus
    // moves from its frame to a control, and a key typed in between goes to the frame).
    HWND WaitForFocusedWindow(const std::string &text, int timeoutMs = 10000);
    // Waits until a window of class `className` ("#1" for frames, ...) exists.
    HWND WaitForWindowOfClass(const std::string &className, int timeoutMs = 10000);
    // Polls `pred` until it holds; false on timeout.
    static bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 10000);

    // Path of a program of the build (PM_BIN, else the directory of this executable).
    static std::string BinPath(const std::string &prog);
    // Ends the session now (the destructor does it too).
    void Shutdown();

  private:
    bool ok_ = false;
    std::string error_;
    std::string name_;
    pid_t shell_ = -1;
    HAB hab_ = 0;
    HMQ hmq_ = 0;
    std::vector<pid_t> children_;
};

// Finds a window by its text in the trees of the desktop and the object window; 0 if none.
HWND FindWindowByText(const std::string &text);
// The first window in those trees (depth first, in z-order) for which `pred` holds; 0 if none.
HWND FindWindow(const std::function<bool(HWND)> &pred);

}  // namespace pm::testing
