// The list box driven as a user and a program drive it: items inserted, sorted and searched
// by messages from another process, selections made by clicks, Ctrl+clicks and keys, the
// highlighting of owner-drawn items after selection changes and after full repaints (pels),
// LN_ENTER by double click and by Enter, and the messages a click sends, in order.
#include <algorithm>
#include <set>
#include <sstream>

#include "automation/automation.h"
#include "controls_fixture.h"
#include "listbox_owner.h"

using namespace controlstest;
namespace at = pm::automation;
using pm::testing::Desktop;

namespace {

constexpr USHORT kList = 5;
constexpr LONG kListCx = 200, kListCy = 200;

// The helper's argument for the list box of the tests, with `style`.
std::string ListItem(ULONG style) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "list:%u:10,10,%d,%d:%lx", kList, static_cast<int>(kListCx),
                  static_cast<int>(kListCy), static_cast<unsigned long>(style));
    return buf;
}

LONG Short(MRESULT r) {
    return static_cast<SHORT>(SHORT1FROMMR(r));
}

class ListBoxTest : public ControlsTest {
  protected:
    HWND list = 0;

    void StartList(ULONG style, int items, OwnerMode mode = kOwnerDrawsText) {
        Start({ListItem(style)});
        list = Control(kList);
        ASSERT_NE(list, 0u);
        Send(host, kCmdOwnerMode, MPFROMLONG(mode));
        for (int i = 0; i < items; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%c-item %d", 'a' + i % 26, i);
            ASSERT_EQ(Short(Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text))), i);
        }
    }

    // The middle of item `index` (window coordinates of the list box) of an owner-drawn
    // list shown from `top`.
    LONG RowY(LONG index, LONG top = 0) const {
        return kListCy - 1 - (index - top) * kOwnerItemHeight - kOwnerItemHeight / 2;
    }
    void ClickItem(LONG index, LONG top = 0) { Click(list, 150, RowY(index, top)); }

    // Waits until the list box has handled all input so far: a key nobody uses goes after
    // it, and a message sent once that key is taken from the queue is answered after it.
    void Settle() {
        size_t m = Mark();
        Key("f12");
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            for (const Entry &e : Since(m, "", {WM_CHAR}))
                if (e.hi2() == VK_F12 && (e.lo1() & KC_KEYUP)) return true;
            return false;
        }));
        Send(list, WM_NULL);
    }

    std::set<LONG> Selection() const {
        std::vector<at::ListBoxItem> items;
        std::string error;
        std::set<LONG> out;
        if (!at::QueryListBox(list, items, error)) return out;
        for (const at::ListBoxItem &it : items)
            if (it.selected) out.insert(it.index);
        return out;
    }
};

std::string Show(const std::set<LONG> &s) {
    std::ostringstream o;
    for (LONG i : s) o << i << ' ';
    return o.str();
}

// ---------------------------------------------------------------------------------------
// Owner drawing: whichever way the owner answers WM_DRAWITEM, a selected item shows
// highlighted and an unselected one plain, after clicks and after a full repaint.

struct HighlightCase {
    const char *name;
    OwnerMode mode;
    uint32_t (*selected)();  // the pel of a selected item's background
    uint32_t (*plain)();
};

uint32_t SysColor(LONG c) {
    return static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, c, 0)) & 0xFFFFFF;
}
uint32_t Window() {
    return SysColor(SYSCLR_WINDOW);
}
uint32_t Inverted() {
    return ~SysColor(SYSCLR_WINDOW) & 0xFFFFFF;
}
uint32_t Hilite() {
    return SysColor(SYSCLR_HILITEBACKGROUND);
}
uint32_t Red() {
    return 0xFF0000;
}
uint32_t White() {
    return 0xFFFFFF;
}

const HighlightCase kHighlightCases[] = {
    {"OwnerDrawsTextOnly", kOwnerDrawsText, Inverted, Window},
    {"OwnerLeavesChangesAlone", kOwnerKeepsOnChange, Inverted, Window},
    {"OwnerHighlightsItself", kOwnerHighlights, Red, White},
    {"OwnerDeclines", kOwnerDeclines, Hilite, Window},
};

void PrintTo(const HighlightCase &c, std::ostream *os) {
    *os << c.name;
}

class OwnerDrawnHighlightTest : public ListBoxTest,
                                public ::testing::WithParamInterface<HighlightCase> {
  protected:
    // Every item's background shows its selection; waits for the drawing to catch up.
    void ExpectRows(const std::set<LONG> &selected, const char *when) {
        const HighlightCase &c = GetParam();
        auto ok = [&] {
            for (LONG i = 0; i < 8; ++i)
                if (Pel(list, 150, RowY(i)) != (selected.count(i) ? c.selected() : c.plain()))
                    return false;
            return true;
        };
        Desktop::WaitUntil(ok, 3000);
        for (LONG i = 0; i < 8; ++i)
            EXPECT_EQ(Pel(list, 150, RowY(i)), selected.count(i) ? c.selected() : c.plain())
                << when << ": item " << i << (selected.count(i) ? " (selected)" : "");
    }
};

