// The entry field driven by injected input on a private desktop: the text limit (32 unless
// set, EN_OVERFLOW offering the owner to raise it), editing by the keys, the selection, the
// EN_ notifications, a read-only field, scrolling, the pointer it asks for, and its look
// (selection colours, a blinking cursor).
#include "automation/automation.h"
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class EntryFieldTest : public ControlsTest {
  protected:
    // A field with the margin, the focus on it.
    HWND StartField(ULONG style = ES_MARGIN | ES_AUTOSCROLL, const std::string &text = "") {
        Start({"entry:1:20,200,200,24:" + Hex(style) + ":" + text,
               "button:2:20,20,100,30:0:Elsewhere"});
        HWND ef = Control(1);
        EXPECT_NE(ef, 0u);
        size_t m = Mark();
        Click(ef, 5, 12);
        EXPECT_TRUE(WaitNote(m, 1, EN_SETFOCUS));
        return ef;
    }
    static std::pair<USHORT, USHORT> Sel(HWND ef) {
        MRESULT r = WinSendMsg(ef, EM_QUERYSEL, 0, 0);
        return {SHORT1FROMMR(r), SHORT2FROMMR(r)};
    }
};

// Typing stops at the limit, 32 by default; each refused character is first offered to the
// owner with EN_OVERFLOW. A lower limit cuts the text; an owner that raises the limit on
// EN_OVERFLOW gets the character in.
TEST_F(EntryFieldTest, TypingStopsAtTheTextLimit) {
    HWND ef = StartField();
    size_t m = Mark();
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    Type(forty);
    ASSERT_TRUE(WaitNote(m, 1, EN_OVERFLOW, 8));
    Settle();
    EXPECT_EQ(Text(ef), forty.substr(0, 32));
    EXPECT_EQ(Notes(m, 1, EN_CHANGE).size(), 32u);
    EXPECT_EQ(Notes(m, 1, EN_OVERFLOW).size(), 8u);
    EXPECT_EQ(Notes(m, 1, EN_OVERFLOW)[0].mp2, ef);
    EXPECT_EQ(Sel(ef), std::make_pair(USHORT{32}, USHORT{32}));

    EXPECT_TRUE(SHORT1FROMMR(Send(ef, EM_SETTEXTLIMIT, MPFROMSHORT(5))));
    EXPECT_EQ(Text(ef), "abcde");
    m = Mark();
    Type("z");
    ASSERT_TRUE(WaitNote(m, 1, EN_OVERFLOW));
    Settle();
    EXPECT_EQ(Text(ef), "abcde");
    EXPECT_TRUE(Notes(m, 1, EN_CHANGE).empty());

    Send(host, kCmdRaiseLimit, MPFROMSHORT(7));
    m = Mark();
    Type("xyz");
    ASSERT_TRUE(WaitNote(m, 1, EN_OVERFLOW, 2));
    Settle();
    EXPECT_EQ(Text(ef), "abcdexy") << "raised to 7 by the owner's answer to the first overflow";
    EXPECT_EQ(Notes(m, 1, EN_CHANGE).size(), 2u);
}

// The limit of the control data at creation holds for the text given then and for typing.
TEST_F(EntryFieldTest, CreationDataSetsTheLimit) {
    Start({"entry/6:1:20,200,200,24:" + Hex(ES_MARGIN) + ":created too long"});
    HWND ef = Control(1);
    ASSERT_NE(ef, 0u);
    EXPECT_EQ(Text(ef), "create");
    size_t m = Mark();
    Click(ef, 150, 12);
    ASSERT_TRUE(WaitNote(m, 1, EN_SETFOCUS));
    Key("end");
    Key("backspace");
    Type("xyz");
    ASSERT_TRUE(WaitNote(m, 1, EN_OVERFLOW, 2));
    Settle();
    EXPECT_EQ(Text(ef), "creatx");
}

// The text a program sets is cut to the limit too.
TEST_F(EntryFieldTest, SetTextIsCutToTheLimit) {
    HWND ef = StartField();
    Send(ef, EM_SETTEXTLIMIT, MPFROMSHORT(4));
    ASSERT_TRUE(WinSetWindowText(ef, "longer than four"));
    EXPECT_EQ(Text(ef), "long");
    EXPECT_TRUE(SHORT1FROMMR(Send(ef, EM_QUERYCHANGED)));
    EXPECT_FALSE(SHORT1FROMMR(Send(ef, EM_QUERYCHANGED))) << "the flag is reset by the query";
}

