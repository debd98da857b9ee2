// The button control driven by injected input on a private desktop: the message sequence of
// a click on a push button as the owner and the hooks see it, what each kind of button tells
// its owner and how its check state changes, Space on the focused button, a press dragged
// off the button, the BM_ messages, the window texts, presentation parameters and the look.
#include <cstring>

#include "automation/automation.h"
#include "controls_fixture.h"

using namespace controlstest;

namespace {

constexpr char kPushAt[] = "20,20,100,30";

class ButtonTest : public ControlsTest {};

// One line the click must produce, in order: who got it, how, and what parameters (0 for a
// parameter that is not pinned).
struct Step {
    bool posted;
    const char *window;
    ULONG msg;
    uintptr_t mp1, mp2;
};

// Everything a click on a push button brings to the button and its owner, as the input and
// send-message hooks of their queue see it, and the owner's lines as its window procedure
// gets them: the pointer's move asks the owner for the pointer, the press moves the
// focus from the owner to the button, the release posts WM_COMMAND with the button's id
// and CMDSRC_PUSHBUTTON / "by the pointer".
TEST_F(ButtonTest, ClickOnPushButtonGivesDocumentedSequence) {
    Start({std::string("button:1:") + kPushAt + ":0:~OK"});
    HWND b = Control(1);
    ASSERT_NE(b, 0u);
    HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
    const Step steps[] = {
        {true, "c1", WM_MOUSEMOVE, 0, 0},
        {false, "host", WM_CONTROLPOINTER, 1, arrow},
        {true, "c1", WM_BUTTON1DOWN, 0, 0},
        {false, "host", WM_FOCUSCHANGE, b, 0},
        {false, "host", WM_SETFOCUS, b, Pack(FALSE, 0)},
        {false, "c1", WM_FOCUSCHANGE, host, 0},
        {false, "c1", WM_SETFOCUS, host, Pack(TRUE, 0)},
        {true, "c1", WM_BUTTON1UP, 0, 0},
        {true, "host", WM_COMMAND, Pack(1, 0), Pack(CMDSRC_PUSHBUTTON, TRUE)},
    };
    size_t m = Mark(), om = OwnerMark();
    ClickMiddle(b);
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
    Send(host, WM_NULL);
    std::vector<Entry> seen;
    for (const Entry &e : Log(m)) {
        bool pinned = false;
        for (const Step &s : steps) pinned |= s.msg == e.msg && e.window == s.window;
        if (pinned) seen.push_back(e);
    }
    std::string all;
    for (const Entry &e : Log(m)) all += Show(e) + "\n";
    ASSERT_EQ(seen.size(), std::size(steps)) << all;
    for (size_t i = 0; i < seen.size(); ++i) {
        const Step &s = steps[i];
        SCOPED_TRACE(testing::Message() << "line " << i << ": " << Show(seen[i]));
        EXPECT_EQ(seen[i].posted, s.posted);
        EXPECT_EQ(seen[i].window, s.window);
        EXPECT_EQ(seen[i].msg, s.msg);
        if (s.mp1) {
            EXPECT_EQ(seen[i].mp1, s.mp1);
        }
        if (s.mp2) {
            EXPECT_EQ(seen[i].mp2, s.mp2);
        }
    }
    // The owner's procedure gets its lines of the table in the same order, with the same
    // parameters, each after the hook saw it.
    std::vector<const Step *> ownerSteps;
    for (const Step &s : steps)
        if (std::string(s.window) == "host") ownerSteps.push_back(&s);
    std::vector<Entry> got;
    for (const Entry &e : OwnerLog(om))
        for (const Step *s : ownerSteps)
            if (s->msg == e.msg) {
                got.push_back(e);
                break;
            }
    ASSERT_EQ(got.size(), ownerSteps.size());
    std::vector<Entry> hooked = Since(m, "host");
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "owner line " << i << ": " << Show(got[i]));
        EXPECT_EQ(got[i].msg, ownerSteps[i]->msg);
        for (const Entry &h : hooked)
            if (h.msg == got[i].msg) {
                EXPECT_EQ(got[i].mp1, h.mp1);
                EXPECT_EQ(got[i].mp2, h.mp2);
                break;
            }
    }
    // The click's gestures reach the button after its release; the owner gets exactly one
    // command.
    auto clicks = Since(m, "c1", {WM_BUTTON1CLICK});
    EXPECT_EQ(clicks.size(), 1u) << all;
    EXPECT_EQ(Since(m, "host", {WM_COMMAND}).size(), 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

// A click and Space on each kind of button: what the owner gets and the check state after.
TEST_F(ButtonTest, EachKindTellsItsOwnerAndKeepsItsCheck) {
    struct Case {
        const char *name;
        ULONG style;
        bool command;     // WM_COMMAND, else WM_CONTROL BN_CLICKED
        USHORT afterOne;  // BM_QUERYCHECK after one activation
        USHORT afterTwo;  // and after a second one
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, true, 0, 0},
        {"default push", BS_PUSHBUTTON | BS_DEFAULT, true, 0, 0},
        {"check box", BS_CHECKBOX, false, 0, 0},
        {"automatic check box", BS_AUTOCHECKBOX, false, 1, 0},
        {"radio button", BS_RADIOBUTTON, false, 0, 0},
        {"automatic radio button", BS_AUTORADIOBUTTON, false, 1, 1},
        {"automatic three-state", BS_AUTO3STATE, false, 1, 2},
    };
    std::vector<std::string> items;
    USHORT id = 1;
    for (const Case &c : cases) {
        char item[96];
        std::snprintf(item, sizeof item, "button:%u:10,%d,180,24:%lx:%s", id, 260 - 34 * id,
                      static_cast<unsigned long>(c.style | WS_GROUP), c.name);
        items.push_back(item);
        ++id;
    }
    Start(items, "100,50,420,300");
    id = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Control(id);
        ASSERT_NE(b, 0u);
        for (int round = 0; round < 2; ++round) {
            size_t m = Mark();
            bool byMouse = round == 0;
            if (byMouse) {
                ClickMiddle(b);
            } else {
                ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), b);
                Key("space");
            }
            if (c.command) {
                ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
                Entry e = Since(m, "host", {WM_COMMAND})[0];
                EXPECT_TRUE(e.posted);
                EXPECT_EQ(e.lo1(), id);
                EXPECT_EQ(e.lo2(), CMDSRC_PUSHBUTTON);
                EXPECT_EQ(e.hi2(), byMouse ? TRUE : FALSE);
                EXPECT_TRUE(Notes(m, id, BN_CLICKED).empty());
            } else {
                ASSERT_TRUE(WaitNote(m, id, BN_CLICKED));
                Entry e = Notes(m, id, BN_CLICKED)[0];
                EXPECT_FALSE(e.posted);
                EXPECT_EQ(e.mp2, b);
                EXPECT_TRUE(Since(m, "host", {WM_COMMAND}).empty());
            }
            EXPECT_EQ(SHORT1FROMMR(Send(b, BM_QUERYCHECK)), round == 0 ? c.afterOne : c.afterTwo)
                << (byMouse ? "after the click" : "after Space");
        }
        ++id;
    }
    Shot(host, "button_kinds");
}

