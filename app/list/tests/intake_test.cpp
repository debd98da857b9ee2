// The intake and the message list in process on a private headless desktop, with the strings
// of the module TRAVEX: a client window of this test owns an owner-drawn list box 1001 as the
// main window does, and traced records go through ListTrace in the order the hook library
// sends them. The order of the intake's steps, the item text's prefix, LineDetails and their
// release, the trim at the limit, clearing, the list's commands, auto-scroll and the item
// height taken from the list's own font.
#include "list/fontlist.h"
#include "list/list.h"
#include "list/listfont.h"
#include "list/liststate.h"
#include "shell/mainwnd.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/strings.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

MessageProfile profile;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case UM_ADDLINE:
        return ListAddLine(WinWindowFromID(hwnd, ID_LIST), mp1, mp2);
    case WM_MEASUREITEM:
        return ListMeasureItem(WinWindowFromID(hwnd, ID_LIST));
    case WM_DRAWITEM:
        return ListDrawItem(&profile, mp2);
    case WM_COMMAND:
        ListCommand(hwnd, SHORT1FROMMP(mp1));
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

struct Def {
    const char *name;
    ULONG msg;
    BOOL included, thaw, freeze;
    BYTE color;
};

class Intake : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        hab = desktop.Join();
        ASSERT_NE(hab, 0u);
        char failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
        ASSERT_TRUE(LoadStringTable(hmod, STRING_COUNT, shellState.apszString));
        ASSERT_TRUE(WinRegisterClass(hab, "IntakeTestClient", ClientProc, 0, 0));
        client = WinCreateWindow(HWND_DESKTOP, "IntakeTestClient", "", WS_VISIBLE, 0, 0, 600, 300,
                                 0, HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(client, 0u);
        list = WinCreateWindow(client, WC_LISTBOX, "classTRAVEXlist", 0x8002000E, 0, 0, 0, 0,
                               client, HWND_TOP, ID_LIST, NULL, NULL);
        ASSERT_NE(list, 0u);
        shellState.hwndClient = client;
        shellState.hwndList = list;
        listState = ListState{0, 400, 20, 0, 0, TRUE, FALSE, FALSE, FALSE, FALSE, NULL};
        ListSize(client, list);
        ProfileReset(&profile);
        const Def defs[] = {
            {"WM_PLAIN", 0x0010, TRUE, FALSE, FALSE, 3},
            {"WM_EXCLUDED", 0x0011, FALSE, FALSE, FALSE, 2},
            {"WM_THAWS", 0x0012, TRUE, TRUE, FALSE, 4},
            {"WM_FREEZES", 0x0013, TRUE, FALSE, TRUE, 5},
            {"UM_DEFINED", 0x1234, TRUE, FALSE, FALSE, 7},
        };
        for (const Def &d : defs) {
            MessageDef def = {};
            def.ulMsg = d.msg;
            def.pszName = (PSZ)CheckedAlloc((ULONG)strlen(d.name) + 1);
            strcpy(def.pszName, d.name);
            def.fIncluded = d.included;
            def.fThawTrigger = d.thaw;
            def.fFreezeTrigger = d.freeze;
            def.bColor = d.color;
            def.usGroupId = NO_GROUP;
            ProfileAddMessage(&profile, &def);
        }
    }
    void TearDown() override
    {
        if (list != 0)
            ClearMessageList(list);
        ProfileClear(&profile);
        if (client != 0)
            WinDestroyWindow(client);
        FreeStringTable(STRING_COUNT, shellState.apszString);
        if (hmod)
            DosFreeModule(hmod);
    }
    // Traces msg as the hook library does: a record that is overwritten after the call.
    void Trace(ULONG msg, ULONG mp1, ULONG mp2, BOOL posted, HWND hwnd = 0x80001234)
    {
        record = TracedMessage{};
        record.hwnd = hwnd;
        record.msg = msg;
        record.mp1 = MPFROMLONG(mp1);
        record.mp2 = MPFROMLONG(mp2);
        record.time = 4711;
        ListTrace(client, &profile, &record, MPFROMSHORT(posted ? 1 : 0));
        memset(&record, 0xEE, sizeof(record));
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        SHORT c = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
        for (SHORT i = 0; i < c; i++) {
            char sz[300] = "";
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof(sz)), MPFROMP(sz));
            items.push_back(sz);
        }
        return items;
    }
    const LineDetail *Detail(SHORT i)
    {
        return (const LineDetail *)PVOIDFROMMR(
            WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(i), MPVOID));
    }
    std::string Line(const char *name, ULONG mp1, ULONG mp2, const char *kind, HWND hwnd)
    {
        char sz[LINE_TEXT_SIZE];
        snprintf(sz, sizeof(sz), ShellString(IDS_LINEFORMAT), name, (unsigned long)mp1,
                 (unsigned long)mp2, kind, (unsigned long)hwnd);
        return sz;
    }
    std::string Status(ULONG id) { return std::string("H00") + ShellString(id); }
    MessageDef *Find(ULONG msg) { return ProfileFindMessage(&profile, msg); }

    pm::testing::Desktop desktop;
    HAB hab = 0;
    HMODULE hmod = 0;
    HWND client = 0, list = 0;
    TracedMessage record{};
};