TEST_P(OwnerDrawnHighlightTest, SelectionShowsAfterChangesAndRepaints) {
    StartList(LS_OWNERDRAW | LS_MULTIPLESEL, 8, GetParam().mode);
    Settle();
    ExpectRows({}, "at first");

    ClickItem(1);
    ClickItem(3);
    ClickItem(5);
    Settle();
    EXPECT_EQ(Show(Selection()), "1 3 5 ");
    ExpectRows({1, 3, 5}, "after three clicks");

    ClickItem(3);  // a click toggles with multiple selection
    KeyDown("ctrl");
    ClickItem(6);
    KeyUp("ctrl");
    Settle();
    EXPECT_EQ(Show(Selection()), "1 5 6 ");
    ExpectRows({1, 5, 6}, "after a deselection and a Ctrl+click");

    size_t m = Mark();
    WinInvalidateRect(list, nullptr, FALSE);
    ASSERT_TRUE(WaitFor(m, "c5", WM_PAINT));
    Settle();
    ExpectRows({1, 5, 6}, "after a full repaint");

    // Items leaving and arriving carry their highlighting along.
    Send(list, LM_DELETEITEM, MPFROMSHORT(0));
    Settle();
    ExpectRows({0, 4, 5}, "after the first item went");
    Send(list, LM_INSERTITEM, MPFROMSHORT(2), MPFROMP("new"));
    Settle();
    ExpectRows({0, 5, 6}, "after an item came in between");
    Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("last"));
    Settle();
    ExpectRows({0, 5, 6}, "after an item came at the end");
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnerDrawnHighlightTest, ::testing::ValuesIn(kHighlightCases),
                         [](const auto &p) { return std::string(p.param.name); });

// The text the owner draws is there, inverted with the background of selected items.
TEST_F(ListBoxTest, OwnerDrawnTextIsInvertedWithItsItem) {
    StartList(LS_OWNERDRAW | LS_MULTIPLESEL, 4);
    ClickItem(2);
    Settle();
    Desktop::WaitUntil([&] { return Pel(list, 150, RowY(2)) == Inverted(); }, 3000);
    auto rowRect = [&](LONG i) {
        LONG top = kListCy - 1 - i * kOwnerItemHeight;
        return RECTL{2, top - kOwnerItemHeight, 100, top};
    };
    // Pels of the text: dark on a plain item, light on the inverted one.
    auto pels = [&](const RECTL &r, bool dark) {
        long n = 0;
        for (LONG y = r.yBottom; y < r.yTop; ++y)
            for (LONG x = r.xLeft; x < r.xRight; ++x) {
                uint32_t p = Pel(list, x, y);
                bool isDark = (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p >> 16) < 0x80;
                n += isDark == dark;
            }
        return n;
    };
    EXPECT_GT(pels(rowRect(1), true), 20) << "the owner's text on a plain item";
    EXPECT_GT(pels(rowRect(2), false), 20) << "the text of the selected item, inverted";
    EXPECT_GT(pels(rowRect(0), false), pels(rowRect(0), true)) << "a plain item is light";
}

// ---------------------------------------------------------------------------------------
// Items by message, from another process.

TEST_F(ListBoxTest, SortedInsertsGiveTheirIndexAndKeepTheOrder) {
    Start({ListItem(0), "list:6:220,10,150,200:0"});
    list = Control(kList);
    HWND down = Control(6);
    struct Case {
        const char *text;
        LONG ascending, descending;  // the index each insert answers
    };
    // Letters compare without case; texts that differ only in case go capitals first.
    const Case cases[] = {{"pear", 0, 0},  {"Apple", 0, 1},  {"banana", 1, 1},
                          {"apple", 1, 2}, {"cherry", 3, 1}, {"zucchini", 5, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(Short(Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(c.text))),
                  c.ascending)
            << c.text;
        EXPECT_EQ(
            Short(Send(down, LM_INSERTITEM, MPFROMSHORT(LIT_SORTDESCENDING), MPFROMP(c.text))),
            c.descending)
            << c.text;
    }
    auto texts = [](HWND h) {
        std::vector<at::ListBoxItem> items;
        std::string error, out;
        at::QueryListBox(h, items, error);
        for (const auto &it : items) out += it.text + ",";
        return out;
    };
    EXPECT_EQ(texts(list), "Apple,apple,banana,cherry,pear,zucchini,");
    EXPECT_EQ(texts(down), "zucchini,pear,cherry,banana,apple,Apple,");
}

