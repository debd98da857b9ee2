// Windows on a private desktop: creation and destruction messages, relations, window
// words, positions and z-order, hit testing, visibility, enumeration, focus and capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

std::vector<std::string> g_log;

int CountChildren(HWND hwnd) {
    int n = 0;
    for (HWND c = WinQueryWindow(hwnd, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT))
        if (WinIsWindow(0, c)) ++n;
    return n;
}

MRESULT EXPENTRY LogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_QUERYWINDOWPARAMS) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    char text[32];
    WinQueryWindowText(hwnd, sizeof text, text);
    switch (msg) {
        case WM_CREATE:
            g_log.push_back(std::string("create ") + static_cast<PCREATESTRUCT>(mp2)->pszText);
            break;
        case WM_DESTROY:
            // With the number of its children that still exist.
            g_log.push_back(std::string("destroy ") + text + " " +
                            std::to_string(CountChildren(hwnd)));
            break;
        case WM_SIZE:
            g_log.push_back(std::string("size ") + text + " " + std::to_string(SHORT1FROMMP(mp2)) +
                            "x" + std::to_string(SHORT2FROMMP(mp2)));
            break;
        case WM_MOVE:
            g_log.push_back(std::string("move ") + text);
            break;
        case WM_WINDOWPOSCHANGED:
            g_log.push_back(std::string("poschanged ") + text);
            break;
        case WM_FOCUSCHANGE:
            g_log.push_back(
                std::string(SHORT1FROMMP(mp2) ? "focuschange-gain " : "focuschange-lose ") + text);
            break;
        case WM_SETSELECTION:
            g_log.push_back(std::string(SHORT1FROMMP(mp1) ? "select " : "deselect ") + text);
            break;
        case WM_SETFOCUS:
            g_log.push_back(std::string(SHORT1FROMMP(mp2) ? "gainfocus " : "losefocus ") + text);
            break;
        case WM_ACTIVATE:
            g_log.push_back(std::string(SHORT1FROMMP(mp1) ? "activate " : "deactivate ") + text);
            break;
        case WM_ENABLE:
            g_log.push_back(std::string("enable ") + text + (SHORT1FROMMP(mp1) ? " 1" : " 0"));
            break;
        case WM_SHOW:
            g_log.push_back(std::string("show ") + text + (SHORT1FROMMP(mp1) ? " 1" : " 0"));
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY RefuseCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return MRFROMSHORT(TRUE);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY Subclassed(HWND, ULONG msg, MPARAM, MPARAM) {
    return msg == WM_USER ? MRFROMLONG(77) : 0;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : desk({"--size", "800x600"}) {}
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "Log", LogProc, CS_MOVENOTIFY, 16));
        g_log.clear();
    }
    HWND Make(HWND parent, const char *text, LONG x, LONG y, LONG cx, LONG cy,
              ULONG style = WS_VISIBLE, ULONG id = 0, HWND owner = 0) {
        return WinCreateWindow(parent, "Log", text, style, x, y, cx, cy, owner, HWND_TOP, id,
                               nullptr, nullptr);
    }
    Desktop desk;
    HAB hab = 0;
};

TEST_F(WindowTest, CreationSendsCreateThenSize) {
    HWND w = Make(HWND_DESKTOP, "a", 10, 20, 30, 40);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create a", "size a 30x40"}));
}

TEST_F(WindowTest, CreateRefusedByTheProcedureGivesNoWindow) {
    ASSERT_TRUE(WinRegisterClass(hab, "Refuse", RefuseCreate, 0, 0));
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "Refuse", "x", 0, 0, 0, 1, 1, 0, HWND_TOP, 0, nullptr,
                              nullptr),
              0u);
}

TEST_F(WindowTest, UnknownClassIsRefused) {
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "x", 0, 0, 0, 1, 1, 0, HWND_TOP, 0,
                              nullptr, nullptr),
              0u);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_CLASS);
}

TEST_F(WindowTest, DestroySendsWmDestroyToEachWindowBeforeItsChildrenWhileTheyExist) {
    HWND p = Make(HWND_DESKTOP, "p", 0, 0, 100, 100);
    HWND c1 = Make(p, "c1", 0, 0, 10, 10);
    HWND g = Make(c1, "g", 0, 0, 5, 5);
    HWND c2 = Make(p, "c2", 0, 0, 10, 10);
    g_log.clear();
    ASSERT_TRUE(WinDestroyWindow(p));
    // The parent first, with its children still there; then its children in z-order (c2
    // was created last, so it is on top), each before its own children.
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy p 2", "destroy c2 0", "destroy c1 1",
                                               "destroy g 0"}));
    for (HWND h : {p, c1, g, c2}) EXPECT_FALSE(WinIsWindow(hab, h));
}