TEST_F(Intake, DefinedMessageBecomesANamedLineWithItsDetail)
{
    Trace(0x0010, 0x11112222, 0x33334444, FALSE);
    Trace(0x0010, 5, 6, TRUE, 0x80005678);
    std::vector<std::string> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "D01" + Line("WM_PLAIN", 0x11112222, 0x33334444, "send", 0x80001234));
    EXPECT_EQ(items[1], "D01" + Line("WM_PLAIN", 5, 6, "post", 0x80005678));
    // The record was copied before ListTrace returned, origin from mp2's low word.
    const LineDetail *d0 = Detail(0), *d1 = Detail(1);
    ASSERT_NE(d0, nullptr);
    ASSERT_NE(d1, nullptr);
    // The detail is packed: its fields are read by value, never bound to references.
    EXPECT_EQ(USHORT(d0->origin), 0);
    EXPECT_EQ(USHORT(d1->origin), 1);
    EXPECT_EQ(ULONG(d0->tmsg.msg), 0x0010u);
    EXPECT_EQ(LONGFROMMP(d0->tmsg.mp1), 0x11112222u);
    EXPECT_EQ(ULONG(d0->tmsg.time), 4711u);
    EXPECT_EQ(ULONG(d1->tmsg.hwnd), 0x80005678u);
    EXPECT_EQ(Find(0x0010)->ulTotalCount, 2u);
    EXPECT_EQ(Find(0x0010)->ulCount, 2u);
    EXPECT_EQ(listState.ulLineCount, 2u);
}

TEST_F(Intake, ExcludedDefinitionLeavesNoLineAndNoCount)
{
    Trace(0x0011, 1, 2, FALSE);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Find(0x0011)->ulTotalCount, 0u);
    EXPECT_EQ(Find(0x0011)->ulCount, 0u);
    EXPECT_EQ(listState.ulLineCount, 0u);
}

TEST_F(Intake, FrozenListCountsButHoldsBackDefinedMessagesOnly)
{
    listState.fShowUndefinedSystem = TRUE;
    listState.fShowUndefinedUser = TRUE;
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(IDM_FREEZE), 0);
    Trace(0x0010, 1, 2, FALSE);
    Trace(0x0FFF, 3, 4, TRUE);
    Trace(0x1000, 5, 6, FALSE);
    char szSys[64], szUser[64];
    snprintf(szSys, sizeof(szSys), ShellString(IDS_UNDEFSYSTEM), 0x0FFFUL);
    snprintf(szUser, sizeof(szUser), ShellString(IDS_UNDEFUSER), 0x1000UL);
    std::vector<std::string> want = {Status(IDS_FROZEN),
                                     "A00" + Line(szSys, 3, 4, "post", 0x80001234),
                                     "B00" + Line(szUser, 5, 6, "send", 0x80001234)};
    EXPECT_EQ(Items(), want);
    EXPECT_EQ(Find(0x0010)->ulTotalCount, 1u);
    // Lines without definition carry no detail.
    EXPECT_EQ(Detail(1), nullptr);
    EXPECT_EQ(Detail(2), nullptr);
}

