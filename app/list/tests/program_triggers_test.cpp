// The message list of the real program watching pmdemo, with profiles of its own read from
// the command line: freeze and thaw trigger messages (msggen's greeting freezes, a message
// this test sends thaws) and their status lines beside the trigger's own line, the counters
// going on while the list is frozen, trigger and command freezes undoing each other; a note
// added while the list is frozen; and the lines drawn in the colours of their slots, which a
// later merged profile of a Color line alone changes for the lines already shown.
#include "dialog_ids.h"
#include "travex_list.h"

using namespace travex_list_testing;

namespace {

// msggen's traffic (WM_USER + 0x4D00; its greeting is 0x5D01), and a message only this
// test sends.
constexpr ULONG kGenTraffic = 0x5D00;
constexpr ULONG kGenThaw = 0x5D11;

const char kFrozenByTrigger[] = "*** List frozen by a trigger message";
const char kThawedByTrigger[] = "*** List thawed by a trigger message";
const char kFrozen[] = "*** List frozen";
const char kThawed[] = "*** List thawed";

// The numbers in a text, in order.
std::vector<unsigned long> NumbersIn(const std::string &text)
{
    std::vector<unsigned long> v;
    for (size_t i = text.find_first_of("0123456789"); i != std::string::npos;) {
        size_t end = text.find_first_not_of("0123456789", i);
        v.push_back(std::stoul(text.substr(i, end - i)));
        i = end == std::string::npos ? end : text.find_first_of("0123456789", end);
    }
    return v;
}

// TRAVEX started with a profile the test writes: its lines are the only definitions.
class TravexProfileList : public TravexList {
protected:
    void StartWith(const std::string &profile)
    {
        std::string path = td.profileDir() + "/test.pro";
        std::ofstream(path) << profile;
        travexArgs = {"/P:" + path};
        TravexList::SetUp();
    }
    void SetUp() override {}
    // Runs msggen sending `count` messages to pmdemo's client after its greeting; every one
    // of them has been traced when it ends, as the hook sends each to TRAVEX and waits.
    void Generate(int count)
    {
        pid_t gen = td.desk().Start(
            {"msggen", "--hwnd", Hex(demoClient), "--count", std::to_string(count)});
        EXPECT_EQ(td.desk().WaitExit(gen), 0);
    }
    // Index of the last line beginning with `start`, or -1.
    static long LastStarting(const std::vector<std::string> &lines, const std::string &start)
    {
        for (size_t i = lines.size(); i-- > 0;)
            if (lines[i].rfind(start, 0) == 0)
                return (long)i;
        return -1;
    }
    // Waits for a line beginning with `name` whose mp1 is `mp1`; its index, or -1.
    long WaitTraced(const std::string &name, ULONG mp1)
    {
        long at = -1;
        Desktop::WaitUntil(
            [&] {
                std::vector<std::string> lines = Lines();
                for (size_t i = 0; i < lines.size(); i++)
                    if (lines[i].rfind(name + " ", 0) == 0 &&
                        lines[i].find(" " + Hex(mp1) + " ") != std::string::npos)
                        at = (long)i;
                return at >= 0;
            },
            10000);
        EXPECT_GE(at, 0) << "no line of " << name << " with " << Hex(mp1);
        return at;
    }
    // pmdemo's timer ticks so far, from its client's status text.
    unsigned long DemoTicks()
    {
        std::string t = TravexDesktop::TextOf(demoClient);
        size_t at = t.find("ticks=");
        return at == std::string::npos ? 0 : std::stoul(t.substr(at + 6));
    }
    // Whether a WM_TIMER line comes after line `after`.
    bool WaitTimerAfter(long after)
    {
        return Desktop::WaitUntil(
            [&] {
                std::vector<std::string> lines = Lines();
                for (size_t i = (size_t)(after + 1); i < lines.size(); i++)
                    if (lines[i].rfind("WM_TIMER ", 0) == 0)
                        return true;
                return false;
            },
            10000);
    }
    // Both counters of line `index`'s message, as its detail dialog shows them.
    std::vector<unsigned long> CountsOfLine(long index, const std::string &name)
    {
        WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
        WinPostMsg(client, WM_CONTROL, MPFROM2SHORT(1001, LN_ENTER), MPFROMLONG(list));
        HWND dlg = TravexDesktop::WaitForFrame("Message " + name);
        EXPECT_NE(dlg, 0u) << name;
        if (dlg == 0)
            return {};
        std::vector<unsigned long> counts =
            NumbersIn(TravexDesktop::TextOf(WinWindowFromID(dlg, IDT_COUNTS)));
        WinPostMsg(dlg, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
        return counts;
    }
    // The RGB value a colour index is drawn with.
    static LONG RgbOf(LONG lColor)
    {
        HPS hps = WinGetPS(HWND_DESKTOP);
        LONG rgb = GpiQueryRGBColor(hps, 0, lColor);
        WinReleasePS(hps);
        return rgb;
    }
    // How many pels of each of `rgbs` the middle of line `index`'s row holds on the screen.
    std::vector<int> RowPels(long index, const std::vector<LONG> &rgbs)
    {
        std::vector<int> n(rgbs.size(), 0);
        LONG top = SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0));
        HPS hps = WinGetPS(list);
        // The program sets the item height to the list font's baseline extent.
        FONTMETRICS fm;
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        LONG height = fm.lMaxBaselineExt;
        RECTL rcl;
        WinQueryWindowRect(list, &rcl);
        if (index < top || height < 4) {
            WinReleasePS(hps);
            return n;
        }
        // Rows run down from the top border; the middle half of one holds its text.
        LONG yTop = rcl.yTop - 1 - (index - top) * height;
        GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
        for (LONG y = yTop - height + height / 4; y < yTop - height / 4; y++)
            for (LONG x = rcl.xLeft + 1; x < rcl.xRight - 1; x++) {
                POINTL pt{x, y};
                LONG rgb = GpiQueryPel(hps, &pt);
                for (size_t i = 0; i < rgbs.size(); i++)
                    n[i] += rgb == rgbs[i] ? 1 : 0;
            }
        WinReleasePS(hps);
        return n;
    }
    // Waits until every row of `rows` shows its text in the colour given and none of the
    // other colours of `colours`.
    bool WaitRowColours(const std::vector<std::pair<long, LONG>> &rows,
                        const std::vector<LONG> &colours)
    {
        std::vector<LONG> rgbs;
        for (LONG c : colours)
            rgbs.push_back(RgbOf(c));
        std::string why;
        bool ok = Desktop::WaitUntil(
            [&] {
                why.clear();
                for (const auto &[row, colour] : rows) {
                    std::vector<int> n = RowPels(row, rgbs);
                    for (size_t i = 0; i < colours.size(); i++) {
                        bool want = colours[i] == colour;
                        if (want ? n[i] < 8 : n[i] != 0)
                            why += "row " + std::to_string(row) + ": " + std::to_string(n[i]) +
                                   " pels of colour " + std::to_string(colours[i]) + "; ";
                    }
                }
                return why.empty();
            },
            10000);
        EXPECT_TRUE(ok) << why;
        return ok;
    }
};

