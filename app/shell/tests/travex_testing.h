// What the tests of the program TRAVEX share: a private headless desktop with a settings
// directory of its own, the module path and help path the program is started with, and ways
// to find its frame, its client and its message boxes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "pm/testing/desktop.h"

namespace travex_testing {

class TravexDesktop {
public:
    TravexDesktop();
    ~TravexDesktop();

    pm::testing::Desktop &desk() { return desk_; }
    bool ok() const { return desk_.ok(); }
    const std::string &error() const { return desk_.error(); }
    // The directory TRAVEX.INI is kept in for this desktop.
    const std::string &profileDir() const { return profileDir_; }
    std::string IniText() const;

    // Puts these test module directories (full, short, otherhk) first on the module path,
    // then the build's bin/ unless withBin is false.
    void UseModules(const std::vector<std::string> &dirs, bool withBin = true);
    // Where the help manager looks for TRAVEX.HLP: the test help file's directory, or none.
    void UseHelp(bool withHelp);

    pid_t StartTravex(const std::vector<std::string> &args = {});
    // The visible frame titled `title` (an extended regular expression, anchored), or 0.
    static HWND WaitForFrame(const std::string &title, int timeoutMs = 10000);
    // A message box of process pid whose text matches `text`; its frame, or 0.
    static HWND WaitForBox(pid_t pid, const std::string &text, int timeoutMs = 10000);
    // The button of a box with this text (without its ~ mark), or 0.
    static HWND BoxButton(HWND box, const std::string &text);
    // The frame's text.
    static std::string TextOf(HWND hwnd);
    // Windows of process pid that are visible frames.
    static std::vector<HWND> VisibleFramesOf(pid_t pid);
    // The window-list entries titled `title`.
    static std::vector<SWENTRY> EntriesTitled(const std::string &title);
    // The window-list entries titled `title` once there is at least one (the program adds its
    // entry just after it titles its frame), or none after the timeout.
    static std::vector<SWENTRY> WaitForEntries(const std::string &title, int timeoutMs = 10000);
    // Clicks a window in its middle.
    static bool Click(HWND hwnd, int button = 1);

private:
    pm::testing::Desktop desk_;
    std::string profileDir_;
    std::string emptyDir_;
};

// The directory of one of the test module sets (full, short, otherhk).
std::string ModuleDir(const std::string &name);

// A handle or number as TRAVEX writes it: eight hexadecimal digits, capitals.
std::string Hex(ULONG ul);

}  // namespace travex_testing
