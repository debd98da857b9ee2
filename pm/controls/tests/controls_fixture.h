// The fixture of the control tests: a private headless desktop with pm_controls_helper in
// it (a host window owning the controls of the test), the helper's message log, injected
// mouse and keyboard input at points of the controls, and the pels of the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "controls_protocol.h"
#include "pm/testing/desktop.h"

namespace controlstest {

// One line of the helper's log.
struct Entry {
    bool posted = false;  // taken from the queue; else sent
    std::string window;   // "host" or "c" and the control's id
    ULONG msg = 0;
    uintptr_t mp1 = 0, mp2 = 0;
    USHORT lo1() const { return static_cast<USHORT>(mp1 & 0xFFFF); }
    USHORT hi1() const { return static_cast<USHORT>((mp1 >> 16) & 0xFFFF); }
    USHORT lo2() const { return static_cast<USHORT>(mp2 & 0xFFFF); }
    USHORT hi2() const { return static_cast<USHORT>((mp2 >> 16) & 0xFFFF); }
};
std::string Show(const Entry &e);

using pm::testing::Desktop;

// A style as the helper's ITEM takes it.
inline std::string Hex(ULONG v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(v));
    return buf;
}

inline uintptr_t Pack(ULONG lo, ULONG hi) {
    return reinterpret_cast<uintptr_t>(MPFROM2SHORT(lo, hi));
}

class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest();
    ~ControlsTest() override;

    // Starts the helper with the host at `hostRect` ("X,Y,CX,CY", screen) holding the
    // controls of `items` (pm_controls_helper's ITEM form) and waits until it is ready.
    void Start(const std::vector<std::string> &items,
               const std::string &hostRect = "100,100,420,300");
    // Waits until the host and its controls have painted what they had to.
    void Settle() const;
    // The control with this id.
    HWND Control(USHORT id) const;

    // The hooks' log: every line so far, or the lines after the first `from`.
    std::vector<Entry> Log(size_t from = 0) const;
    size_t Mark() const { return Log().size(); }
    // What the host's window procedure got, as the owner of the controls: every message so
    // far, or those after the first `from`.
    std::vector<Entry> OwnerLog(size_t from = 0) const;
    size_t OwnerMark() const { return OwnerLog().size(); }
    // The lines after `from` for these windows and messages (any, when empty).
    std::vector<Entry> Since(size_t from, const std::string &window,
                             std::vector<ULONG> msgs = {}) const;
    // Waits until the lines after `from` hold `count` lines of `msg` for `window`.
    bool WaitFor(size_t from, const std::string &window, ULONG msg, size_t count = 1) const;
    // WM_CONTROL lines to the host after `from` with `code` from the control `id`.
    std::vector<Entry> Notes(size_t from, USHORT id, USHORT code) const;
    bool WaitNote(size_t from, USHORT id, USHORT code, size_t count = 1) const;

    // A point of a window (window coordinates) on the screen.
    POINTL ScreenPoint(HWND hwnd, LONG x, LONG y) const;
    POINTL Middle(HWND hwnd) const;
    // Input at a point of a window.
    void Move(HWND hwnd, LONG x, LONG y);
    void Press(HWND hwnd, LONG x, LONG y);
    void Release(HWND hwnd, LONG x, LONG y);
    void Click(HWND hwnd, LONG x, LONG y);
    void ClickMiddle(HWND hwnd);
    // Keys: a press and release by name (automation's names), or a press or a release alone.
    void Key(const std::string &name);
    void KeyDown(const std::string &name);
    void KeyUp(const std::string &name);
    void Type(const std::string &text);

    // The pel at a point of a window (window coordinates), 0x00RRGGBB.
    uint32_t Pel(HWND hwnd, LONG x, LONG y) const;
    // The number of pels of the window's rectangle `r` (window coordinates) that are `rgb`.
    long Count(HWND hwnd, const RECTL &r, uint32_t rgb) const;
    // The number of pels of `r` that are not `rgb` (the ink on a plain ground).
    long CountOther(HWND hwnd, const RECTL &r, uint32_t rgb) const;
    // The ink of `r` on a plain `ground` (the pels of another colour, antialiased edges
    // included): its leftmost and rightmost columns, its lowest and highest rows (window
    // coordinates); false when there is none.
    bool InkColumns(HWND hwnd, const RECTL &r, uint32_t ground, LONG &left, LONG &right) const;
    bool InkRows(HWND hwnd, const RECTL &r, uint32_t ground, LONG &bottom, LONG &top) const;
    static uint32_t SysRgb(LONG sysColor);

    // With PM_CONTROLS_SHOTS naming a directory, writes the window as NAME.png there (how
    // the pictures of the controls in docs/controls/ are made).
    void Shot(HWND hwnd, const std::string &name) const;

    std::string Text(HWND hwnd) const;
    MRESULT Send(HWND hwnd, ULONG msg, MPARAM mp1 = 0, MPARAM mp2 = 0) const {
        return WinSendMsg(hwnd, msg, mp1, mp2);
    }

    // The helper's log file, for lines of other forms than the messages'.
    const std::string &logPath() const { return logPath_; }

    pm::testing::Desktop desk{{"--size", "800x600"}};
    HWND host = 0;

  private:
    // The lines of the procedure (`owner`) or of the hooks, after the first `from`.
    std::vector<Entry> Lines(bool owner, size_t from) const;
    std::string logPath_;
};

}  // namespace controlstest