TEST_F(Intake, UndefinedMessagesFollowTheirRangeToggle)
{
    struct Case {
        const char *name;
        USHORT toggle;  // 0: none
        ULONG msg;
        bool shown;
    } cases[] = {
        {"lower off", 0, 0x0FFF, false},           {"upper off", 0, 0x1000, false},
        {"1407 shows lower", 1407, 0x0FFF, true},  {"1407 leaves upper", 1407, 0x1000, false},
        {"1406 shows 0x1000", 1406, 0x1000, true}, {"1406 leaves lower", 1406, 0x0001, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessageList(list);
        listState.fShowUndefinedSystem = FALSE;
        listState.fShowUndefinedUser = FALSE;
        if (c.toggle != 0)
            WinSendMsg(client, WM_COMMAND, MPFROMSHORT(c.toggle), 0);
        Trace(c.msg, 0, 0, FALSE);
        EXPECT_EQ(Items().size(), c.shown ? 1u : 0u);
    }
    // The toggles flip and add no line.
    ClearMessageList(list);
    listState.fShowUndefinedUser = FALSE;
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1406), 0);
    EXPECT_TRUE(listState.fShowUndefinedUser);
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1406), 0);
    EXPECT_FALSE(listState.fShowUndefinedUser);
    EXPECT_TRUE(Items().empty());
}

TEST_F(Intake, TriggersFreezeAfterTheLineAndThawBeforeIt)
{
    Trace(0x0012, 0, 0, FALSE);  // a thaw trigger on a running list: no status line
    Trace(0x0013, 1, 0, FALSE);  // freezes after its own line
    Trace(0x0010, 2, 0, FALSE);  // held back
    Trace(0x0013, 3, 0, FALSE);  // frozen: counted, no line, no second 96
    Trace(0x0012, 4, 0, FALSE);  // thaws before its own line
    Trace(0x0010, 5, 0, FALSE);
    std::vector<std::string> want = {
        "E01" + Line("WM_THAWS", 0, 0, "send", 0x80001234),
        "F01" + Line("WM_FREEZES", 1, 0, "send", 0x80001234),
        Status(IDS_TRIGFROZEN),
        Status(IDS_TRIGTHAWED),
        "E01" + Line("WM_THAWS", 4, 0, "send", 0x80001234),
        "D01" + Line("WM_PLAIN", 5, 0, "send", 0x80001234),
    };
    EXPECT_EQ(Items(), want);
    EXPECT_EQ(Find(0x0013)->ulCount, 2u);
    EXPECT_EQ(Find(0x0010)->ulCount, 2u);
    EXPECT_FALSE(listState.fFrozen);
}

TEST_F(Intake, FreezeAndThawCommandsAddTheirLinesWhateverTheState)
{
    for (USHORT cmd : {IDM_FREEZE, IDM_FREEZE, IDM_THAW, IDM_THAW})
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(cmd), 0);
    std::vector<std::string> want = {Status(IDS_FROZEN), Status(IDS_FROZEN), Status(IDS_THAWED),
                                     Status(IDS_THAWED)};
    EXPECT_EQ(Items(), want);
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1314), 0);
    EXPECT_FALSE(listState.fAutoScroll);
}