const char kTriggerProfile[] =
    "Group Demo 1\n"
    " Define WM_TIMER 0x0024\n"
    " Define GEN_TRAFFIC 0x5D00 2\n"
    " Define GEN_HELLO 0x5D01 3\n"
    " Define GEN_THAW 0x5D11 3\n"
    "Trigger GEN_HELLO Freeze\n"
    "Trigger GEN_THAW Thaw\n";

TEST_F(TravexProfileList, TriggerMessagesFreezeAndThawAroundTheirOwnLinesAndCountingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(kTriggerProfile));
    ASSERT_TRUE(PointAtDemo());
    ASSERT_TRUE(WaitLine({"WM_TIMER", "post", Hex(demoClient)}));

    // msggen greets first: that line, the trigger's status line right after it, then nothing.
    Generate(20);
    std::vector<std::string> frozen = Lines();
    long hello = LastStarting(frozen, "GEN_HELLO ");
    ASSERT_GE(hello, 0);
    EXPECT_NE(frozen[(size_t)hello].find("send " + Hex(demoClient)), std::string::npos);
    ASSERT_EQ((long)frozen.size(), hello + 2);
    EXPECT_EQ(frozen.back(), kFrozenByTrigger);
    EXPECT_EQ(LastStarting(frozen, "GEN_TRAFFIC "), -1);
    // Items: the definition's slot and the detail mark; the status line in slot 7, no mark.
    std::vector<std::string> items = Items();
    EXPECT_EQ(items[(size_t)hello].substr(0, 3), "C01");
    EXPECT_EQ(items.back().substr(0, 3), "H00");

    // Frozen: neither more of msggen (its greeting again included) nor pmdemo's ticks.
    Generate(5);
    unsigned long ticks = DemoTicks();
    ASSERT_TRUE(Desktop::WaitUntil([&] { return DemoTicks() >= ticks + 2; }, 10000));
    EXPECT_EQ(Lines(), frozen);

    // The thaw trigger: its status line, then its own line, then the ticks come again.
    WinSendMsg(demoClient, kGenThaw, MPFROMLONG(0x1234), MPFROMLONG(0x5678));
    long thaw = WaitTraced("GEN_THAW", 0x1234);
    ASSERT_EQ(thaw, (long)frozen.size() + 1);
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[(size_t)thaw - 1], kThawedByTrigger);
    EXPECT_NE(lines[(size_t)thaw].find(Hex(0x5678) + " send " + Hex(demoClient)),
              std::string::npos);
    EXPECT_TRUE(WaitTimerAfter(thaw));
    // A thaw trigger of a running list is only a line.
    WinSendMsg(demoClient, kGenThaw, MPFROMLONG(2), 0);
    long again = WaitTraced("GEN_THAW", 2);
    ASSERT_GT(again, 0);
    EXPECT_NE(Lines()[(size_t)again - 1], kThawedByTrigger);

    // A list frozen by command: the status line at once, msggen held back (no trigger line,
    // the list being frozen already), and the thaw trigger thaws it.
    Command(1312);
    lines = Lines();
    EXPECT_EQ(lines.back(), kFrozen);
    size_t commandFrozen = lines.size();
    Generate(3);
    WinSendMsg(demoClient, kGenThaw, MPFROMLONG(3), 0);
    thaw = WaitTraced("GEN_THAW", 3);
    ASSERT_EQ(thaw, (long)commandFrozen + 1);
    EXPECT_EQ(Lines()[(size_t)thaw - 1], kThawedByTrigger);

    // Frozen by the trigger again, thawed by command: its status line follows the trigger's.
    Generate(4);
    lines = Lines();
    hello = LastStarting(lines, "GEN_HELLO ");
    ASSERT_GT(hello, thaw);
    ASSERT_EQ((long)lines.size(), hello + 2);
    EXPECT_EQ(lines.back(), kFrozenByTrigger);
    Command(1313);
    lines = Lines();  // a tick may follow the status line already
    ASSERT_GE((long)lines.size(), hello + 3);
    EXPECT_EQ(lines[(size_t)hello + 2], kThawed);
    EXPECT_TRUE(WaitTimerAfter(hello + 2));

    // Four greetings counted, two of them shown; msggen's traffic, never shown as each run
    // froze the list first, counted all the same: 20 + 5 + 3 + 4, and one more sent now.
    EXPECT_EQ(CountsOfLine(hello, "GEN_HELLO"), (std::vector<unsigned long>{4, 4}));
    WinSendMsg(demoClient, kGenTraffic, MPFROMLONG(0x99), 0);
    long traffic = WaitTraced("GEN_TRAFFIC", 0x99);
    ASSERT_GE(traffic, 0);
    EXPECT_EQ(Items()[(size_t)traffic].substr(0, 3), "B01");
    EXPECT_EQ(CountsOfLine(traffic, "GEN_TRAFFIC"), (std::vector<unsigned long>{33, 33}));
}