TEST_F(ListBoxTest, SearchFindsPrefixesSubstringsAndWholeTexts) {
    Start({ListItem(0)});
    list = Control(kList);
    for (const char *t : {"Alpha", "beta", "Gamma", "alphabet", "Delta", "epsilon"})
        Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t));
    struct Case {
        USHORT cmd;
        SHORT start;
        const char *text;
        LONG found;
    };
    const Case cases[] = {
        {LSS_PREFIX, LIT_FIRST, "alp", 0},
        {LSS_PREFIX, 0, "alp", 3},  // from the item after the start
        {LSS_PREFIX, 3, "alp", 0},  // round past the end
        {LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST, "alp", 3},
        {LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST, "ALP", LIT_NONE},
        {LSS_SUBSTRING, LIT_FIRST, "ELT", 4},
        {LSS_SUBSTRING, LIT_FIRST, "mm", 2},
        {LSS_SUBSTRING | LSS_CASESENSITIVE, LIT_FIRST, "Bet", LIT_NONE},
        {LSS_SUBSTRING, LIT_FIRST, "x", LIT_NONE},
        {0, LIT_FIRST, "gamma", 2},  // the whole text, without case
        {0, LIT_FIRST, "gam", LIT_NONE},
        {LSS_CASESENSITIVE, LIT_FIRST, "gamma", LIT_NONE},
        {LSS_PREFIX, 17, "a", LIT_ERROR},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Short(Send(list, LM_SEARCHSTRING, MPFROM2SHORT(c.cmd, c.start), MPFROMP(c.text))),
                  c.found)
            << "cmd " << c.cmd << " from " << c.start << " \"" << c.text << "\"";
}

TEST_F(ListBoxTest, ItemMessagesAnswerAsDocumented) {
    StartList(0, 5);
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMCOUNT)), 5);
    char buf[16] = "";
    // The text is cut to the buffer, its length answered.
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMTEXT, MPFROM2SHORT(2, 4), MPFROMP(buf))), 3);
    EXPECT_STREQ(buf, "c-i");
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(2))), 8);
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(9))), LIT_ERROR);
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SETITEMTEXT, MPFROMSHORT(2), MPFROMP("changed"))));
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMTEXT, MPFROM2SHORT(2, sizeof buf), MPFROMP(buf))), 7);
    EXPECT_STREQ(buf, "changed");
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SETITEMHANDLE, MPFROMSHORT(3), MPFROMLONG(0xC0FFEE))));
    EXPECT_EQ(LONGFROMMR(Send(list, LM_QUERYITEMHANDLE, MPFROMSHORT(3))), 0xC0FFEEu);
    EXPECT_EQ(Short(Send(list, LM_INSERTITEM, MPFROMSHORT(1), MPFROMP("at one"))), 1);
    // The handle went along with its item.
    EXPECT_EQ(LONGFROMMR(Send(list, LM_QUERYITEMHANDLE, MPFROMSHORT(4))), 0xC0FFEEu);
    // An address kept as the handle comes back with all its bits.
    static char record[8];
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SETITEMHANDLE, MPFROMSHORT(2), MPFROMP(record))));
    EXPECT_EQ(PVOIDFROMMR(Send(list, LM_QUERYITEMHANDLE, MPFROMSHORT(2))), (PVOID)record);
    EXPECT_EQ(PVOIDFROMMR(Send(list, LM_QUERYITEMHANDLE, MPFROMSHORT(40))), nullptr);
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), LIT_NONE);
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SELECTITEM, MPFROMSHORT(4), MPFROMLONG(TRUE))));
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), 4);
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE))));
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), 1)
        << "single selection keeps one item";
    EXPECT_EQ(Short(Send(list, LM_DELETEITEM, MPFROMSHORT(0))), 5);
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), 0)
        << "the selection moves with its item";
    EXPECT_EQ(Short(Send(list, LM_DELETEITEM, MPFROMSHORT(7))), LIT_ERROR);
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SETTOPINDEX, MPFROMSHORT(2))));
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), 0) << "five items fit: nothing to scroll";
    // An item without text (as owner-drawn lists insert them) is an empty one.
    EXPECT_EQ(Short(Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), 0)), 5);
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(5))), 0);
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_DELETEALL)));
    EXPECT_EQ(Short(Send(list, LM_QUERYITEMCOUNT)), 0);
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), LIT_NONE);
}

TEST_F(ListBoxTest, MultipleSelectionIsWalkedFromFirstToNone) {
    StartList(LS_MULTIPLESEL, 10);
    size_t m = Mark();
    for (SHORT i : {7, 2, 4}) Send(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMLONG(TRUE));
    EXPECT_EQ(Notes(m, kList, LN_SELECT).size(), 3u);
    std::vector<LONG> walk;
    for (LONG at = LIT_FIRST;;) {
        at = Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(at)));
        if (at == LIT_NONE) break;
        walk.push_back(at);
        ASSERT_LT(walk.size(), 10u);
    }
    EXPECT_EQ(walk, (std::vector<LONG>{2, 4, 7}));
    Send(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), LIT_NONE);
}