TEST_F(Intake, TheFourHundredthLineLeavesThreeHundredEightyAndFreesTheOldDetails)
{
    for (ULONG i = 0; i < 399; i++)
        Trace(0x0010, i, 0, FALSE);
    EXPECT_EQ(Items().size(), 399u);
    ULONG frees = memoryCounters.ulFrees;
    Trace(0x0010, 399, 0, FALSE);
    std::vector<std::string> items = Items();
    ASSERT_EQ(items.size(), 380u);
    EXPECT_EQ(listState.ulLineCount, 380u);
    EXPECT_EQ(memoryCounters.ulFrees - frees, 20u);
    EXPECT_EQ(items.front(), "D01" + Line("WM_PLAIN", 20, 0, "send", 0x80001234));
    EXPECT_EQ(items.back(), "D01" + Line("WM_PLAIN", 399, 0, "send", 0x80001234));
    // Status lines count too: 19 more fill the list again, the 20th trims.
    for (int i = 0; i < 19; i++)
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(IDM_THAW), 0);
    EXPECT_EQ(Items().size(), 399u);
    frees = memoryCounters.ulFrees;
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(IDM_THAW), 0);
    EXPECT_EQ(Items().size(), 380u);
    EXPECT_EQ(memoryCounters.ulFrees - frees, 20u);
}

TEST_F(Intake, ClearingFreesEveryDetailAndRestartsTheCount)
{
    for (ULONG i = 0; i < 10; i++)
        Trace(0x0010, i, 0, FALSE);
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(IDM_FREEZE), 0);
    ULONG outstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1311), 0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(listState.ulLineCount, 0u);
    EXPECT_EQ(outstanding - (memoryCounters.ulAllocations - memoryCounters.ulFrees), 10u);
    EXPECT_TRUE(listState.fFrozen);  // clearing leaves the state
    // The next trim is at the 400th line after clearing.
    listState.fFrozen = FALSE;
    for (ULONG i = 0; i < 399; i++)
        Trace(0x0010, i, 0, FALSE);
    EXPECT_EQ(Items().size(), 399u);
}

TEST_F(Intake, NoteIsAddedInItsSlotWhileFrozen)
{
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(IDM_FREEZE), 0);
    WinSendMsg(client, UM_ADDLINE, MPFROMP("a note"), MPFROM2SHORT(NOTE_SLOT, MARK_NONE));
    EXPECT_EQ(Items().back(), "G00a note");
}

TEST_F(Intake, AutoScrollKeepsTheNewestLineInViewInTheListsOwnFont)
{
    // Two fixed fonts of different heights: the list keeps the newest line in view in each.
    FontNameEntry *pFonts = EnumFixedFonts(client);
    ASSERT_NE(pFonts, nullptr);
    std::vector<std::string> fonts;
    std::vector<LONG> heights;
    for (FontNameEntry *p = pFonts; (*p)[0] != '\0'; p++) {
        ApplyListFont(list, *p);
        HPS hps = WinGetPS(list);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof(fm), &fm);
        WinReleasePS(hps);
        bool seen = false;
        for (LONG h : heights)
            seen = seen || h == fm.lMaxBaselineExt;
        if (!seen) {
            fonts.push_back(*p);
            heights.push_back(fm.lMaxBaselineExt);
        }
    }
    CheckedFree(pFonts);
    ASSERT_GE(fonts.size(), 2u) << "no two fixed fonts of different heights";
    // Few lines: line 0 stays the top line.
    ApplyMessageListFont(client, list, fonts[0].c_str());
    for (ULONG i = 0; i < 3; i++)
        Trace(0x0010, i, 0, FALSE);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)), 0);
    for (size_t f = 0; f < fonts.size() && f < 3; f++) {
        SCOPED_TRACE(fonts[f]);
        ApplyMessageListFont(client, list, fonts[f].c_str());
        EXPECT_EQ(listState.lItemHeight, heights[f]);
        EXPECT_EQ(SHORT1FROMMR(ListMeasureItem(list)), heights[f]);
        // The lines that fit above the list's horizontal scroll bar, inside its border.
        RECTL rcl;
        WinQueryWindowRect(list, &rcl);
        LONG area = rcl.yTop - rcl.yBottom - WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) - 2;
        EXPECT_EQ(listState.lVisibleLines, area / heights[f]);
        for (ULONG i = 0; i < 60; i++)
            Trace(0x0010, i, 0, FALSE);
        // The newest line is the last whole line in view: none hides behind the scroll bar.
        LONG top = SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0));
        LONG count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
        EXPECT_EQ(count - top, area / heights[f]) << "top " << top;
        EXPECT_GT(top, 0);
    }
}