// Slots 3 and 4 for msggen's two messages; notes (7) and status lines (8) keep the colours
// the replacing load reset the slots to, CLR_DARKCYAN and CLR_BLUE.
const char kColourProfile[] =
    "Color 3 CLR_RED\n"
    "Color 4 CLR_DARKGREEN\n"
    "Group Generated 3\n"
    " Define GEN_TRAFFIC 0x5D00\n"
    " Define GEN_HELLO 0x5D01 4\n";

TEST_F(TravexProfileList, LinesShowTheirSlotsColoursAndAMergedColorLineRecoloursThem)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(kColourProfile));
    ASSERT_TRUE(PointAtDemo());
    Generate(3);
    ASSERT_NO_FATAL_FAILURE(WaitTraced("GEN_TRAFFIC", 2));
    // A note written while the list is frozen comes after the status line, in slot 6.
    Command(1312);
    Generate(2);
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1340), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dlg = TravexDesktop::WaitForFrame("Note");
    ASSERT_NE(dlg, 0u);
    ASSERT_TRUE(WinSetWindowText(WinWindowFromID(dlg, IDE_NOTE), "a note while frozen"));
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    ASSERT_TRUE(WaitLine({"a note while frozen"}));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
    std::vector<std::string> items = Items();
    std::vector<std::string> want = {"D01", "C01", "C01", "C01", "H00", "G00"};
    std::vector<std::string> prefixes;
    for (const std::string &i : items)
        prefixes.push_back(i.substr(0, 3));
    ASSERT_EQ(prefixes, want);
    EXPECT_EQ(Lines()[4], kFrozen);
    EXPECT_EQ(Lines()[5], "a note while frozen");

    std::vector<LONG> colours = {CLR_RED, CLR_DARKGREEN, CLR_DARKCYAN, CLR_BLUE, CLR_PINK};
    std::vector<std::pair<long, LONG>> rows = {{0, CLR_DARKGREEN}, {1, CLR_RED},
                                               {2, CLR_RED},       {3, CLR_RED},
                                               {4, CLR_BLUE},      {5, CLR_DARKCYAN}};
    EXPECT_TRUE(WaitRowColours(rows, colours));
    Shot("travex_slot_colours.png");

    // A profile of one Color line, merged: the lines of that slot change, the others stay.
    std::string path = td.profileDir() + "/pink.pro";
    std::ofstream(path) << "Color 3 CLR_PINK\n";
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1522), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    dlg = TravexDesktop::WaitForFrame("Open Profile");
    ASSERT_NE(dlg, 0u);
    WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), path.c_str());
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
    for (long r = 1; r <= 3; r++)
        rows[(size_t)r].second = CLR_PINK;
    EXPECT_TRUE(WaitRowColours(rows, colours));
    EXPECT_EQ(Items().size(), items.size());
    Shot("travex_slot_recoloured.png");
}

}  // namespace