// ---------------------------------------------------------------------------------------
// Mouse and keyboard.

TEST_F(ListBoxTest, DoubleClickAndEnterNotifyEnter) {
    StartList(LS_OWNERDRAW, 6);
    size_t m = Mark();
    POINTL p = ScreenPoint(list, 150, RowY(2));
    ASSERT_TRUE(at::InjectClick(p.x, p.y, 1, true));
    ASSERT_TRUE(WaitNote(m, kList, LN_ENTER));
    Settle();
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))), 2);
    // The focus comes first, then the selection, then the double click's LN_ENTER.
    std::vector<USHORT> codes;
    for (const Entry &e : Since(m, "host", {WM_CONTROL}))
        if (e.lo1() == kList) codes.push_back(e.hi1());
    EXPECT_EQ(codes, (std::vector<USHORT>{LN_SETFOCUS, LN_SELECT, LN_ENTER}));
    EXPECT_EQ(Notes(m, kList, LN_ENTER)[0].mp2, static_cast<uintptr_t>(list));

    m = Mark();
    Key("enter");
    ASSERT_TRUE(WaitNote(m, kList, LN_ENTER));
    Key("down");
    Settle();
    EXPECT_EQ(Notes(m, kList, LN_ENTER).size(), 1u);
    EXPECT_EQ(Notes(m, kList, LN_SELECT).size(), 1u) << "Down moves the selection";
}

// A step of the keyboard table: a key by name, or "click N" / "ctrl+click N" on item N.
struct KeyCase {
    const char *name;
    ULONG style;
    std::vector<std::string> steps;
    LONG cursor;
    const char *selection;
    LONG top;
};

void PrintTo(const KeyCase &c, std::ostream *os) {
    *os << c.name;
}

class ListBoxKeyTest : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// 30 items "a-item 0" ... of which 11 show; the cursor starts on item 0, clicked.
const KeyCase kKeyCases[] = {
    {"DownMovesTheSelection", 0, {"down", "down"}, 2, "2 ", 0},
    {"EndGoesToTheLastAndScrolls", 0, {"end"}, 29, "29 ", 19},
    {"HomeComesBack", 0, {"end", "home"}, 0, "0 ", 0},
    {"PageDownMovesAPage", 0, {"pagedown", "pagedown"}, 20, "20 ", 10},
    {"PageUpMovesBack", 0, {"end", "pageup", "up"}, 18, "18 ", 18},
    {"UpStopsAtTheFirst", 0, {"up", "up"}, 0, "0 ", 0},
    {"ALetterFindsTheNextItemStartingWithIt", 0, {"c", "c"}, 28, "28 ", 18},
    {"MultipleCursorMovesAlone", LS_MULTIPLESEL, {"down", "down"}, 2, "0 ", 0},
    {"SpaceToggles",
     LS_MULTIPLESEL,
     {"down", "down", "space", "down", "space", "space"},
     3,
     "0 2 ",
     0},
    {"ClicksToggle", LS_MULTIPLESEL, {"click 4", "click 0"}, 0, "4 ", 0},
    {"CtrlClickToggles",
     LS_MULTIPLESEL,
     {"ctrl+click 4", "ctrl+click 6", "ctrl+click 4"},
     4,
     "0 6 ",
     0},
    {"ExtendedShiftExtends", LS_EXTENDEDSEL, {"shift+down", "shift+down"}, 2, "0 1 2 ", 0},
    {"ExtendedDownStartsAgain", LS_EXTENDEDSEL, {"shift+down", "down"}, 2, "2 ", 0},
    {"ExtendedCtrlClickAdds", LS_EXTENDEDSEL, {"ctrl+click 3", "ctrl+click 5"}, 5, "0 3 5 ", 0},
};

TEST_P(ListBoxKeyTest, KeysAndClicksMoveCursorAndSelection) {
    const KeyCase &c = GetParam();
    StartList(LS_OWNERDRAW | c.style, 30);
    ClickItem(0);
    Settle();
    for (const std::string &step : c.steps) {
        if (step.rfind("click ", 0) == 0) {
            ClickItem(std::stol(step.substr(6)));
        } else if (step.rfind("ctrl+click ", 0) == 0) {
            KeyDown("ctrl");
            ClickItem(std::stol(step.substr(11)));
            KeyUp("ctrl");
        } else {
            Key(step);
        }
    }
    Settle();
    EXPECT_EQ(Short(Send(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_CURSOR))), c.cursor);
    EXPECT_EQ(Show(Selection()), c.selection);
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), c.top);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListBoxKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------
// The messages of a selection by click, as the owner's procedure and a send-message hook in
// the list box's process see them (the helper logs at its hooks and in the owner's
// procedure; an OWNERITEM line follows each WM_DRAWITEM, written by the owner as it draws).