// The editing keys, each row from a fresh text with the cursor at its start.
TEST_F(EntryFieldTest, EditingKeysChangeTextAndSelection) {
    struct Case {
        const char *start;
        std::vector<std::string> keys;
        const char *text;
        USHORT selMin, selMax;
    };
    const Case cases[] = {
        {"abc", {"end", "x"}, "abcx", 4, 4},
        {"abc", {"end", "home", "x"}, "xabc", 1, 1},
        {"abcd", {"end", "backspace", "backspace"}, "ab", 2, 2},
        {"abcd", {"right", "delete"}, "acd", 1, 1},
        {"abcd", {"right", "right", "left", "backspace"}, "bcd", 0, 0},
        {"hello", {"end", "shift+left", "shift+left"}, "hello", 3, 5},
        {"hello", {"shift+end", "Z"}, "Z", 1, 1},
        {"hello", {"right", "shift+right", "shift+right", "delete"}, "hlo", 1, 1},
        {"abcd", {"insert", "x", "y", "insert", "z"}, "xyzcd", 3, 3},  // overwrite, then insert
        {"ab",
         {"end", "insert", "x", "y", "insert"},
         "abxy",
         4,
         4},  // overwriting at the end appends
        {"one two", {"end", "ctrl+left", "x"}, "one xtwo", 5, 5},
    };
    HWND ef = StartField();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_TRUE(WinSetWindowText(ef, c.start));
        for (const std::string &k : c.keys) Key(k);
        KeysHandled("c1");
        EXPECT_EQ(Text(ef), c.text);
        EXPECT_EQ(Sel(ef), std::make_pair(c.selMin, c.selMax));
    }
}

// EM_SETSEL selects (clamped to the text), EM_QUERYSEL answers it, typing replaces it.
TEST_F(EntryFieldTest, ProgramsSelectionIsReplacedByTyping) {
    HWND ef = StartField(ES_MARGIN, "abcdef");
    EXPECT_TRUE(SHORT1FROMMR(Send(ef, EM_SETSEL, MPFROM2SHORT(1, 4))));
    EXPECT_EQ(Sel(ef), std::make_pair(USHORT{1}, USHORT{4}));
    Send(ef, EM_SETSEL, MPFROM2SHORT(2, 99));
    EXPECT_EQ(Sel(ef), std::make_pair(USHORT{2}, USHORT{6}));
    Send(ef, EM_SETSEL, MPFROM2SHORT(1, 4));
    size_t m = Mark();
    Type("Q");
    ASSERT_TRUE(WaitNote(m, 1, EN_CHANGE));
    EXPECT_EQ(Text(ef), "aQef");
    EXPECT_EQ(Sel(ef), std::make_pair(USHORT{2}, USHORT{2}));
}

// The mouse: a drag selects from the press to the pointer (the cursor where the pointer is),
// a double click selects a word.
TEST_F(EntryFieldTest, MouseSelects) {
    HWND ef = StartField(ES_MARGIN, "hello world");
    // From the end leftwards (a press where the focusing click was would be a double click).
    Press(ef, 195, 12);
    Move(ef, 100, 12);
    Move(ef, 3, 12);
    Release(ef, 3, 12);
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        return Sel(ef) == std::make_pair(USHORT{0}, USHORT{11});
    })) << Sel(ef).first
        << "," << Sel(ef).second;
    // The selection follows the moves; the capture goes with the release, which may come later.
    EXPECT_TRUE(Desktop::WaitUntil([] { return WinQueryCapture(HWND_DESKTOP) == 0u; }));
    // A double click near the right end of the text's ink lands on the second word.
    Send(ef, EM_SETSEL, MPFROM2SHORT(0, 0));
    Settle();
    LONG inkLeft = 0, inkRight = 0;
    ASSERT_TRUE(InkColumns(ef, RECTL{3, 3, 197, 21}, SysRgb(SYSCLR_ENTRYFIELD), inkLeft, inkRight));
    POINTL word = ScreenPoint(ef, inkRight - 4, 12);
    pm::automation::InjectClick(word.x, word.y, 1, true);
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        return Sel(ef) == std::make_pair(USHORT{6}, USHORT{11});
    })) << Sel(ef).first
        << "," << Sel(ef).second;
}