// A double click is two activations; the second click on a radio button tells
// BN_DBLCLICKED instead of BN_CLICKED.
TEST_F(ButtonTest, DoubleClickActivatesTwice) {
    Start({std::string("button:1:") + kPushAt + ":0:Push",
           "button:2:20,60,150,24:" + Hex(BS_AUTOCHECKBOX | WS_GROUP) + ":Box",
           "button:3:20,90,150,24:" + Hex(BS_AUTORADIOBUTTON | WS_GROUP) + ":Radio"});
    auto doubleClick = [&](HWND w) {
        POINTL p = ScreenPoint(w, 30, 12);
        ASSERT_TRUE(pm::automation::InjectClick(p.x, p.y, 1, true));
    };
    size_t m = Mark();
    doubleClick(Control(1));
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND, 2));
    m = Mark();
    doubleClick(Control(2));
    ASSERT_TRUE(WaitNote(m, 2, BN_CLICKED, 2));
    EXPECT_EQ(SHORT1FROMMR(Send(Control(2), BM_QUERYCHECK)), 0) << "checked and unchecked";
    m = Mark();
    doubleClick(Control(3));
    ASSERT_TRUE(WaitNote(m, 3, BN_DBLCLICKED));
    Send(host, WM_NULL);
    EXPECT_EQ(Notes(m, 3, BN_CLICKED).size(), 1u);
    EXPECT_EQ(Notes(m, 3, BN_DBLCLICKED).size(), 1u);
    EXPECT_EQ(SHORT1FROMMR(Send(Control(3), BM_QUERYCHECK)), 1);
}