// The log from raw line `from` on: the messages of `kTraced`, named, and the OWNERITEM lines.
std::vector<std::string> Traffic(const std::string &path, size_t from) {
    struct Name {
        ULONG msg;
        const char *name;
    };
    static const Name kTraced[] = {
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
        {WM_BUTTON1UP, "WM_BUTTON1UP"},
        {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"},
        {WM_SINGLESELECT, "WM_SINGLESELECT"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_CONTROLPOINTER, "WM_CONTROLPOINTER"},
        {WM_DRAWITEM, "WM_DRAWITEM"},
        {WM_CONTROL, "WM_CONTROL"},
    };
    static const char *const kCodes[] = {"",          "LN_SELECT", "LN_SETFOCUS", "LN_KILLFOCUS",
                                         "LN_SCROLL", "LN_ENTER"};
    std::vector<std::string> out;
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) return out;
    char line[256];
    for (size_t n = 0; std::fgets(line, sizeof line, f); ++n) {
        if (n < from) continue;
        std::string l(line);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        if (l.rfind("owneritem ", 0) == 0) {
            out.push_back(l);
            continue;
        }
        char kind[8], window[32];
        unsigned long msg, mp1, mp2;
        if (std::sscanf(line, "%7s %31s %lx %lx %lx", kind, window, &msg, &mp1, &mp2) != 5)
            continue;
        for (const Name &t : kTraced) {
            if (t.msg != msg) continue;
            std::string s = std::string(kind) + " " + window + " " + t.name;
            if (msg == WM_CONTROL && (mp1 >> 16) < 6) s += std::string(" ") + kCodes[mp1 >> 16];
            if (msg == WM_SETFOCUS) s += (mp2 & 0xFFFF) ? " TRUE" : " FALSE";
            out.push_back(s);
        }
    }
    std::fclose(f);
    return out;
}

std::vector<std::string> OwnerLines(const std::string &path, size_t from) {
    std::vector<std::string> out;
    for (const std::string &l : Traffic(path, from))
        if (l.rfind("owneritem ", 0) == 0) out.push_back(l);
    return out;
}

size_t RawLines(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    size_t n = 0;
    for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
    std::fclose(f);
    return n;
}

struct TrafficCase {
    const char *action;
    LONG item;
    std::vector<std::string> expected;
};

TEST_F(ListBoxTest, ASelectionByClickSendsTheDocumentedMessagesInOrder) {
    StartList(LS_OWNERDRAW, 6);
    Send(list, LM_SETITEMHANDLE, MPFROMSHORT(4), MPFROMLONG(0xAB));
    Move(host, 300, 250);
    Settle();
    // Every message to the owner: the hook's line ("send host"), then the owner's procedure's
    // ("proc host") with the same message and code.
    const TrafficCase cases[] = {
        {"a first click gives the focus, then selects",
         2,
         {"post c5 WM_MOUSEMOVE", "send host WM_CONTROLPOINTER", "proc host WM_CONTROLPOINTER",
          "post c5 WM_BUTTON1DOWN", "send host WM_SETFOCUS FALSE", "proc host WM_SETFOCUS FALSE",
          "send c5 WM_SETFOCUS TRUE", "send host WM_CONTROL LN_SETFOCUS",
          "proc host WM_CONTROL LN_SETFOCUS", "send host WM_DRAWITEM", "proc host WM_DRAWITEM",
          "owneritem 5:2:1:0:0", "send host WM_CONTROL LN_SELECT", "proc host WM_CONTROL LN_SELECT",
          "post c5 WM_BUTTON1UP", "post c5 WM_BUTTON1CLICK", "post c5 WM_SINGLESELECT"}},
        {"a click on another item takes the selection over",
         4,
         {"post c5 WM_MOUSEMOVE", "send host WM_CONTROLPOINTER", "proc host WM_CONTROLPOINTER",
          "post c5 WM_BUTTON1DOWN", "send host WM_DRAWITEM", "proc host WM_DRAWITEM",
          "owneritem 5:2:0:1:0", "send host WM_DRAWITEM", "proc host WM_DRAWITEM",
          "owneritem 5:4:1:0:ab", "send host WM_CONTROL LN_SELECT",
          "proc host WM_CONTROL LN_SELECT", "post c5 WM_BUTTON1UP", "post c5 WM_BUTTON1CLICK",
          "post c5 WM_SINGLESELECT"}},
    };
    for (const TrafficCase &c : cases) {
        size_t from = RawLines(logPath());
        ClickItem(c.item);
        Settle();
        EXPECT_EQ(Traffic(logPath(), from), c.expected) << c.action;
    }
}