// The owner hears of the focus arriving and leaving and of each change, with the field's
// window in mp2; a read-only field takes no typing and tells no change.
TEST_F(EntryFieldTest, OwnerHearsFocusAndChanges) {
    HWND ef = StartField(ES_MARGIN, "text");
    Entry set = Notes(0, 1, EN_SETFOCUS).at(0);
    EXPECT_FALSE(set.posted);
    EXPECT_EQ(set.mp2, ef);
    size_t m = Mark();
    Type("ab");
    ASSERT_TRUE(WaitNote(m, 1, EN_CHANGE, 2));
    EXPECT_EQ(Notes(m, 1, EN_CHANGE)[0].mp2, ef);
    m = Mark();
    ClickMiddle(Control(2));
    ASSERT_TRUE(WaitNote(m, 1, EN_KILLFOCUS));
    EXPECT_EQ(Notes(m, 1, EN_KILLFOCUS)[0].mp2, ef);

    EXPECT_FALSE(SHORT1FROMMR(Send(ef, EM_SETREADONLY, MPFROMSHORT(TRUE)))) << "the state before";
    EXPECT_TRUE(SHORT1FROMMR(Send(ef, EM_QUERYREADONLY)));
    std::string before = Text(ef);
    m = Mark();
    Click(ef, 5, 12);
    ASSERT_TRUE(WaitNote(m, 1, EN_SETFOCUS));
    Type("zz");
    Key("backspace");
    KeysHandled("c1");
    EXPECT_EQ(Text(ef), before);
    EXPECT_TRUE(Notes(m, 1, EN_CHANGE).empty());
}

// With ES_AUTOSCROLL a text wider than the field scrolls to keep the cursor in view, and
// the owner hears EN_SCROLL; Home brings the start back.
TEST_F(EntryFieldTest, LongTextScrollsToTheCursor) {
    HWND ef = StartField(ES_MARGIN | ES_AUTOSCROLL);
    size_t m = Mark();
    Type("the quick brown fox jumps over");
    ASSERT_TRUE(WaitNote(m, 1, EN_CHANGE, 30));
    EXPECT_GT(SHORT1FROMMR(Send(ef, EM_QUERYFIRSTCHAR)), 0);
    EXPECT_FALSE(Notes(m, 1, EN_SCROLL).empty());
    Key("home");
    ASSERT_TRUE(Desktop::WaitUntil([&] { return SHORT1FROMMR(Send(ef, EM_QUERYFIRSTCHAR)) == 0; }));
}

// Moving over the field asks the owner for a pointer, offering the text pointer.
TEST_F(EntryFieldTest, OffersTheTextPointer) {
    HWND ef = StartField();
    size_t m = Mark();
    Move(ef, 100, 10);
    ASSERT_TRUE(WaitFor(m, "host", WM_CONTROLPOINTER));
    Entry e = Since(m, "host", {WM_CONTROLPOINTER})[0];
    EXPECT_EQ(e.lo1(), 1);
    EXPECT_EQ(e.mp2, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
}

// The selection shows in the highlight colours while the field has the focus, and the
// cursor blinks: the pels at the cursor change between its two states.
TEST_F(EntryFieldTest, SelectionAndBlinkingCursorShow) {
    HWND ef = StartField(ES_MARGIN, "selected text");
    RECTL inside{3, 3, 197, 21};
    const uint32_t hilite = SysRgb(SYSCLR_HILITEBACKGROUND);
    EXPECT_EQ(Count(ef, inside, hilite), 0);
    Send(ef, EM_SETSEL, MPFROM2SHORT(0, 8));
    Settle();
    EXPECT_GT(Count(ef, inside, hilite), 100);
    Shot(host, "entryfield");
    WinSetWindowText(ef, "");
    // The cursor stands at the start, just inside the margin.
    RECTL caret{3, 3, 6, 21};
    const uint32_t ground = SysRgb(SYSCLR_ENTRYFIELD);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return CountOther(ef, caret, ground) > 5; }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return CountOther(ef, caret, ground) == 0; }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return CountOther(ef, caret, ground) > 5; }));
    // Without the focus the cursor stays away.
    size_t m = Mark();
    ClickMiddle(Control(2));
    ASSERT_TRUE(WaitNote(m, 1, EN_KILLFOCUS));
    Settle();
    EXPECT_EQ(CountOther(ef, caret, ground), 0);
}

}  // namespace