// Automatic radio buttons of one group: checking one unchecks the others, and
// BM_QUERYCHECKINDEX of any of them gives the checked one's place among them.
TEST_F(ButtonTest, AutomaticRadioButtonsOfAGroupCheckOneAtATime) {
    Start({"button:1:10,200,150,24:" + Hex(BS_AUTORADIOBUTTON | WS_GROUP) + ":One",
           "button:2:10,170,150,24:" + Hex(BS_AUTORADIOBUTTON) + ":Two",
           "button:3:10,140,150,24:" + Hex(BS_AUTORADIOBUTTON) + ":Three",
           "button:4:10,110,150,24:" + Hex(BS_AUTORADIOBUTTON | WS_GROUP) + ":Other group"});
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(Send(Control(2), BM_QUERYCHECKINDEX))), -1);
    Send(Control(4), BM_SETCHECK, MPFROMSHORT(1));
    for (USHORT pick : {3, 1, 2}) {
        size_t m = Mark();
        ClickMiddle(Control(pick));
        ASSERT_TRUE(WaitNote(m, pick, BN_CLICKED));
        for (USHORT id = 1; id <= 3; ++id)
            EXPECT_EQ(SHORT1FROMMR(Send(Control(id), BM_QUERYCHECK)), id == pick ? 1 : 0)
                << "picked " << pick << ", button " << id;
        EXPECT_EQ(SHORT1FROMMR(Send(Control(1), BM_QUERYCHECKINDEX)), pick - 1);
        EXPECT_EQ(SHORT1FROMMR(Send(Control(4), BM_QUERYCHECK)), 1) << "another group";
    }
    Shot(host, "button_radio");
}

// A press highlights the button while the pointer stays on it; released elsewhere it does
// nothing; held Space highlights until released.
TEST_F(ButtonTest, PressDraggedOffTheButtonDoesNotActivate) {
    Start({std::string("button:1:") + kPushAt + ":0:Drag"});
    HWND b = Control(1);
    size_t m = Mark();
    Press(b, 50, 15);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return SHORT1FROMMR(Send(b, BM_QUERYHILITE)) != 0; }));
    Move(b, 200, 150);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return SHORT1FROMMR(Send(b, BM_QUERYHILITE)) == 0; }));
    Move(b, 60, 15);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return SHORT1FROMMR(Send(b, BM_QUERYHILITE)) != 0; }));
    Move(b, 200, 150);
    Release(b, 200, 150);
    ASSERT_TRUE(WaitFor(m, "c1", WM_BUTTON1UP));
    Send(host, WM_NULL);
    EXPECT_EQ(SHORT1FROMMR(Send(b, BM_QUERYHILITE)), 0);
    EXPECT_TRUE(Since(m, "host", {WM_COMMAND}).empty());
    EXPECT_TRUE(Desktop::WaitUntil([] { return WinQueryCapture(HWND_DESKTOP) == 0u; }));

    m = Mark();
    KeyDown("space");
    ASSERT_TRUE(Desktop::WaitUntil([&] { return SHORT1FROMMR(Send(b, BM_QUERYHILITE)) != 0; }));
    EXPECT_TRUE(Since(m, "host", {WM_COMMAND}).empty()) << "activated on the press of Space";
    KeyUp("space");
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMR(Send(b, BM_QUERYHILITE)), 0);
}