TEST_F(WindowTest, RelationsFollowCreationOrderAndOwnership) {
    HWND p = Make(HWND_DESKTOP, "p", 0, 0, 100, 100);
    HWND a = Make(p, "a", 0, 0, 10, 10, WS_VISIBLE, 11);
    HWND b = Make(p, "b", 0, 0, 10, 10, WS_VISIBLE, 12);
    HWND c = Make(p, "c", 0, 0, 10, 10, WS_VISIBLE, 13, a);
    HWND desktop = WinQueryDesktopWindow(hab, 0);
    EXPECT_EQ(WinQueryWindow(p, QW_PARENT), desktop);
    EXPECT_EQ(WinQueryWindow(a, QW_PARENT), p);
    EXPECT_EQ(WinQueryWindow(p, QW_TOP), c);  // newest on top
    EXPECT_EQ(WinQueryWindow(p, QW_BOTTOM), a);
    EXPECT_EQ(WinQueryWindow(c, QW_NEXT), b);
    EXPECT_EQ(WinQueryWindow(b, QW_PREV), c);
    EXPECT_EQ(WinQueryWindow(a, QW_NEXT), 0u);
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), a);
    EXPECT_EQ(WinQueryWindow(c, QW_FRAMEOWNER), a);
    EXPECT_EQ(WinWindowFromID(p, 12), b);
    EXPECT_EQ(WinWindowFromID(p, 99), 0u);
    EXPECT_TRUE(WinIsChild(a, p));
    EXPECT_FALSE(WinIsChild(p, a));
    // An owner that goes away is no longer reported.
    ASSERT_TRUE(WinDestroyWindow(a));
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), 0u);
    EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_PARENT), 0u);
    EXPECT_NE(WinQueryObjectWindow(HWND_DESKTOP), 0u);
    EXPECT_NE(WinQueryObjectWindow(HWND_DESKTOP), desktop);
}

TEST_F(WindowTest, WindowWordsHoldValuesWithinTheClassData) {
    HWND w = Make(HWND_DESKTOP, "w", 0, 0, 1, 1, 0, 42);
    ASSERT_TRUE(WinSetWindowULong(w, QWL_USER, 0xdeadbeef));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0xdeadbeefu);
    ASSERT_TRUE(WinSetWindowUShort(w, 6, 0x1234));
    EXPECT_EQ(WinQueryWindowUShort(w, 6), 0x1234u);
    int local = 0;
    ASSERT_TRUE(WinSetWindowPtr(w, 8, &local));
    EXPECT_EQ(WinQueryWindowPtr(w, 8), &local);
    // Beyond the 16 bytes of the class: refused with the failure value.
    EXPECT_FALSE(WinSetWindowULong(w, 16, 1));
    EXPECT_EQ(WinQueryWindowULong(w, 14), 0u);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(WinQueryWindowULong(w, -99), 0u);
    // The reserved words.
    EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 42u);
    EXPECT_EQ(WinQueryWindowULong(w, QWL_HMQ), desk.hmq());
    EXPECT_EQ(WinQueryWindowULong(w, QWL_STYLE) & WS_VISIBLE, 0u);
    EXPECT_EQ(reinterpret_cast<PFNWP>(WinQueryWindowPtr(w, QWP_PFNWP)), &LogProc);
    EXPECT_EQ(WinQueryAnchorBlock(w), hab);
    PID pid = 0;
    TID tid = 0;
    ASSERT_TRUE(WinQueryWindowProcess(w, &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    EXPECT_EQ(tid, 1u);
    char cls[32];
    EXPECT_EQ(WinQueryClassName(w, sizeof cls, cls), 3);
    EXPECT_STREQ(cls, "Log");
}

TEST_F(WindowTest, PredefinedClassNamesReadAsNumbers) {
    ASSERT_TRUE(WinRegisterClass(hab, WC_STATIC, WinDefWindowProc, 0, 0));
    HWND w = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "s", 0, 0, 0, 1, 1, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    ASSERT_NE(w, 0u);
    char cls[32];
    WinQueryClassName(w, sizeof cls, cls);
    EXPECT_STREQ(cls, "#5");
}

TEST_F(WindowTest, SubclassingReplacesTheProcedureAndReturnsTheOldOne) {
    HWND w = Make(HWND_DESKTOP, "w", 0, 0, 1, 1);
    EXPECT_EQ(WinSubclassWindow(w, Subclassed), &LogProc);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(w, WM_USER, 0, 0)), 77u);
    EXPECT_EQ(WinSubclassWindow(w, LogProc), &Subclassed);
}