// An owner in another process: the list box lives in this test's process and its owner is
// the helper's host. WM_MEASUREITEM's answer and WM_DRAWITEM's OWNERITEM cross over, and
// what the owner changes in the record comes back.
TEST_F(ListBoxTest, AnOwnerInAnotherProcessGetsAndChangesTheOwnerItem) {
    Start({});
    HWND own = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE | LS_OWNERDRAW, 500, 300,
                               kListCx, kListCy, host, HWND_TOP, 9, nullptr, nullptr);
    ASSERT_NE(own, 0u);
    for (const char *t : {"one", "two", "three"})
        WinSendMsg(own, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t));
    WinSendMsg(own, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(0x51));
    auto pump = [&] {
        QMSG q;
        while (WinPeekMsg(0, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(0, &q);
    };
    size_t from = RawLines(logPath());
    pump();
    std::vector<std::string> items = Traffic(logPath(), from);
    EXPECT_NE(std::find(items.begin(), items.end(), "owneritem 9:1:0:0:51"), items.end())
        << "the record of item 1 reached the owner";
    LONG y1 = kListCy - 1 - kOwnerItemHeight - kOwnerItemHeight / 2;  // the owner's height
    LONG y2 = y1 - kOwnerItemHeight;
    // An owner that leaves the states different gets the item inverted...
    WinSendMsg(own, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    pump();
    EXPECT_EQ(Pel(own, 150, y1), Inverted());
    // ... one that makes them equal has drawn the highlight itself, and nothing is inverted.
    Send(host, kCmdOwnerMode, MPFROMLONG(kOwnerHighlights));
    WinSendMsg(own, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    pump();
    EXPECT_EQ(Pel(own, 150, y1), Window()) << "item 1 deselected";
    EXPECT_EQ(Pel(own, 150, y2), Window()) << "item 2 left to its owner";
    WinDestroyWindow(own);

    // WM_MEASUREITEM with an item index stays a number; with an OWNERITEM (a menu's) the
    // record crosses and comes back sized.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(host, WM_MEASUREITEM, MPFROMSHORT(9), MPFROMSHORT(3))),
              LONGFROMMR(MRFROM2SHORT(kOwnerItemHeight, kOwnerItemWidth)));
    OWNERITEM oi{};
    oi.hps = 0x1234;
    oi.rclItem = RECTL{5, 7, 5, 7};
    WinSendMsg(host, WM_MEASUREITEM, MPFROMSHORT(9), MPFROMP(&oi));
    EXPECT_EQ(oi.rclItem.xRight, 5 + kOwnerItemWidth);
    EXPECT_EQ(oi.rclItem.yTop, 7 + kOwnerItemHeight);
    EXPECT_EQ(oi.hps, 0x1234u) << "the sender's presentation space stays";
}

// ---------------------------------------------------------------------------------------
// Geometry and scrolling.

TEST_F(ListBoxTest, HeightIsCutToWholeItemsUnlessNoAdjustPos) {
    struct Case {
        ULONG style;
        LONG cy, shown;  // asked for, given
    };
    const Case cases[] = {{LS_OWNERDRAW, 205, 200},  // 2 border pels and 11 items of 18
                          {LS_OWNERDRAW, 200, 200},
                          {LS_OWNERDRAW | LS_NOADJUSTPOS, 205, 205}};
    Start({});
    for (const Case &c : cases) {
        HWND h = WinCreateWindow(host, WC_LISTBOX, "", WS_VISIBLE | c.style, 10, 10, 150, c.cy,
                                 host, HWND_TOP, 9, nullptr, nullptr);
        ASSERT_NE(h, 0u);
        SWP swp;
        WinQueryWindowPos(h, &swp);
        EXPECT_EQ(swp.cy, c.shown) << "style " << c.style << ", " << c.cy << " asked for";
        EXPECT_EQ(swp.y + swp.cy, 10 + c.cy) << "the top edge stays";
        WinSetWindowPos(h, 0, 0, 0, 150, c.cy + 20, SWP_SIZE);
        WinQueryWindowPos(h, &swp);
        EXPECT_EQ(swp.cy, c.shown + 20 - ((c.style & LS_NOADJUSTPOS) ? 0 : 2))
            << "sized to " << c.cy + 20;
        WinDestroyWindow(h);
    }
}

TEST_F(ListBoxTest, KeysAndScrollBarsScrollWithLnScroll) {
    StartList(LS_OWNERDRAW | LS_HORZSCROLL, 30);
    ClickItem(0);
    Settle();
    size_t m = Mark();
    Key("end");
    Settle();
    ASSERT_EQ(Notes(m, kList, LN_SCROLL).size(), 1u);
    EXPECT_EQ(Notes(m, kList, LN_SCROLL)[0].mp2, static_cast<uintptr_t>(list));
    // With the horizontal bar 10 items show: the last page starts at 20.
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), 20);
    Key("home");
    Settle();
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), 0);

    // The vertical bar's lower arrow scrolls by one item, its upper one back.
    HWND vbar = 0, hbar = 0;
    for (HWND c = WinQueryWindow(list, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT)) {
        char cls[8] = "";
        WinQueryClassName(c, sizeof cls, cls);
        if (std::string(cls) != "#8") continue;
        (WinQueryWindowULong(c, QWL_STYLE) & SBS_VERT ? vbar : hbar) = c;
    }
    ASSERT_NE(vbar, 0u);
    ASSERT_NE(hbar, 0u) << "LS_HORZSCROLL gives a horizontal bar";
    RECTL r;
    WinQueryWindowRect(vbar, &r);
    m = Mark();
    Click(vbar, r.xRight / 2, 4);
    Settle();
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), 1);
    EXPECT_EQ(Notes(m, kList, LN_SCROLL).size(), 1u);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Short(Send(vbar, SBM_QUERYPOS)) == 1; }, 3000))
        << "the thumb follows";

    // The owner's items are wider than the list: Right scrolls them, and the owner is
    // asked to draw them again.
    m = Mark();
    size_t from = RawLines(logPath());
    Key("right");
    Settle();
    EXPECT_EQ(Notes(m, kList, LN_SCROLL).size(), 1u);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Short(Send(hbar, SBM_QUERYPOS)) > 0; }, 3000));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !OwnerLines(logPath(), from).empty(); }, 3000));
}

