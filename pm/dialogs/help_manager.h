// What the help manager's files share: a help instance (its file, its help table, its help
// window) behind the instance window that WinCreateHelpInstance returns, the help window
// that shows its panels on a thread of its own, and the requests that pick a panel.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/help_file.h"

namespace pm::help {

// One item of a help table: the window it is for, the panels of its subtable (item or
// control id first, panel number second) and its extended help panel.
struct TableEntry {
    uint16_t window = 0;
    uint16_t subtableId = 0;
    uint16_t extendedPanel = 0;
    std::vector<std::pair<uint16_t, uint16_t>> subitems;
};

// Pages of the help window that are no panel of the file.
constexpr int kIndexPage = -2;
constexpr int kContentsPage = -3;

// The help window of one instance: a frame with the panel view as its client, made and
// run by a thread of its own in the application's process, so it answers the user while
// the application's threads are busy.
class HelpWindow {
  public:
    static std::unique_ptr<HelpWindow> Start(std::shared_ptr<const HelpFile> file,
                                             const std::string &title, bool showIds);
    ~HelpWindow();
    // Shows a panel (an index of the file's panels) or kIndexPage / kContentsPage.
    void Show(int page);
    void Hide();
    // Shows the panel numbers before the titles, or not.
    void ShowIds(bool show);
    HWND frame() const { return frame_; }

    struct Thread;

  private:
    HelpWindow() = default;
    std::unique_ptr<Thread> thread_;
    HWND frame_ = 0;
    HWND view_ = 0;
};

struct Instance {
    HWND hwnd = 0;  // the instance window, an object window of the creating thread
    std::shared_ptr<const HelpFile> file;
    std::vector<TableEntry> table;
    HWND lastApp = 0;  // the window associated last
    bool showIds = false;
    std::unique_ptr<HelpWindow> window;

    const TableEntry *EntryFor(uint16_t windowId) const;
};

// The window whose association serves `hwnd`: itself, else the nearest window up its parents
// and, from a top-level window, its owner (a dialog's or message box's owner) that has one;
// 0 when none has. Its instance window goes to *instance.
HWND AssociatedWindow(HWND hwnd, HWND *instance);

// The instance behind an instance window, null when it is none; it stays valid for the
// holder when another thread destroys it meanwhile.
std::shared_ptr<Instance> FindInstance(HWND hwndInstance);

// The instance window's procedure: the HM_ requests (help_requests.cpp).
MRESULT EXPENTRY InstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::help