TEST_F(WindowTest, SetWindowPosMovesSizesAndNotifies) {
    HWND w = Make(HWND_DESKTOP, "w", 0, 0, 10, 10);
    g_log.clear();
    ASSERT_TRUE(WinSetWindowPos(w, 0, 5, 6, 70, 80, SWP_MOVE | SWP_SIZE));
    EXPECT_EQ(g_log, (std::vector<std::string>{"poschanged w", "size w 70x80", "move w"}));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(w, &swp));
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 6);
    EXPECT_EQ(swp.cx, 70);
    EXPECT_EQ(swp.cy, 80);
    EXPECT_EQ(swp.hwnd, w);
    RECTL r;
    ASSERT_TRUE(WinQueryWindowRect(w, &r));
    EXPECT_EQ(r.xRight, 70);
    EXPECT_EQ(r.yTop, 80);
    // Nothing changes: no notification.
    g_log.clear();
    ASSERT_TRUE(WinSetWindowPos(w, 0, 5, 6, 70, 80, SWP_MOVE | SWP_SIZE));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(WindowTest, ZOrderChangesWithHwndTopAndHwndBottom) {
    HWND p = Make(HWND_DESKTOP, "p", 0, 0, 100, 100);
    HWND a = Make(p, "a", 0, 0, 10, 10);
    HWND b = Make(p, "b", 0, 0, 10, 10);
    HWND c = Make(p, "c", 0, 0, 10, 10);
    ASSERT_TRUE(WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinQueryWindow(p, QW_TOP), a);
    EXPECT_EQ(WinQueryWindow(a, QW_NEXT), c);
    ASSERT_TRUE(WinSetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinQueryWindow(p, QW_BOTTOM), c);
    ASSERT_TRUE(WinSetWindowPos(c, a, 0, 0, 0, 0, SWP_ZORDER));  // just behind a
    EXPECT_EQ(WinQueryWindow(a, QW_NEXT), c);
    EXPECT_EQ(WinQueryWindow(c, QW_NEXT), b);
}

TEST_F(WindowTest, WindowFromPointFollowsZOrderAndNesting) {
    HWND p = Make(HWND_DESKTOP, "p", 100, 100, 200, 200);
    HWND low = Make(p, "low", 10, 10, 100, 100);
    HWND high = Make(p, "high", 50, 50, 100, 100);
    HWND inner = Make(low, "inner", 0, 0, 30, 30);
    POINTL pt{60, 60};  // inside both siblings, relative to p
    EXPECT_EQ(WinWindowFromPoint(p, &pt, FALSE), high);
    ASSERT_TRUE(WinSetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinWindowFromPoint(p, &pt, FALSE), low);
    // Deepest child only when asked.
    POINTL inInner{15, 15};
    EXPECT_EQ(WinWindowFromPoint(p, &inInner, FALSE), low);
    EXPECT_EQ(WinWindowFromPoint(p, &inInner, TRUE), inner);
    // From the desktop, in screen coordinates.
    POINTL screen{115, 115};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &screen, TRUE), inner);
    // Hidden windows are passed over; a point in the parent only gives the parent.
    ASSERT_TRUE(WinShowWindow(low, FALSE));
    EXPECT_EQ(WinWindowFromPoint(p, &pt, TRUE), high);
    POINTL corner{190, 5};
    EXPECT_EQ(WinWindowFromPoint(p, &corner, TRUE), p);
    POINTL outside{500, 5};
    EXPECT_EQ(WinWindowFromPoint(p, &outside, TRUE), 0u);
}

TEST_F(WindowTest, MapWindowPointsConvertsBetweenWindowsAndScreen) {
    HWND p = Make(HWND_DESKTOP, "p", 100, 50, 200, 200);
    HWND c = Make(p, "c", 10, 20, 50, 50);
    POINTL pts[2] = {{1, 2}, {3, 4}};
    ASSERT_TRUE(WinMapWindowPoints(c, HWND_DESKTOP, pts, 2));
    EXPECT_EQ(pts[0].x, 111);
    EXPECT_EQ(pts[0].y, 72);
    EXPECT_EQ(pts[1].x, 113);
    ASSERT_TRUE(WinMapWindowPoints(HWND_DESKTOP, p, pts, 1));
    EXPECT_EQ(pts[0].x, 11);
    EXPECT_EQ(pts[0].y, 22);
}