// A list that follows lines arriving one after another: scrolls close together move no
// pels and are drawn together a moment later, all of the list at once, through no message
// of the list box's own (no WM_TIMER); what shows then is what a full repaint shows.
// WinUpdateWindow in the middle of a burst shows the list as it is at once.
TEST_F(ListBoxTest, ScrollsInABurstAreDrawnOnceAllTogetherWithoutATimer) {
    StartList(LS_OWNERDRAW, 60, kOwnerHighlights);
    Send(list, LM_SELECTITEM, MPFROMSHORT(35), MPFROMSHORT(TRUE));
    Send(list, LM_SETTOPINDEX, MPFROMSHORT(0));
    Settle();
    auto rowsShow = [&](LONG top, LONG selected) {
        for (LONG i = top; i <= top + 10; ++i)
            if (Pel(list, 150, RowY(i, top)) != (i == selected ? Red() : White())) return false;
        return true;
    };
    ASSERT_TRUE(Desktop::WaitUntil([&] { return rowsShow(0, -1); }, 3000)) << "items 0 to 10";
    size_t m = Mark();
    size_t from = RawLines(logPath());
    for (LONG top = 1; top <= 30; ++top) Send(list, LM_SETTOPINDEX, MPFROMSHORT(top));
    EXPECT_EQ(Short(Send(list, LM_QUERYTOPINDEX)), 30);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return rowsShow(30, 35); }, 3000));
    for (LONG i = 30; i <= 40; ++i)
        EXPECT_EQ(Pel(list, 150, RowY(i, 30)), i == 35 ? Red() : White()) << "item " << i;
    // The owner was asked to draw every item in view; the list box got no WM_TIMER.
    auto drawn = [&] {
        std::set<std::string> out;
        for (const std::string &l : OwnerLines(logPath(), from))
            out.insert(l.substr(0, l.find(':', l.find(':') + 1)));
        return out;
    };
    EXPECT_TRUE(Desktop::WaitUntil([&] { return drawn().count("owneritem 5:40") > 0; }, 3000));
    std::set<std::string> d = drawn();
    for (LONG i = 30; i <= 40; ++i)
        EXPECT_TRUE(d.count("owneritem 5:" + std::to_string(i))) << "item " << i;
    EXPECT_TRUE(Since(m, "c5", {WM_TIMER}).empty());
    Settle();
    for (LONG top = 29; top >= 10; --top) Send(list, LM_SETTOPINDEX, MPFROMSHORT(top));
    ASSERT_TRUE(WinUpdateWindow(list));
    for (LONG i = 10; i <= 20; ++i)
        EXPECT_EQ(Pel(list, 150, RowY(i, 10)), White()) << "item " << i << " at once";
    ASSERT_TRUE(Desktop::WaitUntil([&] { return rowsShow(10, -1); }, 3000));
    Send(list, LM_SETTOPINDEX, MPFROMSHORT(30));
    ASSERT_TRUE(WinUpdateWindow(list));
    EXPECT_EQ(Pel(list, 150, RowY(35, 30)), Red()) << "item 35 at once";
}