// The BM_ messages a program sends: their answers and what they change.
TEST_F(ButtonTest, ButtonMessagesAnswerAndChangeState) {
    Start({std::string("button:1:") + kPushAt + ":0:Push",
           "button:2:20,60,150,24:" + Hex(BS_CHECKBOX | WS_GROUP) + ":Check",
           "button:3:20,90,150,24:" + Hex(BS_3STATE | WS_GROUP) + ":Three"});
    HWND push = Control(1), check = Control(2), three = Control(3);
    // BM_SETCHECK answers the state before; a two-state box takes 2 as checked.
    EXPECT_EQ(SHORT1FROMMR(Send(check, BM_SETCHECK, MPFROMSHORT(1))), 0);
    EXPECT_EQ(SHORT1FROMMR(Send(check, BM_SETCHECK, MPFROMSHORT(2))), 1);
    EXPECT_EQ(SHORT1FROMMR(Send(check, BM_QUERYCHECK)), 1);
    EXPECT_EQ(SHORT1FROMMR(Send(three, BM_SETCHECK, MPFROMSHORT(2))), 0);
    EXPECT_EQ(SHORT1FROMMR(Send(three, BM_QUERYCHECK)), 2);
    EXPECT_EQ(SHORT1FROMMR(Send(push, BM_QUERYCHECK)), 0);
    // BM_SETHILITE answers the highlight before.
    EXPECT_EQ(SHORT1FROMMR(Send(push, BM_SETHILITE, MPFROMSHORT(1))), 0);
    EXPECT_EQ(SHORT1FROMMR(Send(push, BM_QUERYHILITE)), 1);
    EXPECT_EQ(SHORT1FROMMR(Send(push, BM_SETHILITE, MPFROMSHORT(0))), 1);
    // BM_SETDEFAULT sets and clears BS_DEFAULT of a push button.
    EXPECT_TRUE(SHORT1FROMMR(Send(push, BM_SETDEFAULT, MPFROMSHORT(TRUE))));
    EXPECT_TRUE(WinQueryWindowULong(push, QWL_STYLE) & BS_DEFAULT);
    EXPECT_TRUE(SHORT1FROMMR(Send(push, BM_SETDEFAULT, MPFROMSHORT(FALSE))));
    EXPECT_FALSE(WinQueryWindowULong(push, QWL_STYLE) & BS_DEFAULT);
    // BM_CLICK acts as a click: the command is posted, a check box tells BN_CLICKED.
    size_t m = Mark();
    Send(push, BM_CLICK, MPFROMSHORT(FALSE));
    Send(check, BM_CLICK, MPFROMSHORT(FALSE));
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
    EXPECT_EQ(Since(m, "host", {WM_COMMAND})[0].hi2(), FALSE);
    EXPECT_EQ(Notes(m, 2, BN_CLICKED).size(), 1u);
    EXPECT_EQ(SHORT1FROMMR(Send(check, BM_QUERYCHECK)), 1) << "a plain check box stays";
}