TEST_F(WindowTest, VisibilityDependsOnTheAncestors) {
    HWND p = Make(HWND_DESKTOP, "p", 0, 0, 10, 10, 0);
    HWND c = Make(p, "c", 0, 0, 5, 5);
    EXPECT_FALSE(WinIsWindowVisible(c));
    g_log.clear();
    ASSERT_TRUE(WinShowWindow(p, TRUE));
    EXPECT_TRUE(WinIsWindowVisible(c));
    EXPECT_EQ(g_log.front(), "show p 1");
    HWND obj = WinCreateWindow(HWND_OBJECT, "Log", "o", WS_VISIBLE, 0, 0, 5, 5, 0, HWND_TOP, 0,
                               nullptr, nullptr);
    EXPECT_FALSE(WinIsWindowVisible(obj));  // object windows are never on the screen
}

TEST_F(WindowTest, EnableWindowTogglesAndNotifies) {
    HWND w = Make(HWND_DESKTOP, "w", 0, 0, 10, 10);
    EXPECT_TRUE(WinIsWindowEnabled(w));
    g_log.clear();
    ASSERT_TRUE(WinEnableWindow(w, FALSE));
    EXPECT_FALSE(WinIsWindowEnabled(w));
    EXPECT_EQ(g_log, (std::vector<std::string>{"enable w 0"}));
}

TEST_F(WindowTest, EnumerationListsChildrenInZOrderAndSkipsDestroyedOnes) {
    HWND p = Make(HWND_DESKTOP, "p", 0, 0, 100, 100);
    HWND a = Make(p, "a", 0, 0, 1, 1);
    HWND b = Make(p, "b", 0, 0, 1, 1);
    HWND c = Make(p, "c", 0, 0, 1, 1);
    HENUM e = WinBeginEnumWindows(p);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(WinGetNextWindow(e), c);
    ASSERT_TRUE(WinDestroyWindow(b));
    EXPECT_EQ(WinGetNextWindow(e), a);
    EXPECT_EQ(WinGetNextWindow(e), 0u);
    EXPECT_TRUE(WinEndEnumWindows(e));
    EXPECT_FALSE(WinEndEnumWindows(e));
    EXPECT_EQ(WinGetNextWindow(e), 0u);
}

TEST_F(WindowTest, FocusMovesWithMessagesAndActivatesTheTopLevelWindow) {
    HWND f1 = Make(HWND_DESKTOP, "f1", 0, 0, 100, 100);
    HWND c1 = Make(f1, "c1", 0, 0, 10, 10);
    HWND f2 = Make(HWND_DESKTOP, "f2", 0, 0, 100, 100);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, c1));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c1);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f1);
    g_log.clear();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, f2));
    // The losing side first, all of it, then the gaining side.
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "focuschange-lose c1", "deselect c1", "deactivate f1", "losefocus c1",
                         "focuschange-gain f2", "activate f2", "select f2", "gainfocus f2"}));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f2);
    // Destroying the active window activates the next one, whose focus window gets the
    // focus back.
    ASSERT_TRUE(WinDestroyWindow(f2));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c1);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, HWND_DESKTOP));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), 0u);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
}

TEST_F(WindowTest, CaptureAndUpdateLockAreKeptUntilReleased) {
    HWND w = Make(HWND_DESKTOP, "w", 0, 0, 10, 10);
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, w));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), w);
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
    EXPECT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, w));
    EXPECT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, 0));
    EXPECT_FALSE(WinLockWindowUpdate(HWND_DESKTOP, 0x80017777u));
}

TEST_F(WindowTest, SystemValuesDescribeTheScreen) {
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 600);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXFULLSCREEN), 800);
    EXPECT_LT(WinQuerySysValue(HWND_DESKTOP, SV_CYFULLSCREEN), 600);
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR), 0);
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CXICON), 0);
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME), 0);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(HWND_DESKTOP, &swp));
    EXPECT_EQ(swp.cx, 800);
    EXPECT_EQ(swp.cy, 600);
}

TEST_F(WindowTest, InvalidHandlesGiveTheFailureValueAndAnError) {
    const HWND bad[] = {0x80017777u, 0x12345678u, 7u};
    for (HWND h : bad) {
        EXPECT_FALSE(WinIsWindow(hab, h));
        EXPECT_EQ(WinQueryWindow(h, QW_PARENT), 0u);
        EXPECT_EQ(WinQueryWindowULong(h, QWL_STYLE), 0u);
        ERRORID e = WinGetLastError(hab);
        EXPECT_EQ(ERRORIDERROR(e), PMERR_INVALID_HWND);
        EXPECT_EQ(ERRORIDSEV(e), SEVERITY_ERROR);
        EXPECT_EQ(WinGetLastError(hab), 0u);  // reading the error clears it
    }
}

}  // namespace