// pmctl's listbox command reads the control: index, selection, handle and text per item.
TEST_F(ListBoxTest, PmctlListsTheItems) {
    StartList(LS_MULTIPLESEL, 3);
    Send(list, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(0x1234));
    Send(list, LM_SETITEMTEXT, MPFROMSHORT(2), MPFROMP("say \"hi\""));
    Send(list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    Send(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    char cmd[512];
    std::snprintf(cmd, sizeof cmd, "PM_SESSION=%s %s listbox %08lx", desk.name().c_str(),
                  Desktop::BinPath("pmctl").c_str(), static_cast<unsigned long>(list));
    FILE *p = popen(cmd, "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out,
              "0 selected 00000000 \"a-item 0\"\n"
              "1 - 00001234 \"b-item 1\"\n"
              "2 selected 00000000 \"say \\\"hi\\\"\"\n");
}

// The list box's own look: selected items in the highlight colours, the horizontal scroll
// bar enabled when an item is wider than the list, LM_SETITEMHEIGHT's rows; beside it an
// owner-drawn list with its selected item inverted. (The picture in docs/controls/.)
TEST_F(ListBoxTest, PlainItemsShowTheHighlightColoursAndOwnerDrawnOnesInvert) {
    Start({"list:5:10,10,200,230:9", "list:6:220,10,190,230:2"});
    list = Control(kList);
    HWND owned = Control(6);
    const char *words[] = {
        "WM_CREATE",      "WM_SIZE",
        "WM_PAINT",       "WM_MOUSEMOVE",
        "WM_BUTTON1DOWN", "WM_CONTROL LN_SELECT (a long line that scrolls sideways)",
        "WM_CHAR",        "WM_SETFOCUS",
        "WM_TIMER",       "WM_DESTROY",
        "WM_QUIT",        "WM_COMMAND"};
    for (const char *w : words)
        Send(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(w));
    EXPECT_TRUE(LONGFROMMR(Send(list, LM_SETITEMHEIGHT, MPFROMLONG(20))));
    Send(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    Send(list, LM_SELECTITEM, MPFROMSHORT(4), MPFROMLONG(TRUE));
    for (const char *w : {"Red", "Green", "Blue", "Brown", "Cyan", "Pink", "Yellow"})
        Send(owned, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(w));
    Send(owned, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    Settle();
    RECTL r;
    WinQueryWindowRect(list, &r);
    auto row = [&](LONG i) { return r.yTop - 1 - i * 20 - 10; };
    uint32_t hilite = SysColor(SYSCLR_HILITEBACKGROUND);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Pel(list, 150, row(4)) == hilite; }, 3000));
    for (LONG i = 0; i < 6; ++i)
        EXPECT_EQ(Pel(list, 2, row(i)), i == 2 || i == 4 ? hilite : Window()) << "item " << i;
    RECTL text{2, row(2) - 8, 100, row(2) + 8};
    long ink = 0;
    for (LONG y = text.yBottom; y < text.yTop; ++y)
        for (LONG x = text.xLeft; x < text.xRight; ++x) ink += Pel(list, x, y) != hilite;
    EXPECT_GT(ink, 20) << "the selected item's text";
    HWND hbar = 0;
    for (HWND c = WinQueryWindow(list, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT))
        if (!(WinQueryWindowULong(c, QWL_STYLE) & SBS_VERT)) hbar = c;
    ASSERT_NE(hbar, 0u);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(hbar) != FALSE; }, 3000))
        << "an item is wider than the list";
    WinQueryWindowRect(owned, &r);  // cut to whole items
    LONG y1 = r.yTop - 1 - kOwnerItemHeight - kOwnerItemHeight / 2;
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Pel(owned, 150, y1) == Inverted(); }, 3000));
    Shot(host, "listbox");
}

// Presentation parameters: the colours of the items and the selection, and a font whose
// height the items take (fewer of them fit, so the last page starts later).
TEST_F(ListBoxTest, PresentationParametersColourAndSizeTheItems) {
    StartList(0, 30);
    RECTL r;
    WinQueryWindowRect(list, &r);
    Click(list, 100, r.yTop - 4);  // the first item
    Settle();                      // the keys go where the focus is once the click is taken
    Key("end");
    Settle();
    LONG smallTop = Short(Send(list, LM_QUERYTOPINDEX));
    EXPECT_GT(smallTop, 0);

    LONG back = 0xFFE0C0, hilite = 0x000080;
    size_t m = Mark();
    ASSERT_TRUE(WinSetPresParam(list, PP_BACKGROUNDCOLOR, sizeof back, &back));
    ASSERT_TRUE(WinSetPresParam(list, PP_HILITEBACKGROUNDCOLOR, sizeof hilite, &hilite));
    ASSERT_TRUE(WinSetPresParam(list, PP_FONTNAMESIZE, 8, const_cast<char *>("24.Helv")));
    ASSERT_TRUE(WaitFor(m, "c5", WM_PRESPARAMCHANGED, 3));
    Key("home");
    Settle();
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return Pel(list, 2, r.yTop - 4) == uint32_t(hilite); }, 3000))
        << "the selected first item";
    EXPECT_EQ(Pel(list, 2, 4), uint32_t(back)) << "the bottom of the list";
    Key("end");
    Settle();
    EXPECT_GT(Short(Send(list, LM_QUERYTOPINDEX)), smallTop) << "bigger items, fewer in view";
}

}  // namespace