// A disabled button takes no click, and draws its text in halftone; enabled
// again it works.
TEST_F(ButtonTest, DisabledButtonIsGreyAndInert) {
    Start({std::string("button:1:") + kPushAt + ":0:Disabled",
           "button:2:20,60,150,24:" + Hex(BS_AUTOCHECKBOX | WS_GROUP) + ":Box"});
    HWND b = Control(1), box = Control(2);
    RECTL face{6, 6, 94, 24};
    const uint32_t ground = SysRgb(SYSCLR_BUTTONMIDDLE);
    long enabledInk = CountOther(b, face, ground);
    ASSERT_TRUE(WinEnableWindow(b, FALSE));
    ASSERT_TRUE(WinEnableWindow(box, FALSE));
    Settle();
    long disabledInk = CountOther(b, face, ground);
    EXPECT_GT(disabledInk, 0);
    EXPECT_LT(disabledInk, enabledInk) << "halftone text";
    // A disabled window's hit test is HT_ERROR: the clicks are discarded.
    size_t m = Mark();
    for (HWND w : {b, box}) {
        POINTL p = ScreenPoint(w, 30, 12);
        pm::automation::InjectClick(p.x, p.y);
    }
    // The injection has been routed when it returns: nothing of it is on the way.
    Send(host, WM_NULL);
    EXPECT_TRUE(Since(m, "c1", {WM_BUTTON1DOWN, WM_BUTTON1UP}).empty());
    EXPECT_TRUE(Since(m, "c2", {WM_BUTTON1DOWN, WM_BUTTON1UP}).empty());
    EXPECT_TRUE(Since(m, "host", {WM_BUTTON1DOWN, WM_BUTTON1UP}).empty());
    EXPECT_TRUE(Since(m, "host", {WM_COMMAND}).empty());
    EXPECT_TRUE(Notes(m, 2, BN_CLICKED).empty());
    EXPECT_EQ(SHORT1FROMMR(Send(box, BM_QUERYCHECK)), 0);
    ASSERT_TRUE(WinEnableWindow(b, TRUE));
    Settle();
    EXPECT_EQ(CountOther(b, face, ground), enabledInk);
    m = Mark();
    ClickMiddle(b);
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
}

// The class names of the predefined classes are their numbers.
TEST_F(ButtonTest, PredefinedClassesAreNamedByNumber) {
    Start({std::string("button:1:") + kPushAt + ":0:B", "static:2:20,60,100,20:1:S",
           "entry:3:20,90,100,20:0:E", "scroll:4:200,20,20,100:1:"});
    const struct {
        USHORT id;
        const char *name;
    } cases[] = {{1, "#3"}, {2, "#5"}, {3, "#6"}, {4, "#8"}};
    for (const auto &c : cases) {
        char name[16] = "";
        EXPECT_EQ(WinQueryClassName(Control(c.id), sizeof name, name),
                  static_cast<LONG>(std::strlen(c.name)));
        EXPECT_STREQ(name, c.name);
    }
}

// The owner's answer to WM_CONTROLPOINTER is the pointer shown over the control.
TEST_F(ButtonTest, OwnersPointerAnswerIsShown) {
    Start({std::string("button:1:") + kPushAt + ":0:Pointer"});
    HWND b = Control(1);
    HPOINTER wait = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
    ASSERT_EQ(LONGFROMMR(Send(host, kCmdSetPointer, MPFROMLONG(SPTR_WAIT))),
              static_cast<LONG>(wait));
    size_t m = Mark();
    Move(b, 30, 10);
    ASSERT_TRUE(WaitFor(m, "host", WM_CONTROLPOINTER));
    Send(host, WM_NULL);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), wait);
    Send(host, kCmdSetPointer, 0);
    m = Mark();
    Move(b, 40, 12);
    ASSERT_TRUE(WaitFor(m, "host", WM_CONTROLPOINTER));
    Send(host, WM_NULL);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

