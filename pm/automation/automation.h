// Automation of a running desktop, for tests and for pmctl: injected mouse and keyboard
// input (routed by pmshell as device input is), finding and waiting for windows, list box
// contents, alarm counts, the window list, screenshots and ending the session. The calling
// thread must have joined the session with a message queue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

namespace pm::automation {

// Input. Points are screen coordinates (origin lower left); false when pmshell could not
// take the event or nothing received it.
bool InjectMove(LONG x, LONG y);
// `timeMs` (CLOCK_MONOTONIC milliseconds, 0: now) is what double clicks are judged by.
bool InjectButton(LONG x, LONG y, int button, bool down, uint32_t timeMs = 0);
// Milliseconds of CLOCK_MONOTONIC, the clock of input event times.
uint32_t InputClockMs();
// A press and release; with `twice`, two of them at the same time stamp (a double click).
bool InjectClick(LONG x, LONG y, int button = 1, bool twice = false);
// Where a click on a window lands on it (screen coordinates): the middle of the largest
// visible piece; false when nothing of it shows or it is not a window of the desktop.
bool WindowClickPoint(HWND hwnd, POINTL &pt);
// Presses and releases one key given by name: "a", "A", "enter", "esc", "f5", "ctrl+esc",
// "shift+tab", ... (modifiers shift, ctrl, alt joined with '+'). false with `error` for a
// name that means no key.
bool InjectKey(const std::string &name, std::string &error);
// Types a text: each character pressed and released, shifted where the US layout needs it.
bool InjectText(const std::string &text);

// Finding windows: every window of the desktop and object trees matching all criteria
// given (class name; text as an extended regular expression searched in the window text;
// process id). false with `error` for a bad expression.
struct WindowQuery {
    std::string cls;
    std::string text;
    bool hasText = false;
    PID pid = 0;
};
bool FindWindows(const WindowQuery &q, std::vector<HWND> &out, std::string &error);
// Waits until a window matches; 0 on timeout (or a bad expression, with `error`).
HWND WaitForWindowMatching(const WindowQuery &q, int timeoutMs, std::string &error);

// The items of a list box, asked with LM_QUERYITEMCOUNT, LM_QUERYSELECTION,
// LM_QUERYITEMHANDLE and LM_QUERYITEMTEXT.
struct ListBoxItem {
    int index = 0;
    bool selected = false;
    ULONG handle = 0;
    std::string text;
};
bool QueryListBox(HWND hwnd, std::vector<ListBoxItem> &items, std::string &error);

// Menus. An item as the menu keeps it, read with the MM_ messages (MM_QUERYITEMCOUNT,
// MM_ITEMIDFROMPOSITION, MM_QUERYITEM, MM_QUERYITEMTEXT), which works across processes.
struct MenuEntry {
    int depth = 0;  // 0 for the items of the menu itself, 1 for those of its submenus...
    USHORT id = 0;
    USHORT style = 0;  // MIS_
    USHORT attr = 0;   // MIA_
    HWND menu = 0;     // the menu window the item is in
    HWND submenu = 0;
    std::string text;  // with its ~ and any \t accelerator text
};
// The menu a command names: the window itself when it is a menu window (class "#4"), else
// its FID_MENU child when that is one; 0 otherwise.
HWND MenuOfWindow(HWND hwnd);
// Every item of `menu` and of its submenus, depth first, each submenu's items after its
// item. Nothing is opened, so the owner gets no WM_INITMENU: the states are the ones the
// items have now.
bool ReadMenu(HWND menu, std::vector<MenuEntry> &items, std::string &error);
// How a path names an item: its text without the ~ marker and without the \t accelerator
// text ("~Open...\tCtrl+O" is "Open...").
std::string MenuItemLabel(const std::string &text);
// The middle of an item on the screen; false when there is no such item in `menu`.
bool MenuItemPoint(HWND menu, USHORT id, POINTL &pt);
// Opens the menus along `path` ("File/Recent/One": item labels, case-sensitive, split at
// '/') with injected clicks, as a user would, so the owner gets WM_INITMENU for each
// submenu before its items are read, and chooses the last item; when that item has a
// submenu it is opened and left open. On failure the menu is closed again (MM_ENDMENUMODE)
// and `error` says why.
enum class MenuPathResult { kChosen, kOpened, kNoMenu, kNotFound, kDisabled, kFailed };
MenuPathResult ChooseMenuPath(HWND hwnd, const std::string &path, std::string &error);

// WinAlarm calls so far per kind: WA_WARNING, WA_NOTE, WA_ERROR.
std::array<long, 3> AlarmCounts();

// The window list entries in the order they were added.
std::vector<SWENTRY> SwitchEntries();
// Asks pmshell to activate and raise the window of an entry.
bool SwitchTo(HSWITCH hsw);
// Asks pmshell to open its window list (what Ctrl+Esc does).
bool ShowWindowList();

// Writes the screen, or the visible rectangle of one window, as a PNG file.
bool Screenshot(const std::string &path, HWND hwnd, std::string &error);

// Sends WM_SAVEAPPLICATION to the client of every frame window, all of them within
// `boundMs` milliseconds together: a client that has not answered by then is not waited
// for. Returns the number of clients told; those that did not answer are in `unanswered`.
struct UnansweredClient {
    HWND hwnd = 0;
    PID pid = 0;
    std::string title;  // the frame's text
};
int SaveApplications(int boundMs, std::vector<UnansweredClient> &unanswered);

}  // namespace pm::automation