TEST_F(Intake, DumpWritesEveryLineCutAtEightyAndLoggedLinesWhole)
{
    char path[] = "/tmp/list16_dumpXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    listState.pLogFile = fopen(path, "w");
    ASSERT_NE(listState.pLogFile, nullptr);
    std::string longText(100, 'x');
    // An empty list: the two delimiters only.
    LogDumpList(list);
    WinSendMsg(client, UM_ADDLINE, MPFROMP(longText.c_str()), MPFROM2SHORT(NOTE_SLOT, MARK_NONE));
    WinSendMsg(client, UM_ADDLINE, MPFROMP("short"), MPFROM2SHORT(NOTE_SLOT, MARK_NONE));
    LogDumpList(list);
    // Logging: lines are written whole as they arrive, and at once.
    listState.fLogging = TRUE;
    WinSendMsg(client, UM_ADDLINE, MPFROMP(longText.c_str()), MPFROM2SHORT(NOTE_SLOT, MARK_NONE));
    std::ifstream in(path);  // read before the file is closed: nothing waits in a buffer
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::vector<std::string> want = {ShellString(IDS_DUMPSTART),
                                     ShellString(IDS_DUMPEND),
                                     ShellString(IDS_DUMPSTART),
                                     std::string(80, 'x'),
                                     "short",
                                     ShellString(IDS_DUMPEND),
                                     longText};
    EXPECT_EQ(lines, want);
    listState.fLogging = FALSE;
    LogClose();
    EXPECT_EQ(listState.pLogFile, nullptr);
    unlink(path);
}

// How many pels of hwnd's window have the value that colour lColor is painted with.
static long PelsOfColour(HWND hwnd, HWND hwndSample, LONG lColor)
{
    HPS hps = WinGetPS(hwndSample);
    RECTL rcl = {0, 0, 4, 4};
    WinFillRect(hps, &rcl, lColor);
    POINTL pt = {1, 1};
    LONG lWant = GpiQueryPel(hps, &pt);
    WinReleasePS(hps);
    hps = WinGetPS(hwnd);
    WinQueryWindowRect(hwnd, &rcl);
    long n = 0;
    for (pt.y = rcl.yBottom; pt.y < rcl.yTop; pt.y++)
        for (pt.x = rcl.xLeft; pt.x < rcl.xRight; pt.x++)
            n += GpiQueryPel(hps, &pt) == lWant ? 1 : 0;
    WinReleasePS(hps);
    return n;
}

TEST_F(Intake, ASlotsNewColourRecoloursTheLinesAlreadyShown)
{
    HWND sample = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 700, 500, 8, 8, 0,
                                  HWND_TOP, 2, NULL, NULL);
    ASSERT_NE(sample, 0u);
    LONG red = -1, blue = -1;
    for (int i = 0; i < COLOR_NAME_COUNT; i++) {
        if (strcmp(ColorNameTable[i].pszName, "CLR_RED") == 0)
            red = i;
        if (strcmp(ColorNameTable[i].pszName, "CLR_BLUE") == 0)
            blue = i;
    }
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    profile.aColorSlots[3].usColorIndex = (USHORT)red;
    Trace(0x0010, 1, 2, FALSE);  // slot 3
    WinInvalidateRect(list, NULL, TRUE);
    WinUpdateWindow(list);
    long redBefore = PelsOfColour(list, sample, CLR_RED);
    EXPECT_GT(redBefore, 20);
    EXPECT_EQ(PelsOfColour(list, sample, CLR_BLUE), 0);
    // A Color line read later: the same line, repainted, in the new colour.
    profile.aColorSlots[3].usColorIndex = (USHORT)blue;
    WinInvalidateRect(list, NULL, TRUE);
    WinUpdateWindow(list);
    EXPECT_GT(PelsOfColour(list, sample, CLR_BLUE), redBefore / 2);
    EXPECT_EQ(PelsOfColour(list, sample, CLR_RED), 0);
    WinDestroyWindow(sample);
}

}  // namespace