// The text goes through WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS to the button itself,
// which shows it; a presentation parameter arrives as WM_PRESPARAMCHANGED and recolours it.
TEST_F(ButtonTest, TextAndPresentationParametersReachTheButton) {
    Start({std::string("button:1:") + kPushAt + ":0:Old"});
    HWND b = Control(1);
    RECTL face{6, 6, 94, 24};
    const uint32_t ground = SysRgb(SYSCLR_BUTTONMIDDLE);
    long before = CountOther(b, face, ground);
    EXPECT_GT(before, 0);
    size_t m = Mark();
    ASSERT_TRUE(WinSetWindowText(b, "A much longer text"));
    EXPECT_EQ(Since(m, "c1", {WM_SETWINDOWPARAMS}).size(), 1u);
    EXPECT_EQ(Text(b), "A much longer text");
    EXPECT_FALSE(Since(m, "c1", {WM_QUERYWINDOWPARAMS}).empty());
    Send(host, WM_NULL);
    EXPECT_GT(CountOther(b, face, ground), before) << "the new text is drawn";

    m = Mark();
    LONG red = 0xC00000;
    ASSERT_TRUE(WinSetPresParam(b, PP_BACKGROUNDCOLOR, sizeof red, &red));
    ASSERT_EQ(Since(m, "c1", {WM_PRESPARAMCHANGED}).size(), 1u);
    EXPECT_EQ(Since(m, "c1", {WM_PRESPARAMCHANGED})[0].mp1, PP_BACKGROUNDCOLOR);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Pel(b, 8, 8) == 0xC00000u; }));
}

// The platform's look: a raised face that sinks while pressed, a wider edge on the
// default button, the check box's tick, the focus's dotted frame.
TEST_F(ButtonTest, LookFollowsState) {
    Start({std::string("button:1:") + kPushAt + ":0:Look",
           "button:2:20,60,100,30:" + Hex(BS_DEFAULT) + ":Default",
           "button:3:20,100,150,24:" + Hex(BS_AUTOCHECKBOX | WS_GROUP) + ":Tick"});
    HWND b = Control(1), def = Control(2), box = Control(3);
    const uint32_t light = SysRgb(SYSCLR_BUTTONLIGHT), dark = SysRgb(SYSCLR_BUTTONDARK),
                   edge = SysRgb(SYSCLR_BUTTONDEFAULT);
    // Edge, then the bevel: light along the top and left, dark along the bottom and right.
    EXPECT_EQ(Pel(b, 0, 15), edge);
    EXPECT_EQ(Pel(b, 1, 15), light);
    EXPECT_EQ(Pel(b, 50, 28), light);
    EXPECT_EQ(Pel(b, 98, 15), dark);
    EXPECT_EQ(Pel(b, 50, 1), dark);
    Send(b, BM_SETHILITE, MPFROMSHORT(TRUE));
    EXPECT_EQ(Pel(b, 1, 15), dark);
    EXPECT_EQ(Pel(b, 98, 15), light);
    // The default button's edge is two pels wide.
    EXPECT_EQ(Pel(b, 1, 15), dark);
    EXPECT_EQ(Pel(def, 0, 15), edge);
    EXPECT_EQ(Pel(def, 1, 15), edge);
    EXPECT_EQ(Pel(def, 2, 15), light);
    // The tick appears in the box when checked.
    RECTL inside{3, 7, 12, 16};  // the white inside of the 13-pel box
    const uint32_t white = SysRgb(SYSCLR_WINDOW);
    EXPECT_EQ(CountOther(box, inside, white), 0);
    Send(box, BM_SETCHECK, MPFROMSHORT(1));
    EXPECT_GT(CountOther(box, inside, white), 6);
    // The focus shows as a dotted frame around the text.
    Send(b, BM_SETHILITE, MPFROMSHORT(FALSE));
    RECTL face{6, 6, 94, 24};
    const uint32_t ground = SysRgb(SYSCLR_BUTTONMIDDLE);
    long without = CountOther(b, face, ground);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return CountOther(b, face, ground) > without + 20; }));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, host));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return CountOther(b, face, ground) == without; }));
    WinSetFocus(HWND_DESKTOP, b);
    Shot(host, "buttons");
}

}  // namespace
