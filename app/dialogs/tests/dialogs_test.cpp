// The dialogs on private headless desktops: the dialog host opens each from the templates of
// the module TRAVEX on a real profile, the tests drive it with injected clicks, keys and list
// box messages and read back its controls, the alarms, the requests posted to the owner and
// the profile the host reports after the dialog ended.
#include "dialog_ids.h"
#include "automation/automation.h"
#include "pm/testing/desktop.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pm::automation::ListBoxItem;
using pm::testing::Desktop;
using Lines = std::vector<std::string>;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk.ok()) << desk.error();
        desk.Join();
        char dir[] = "/tmp/travex-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
    }
    void TearDown() override
    {
        for (const std::string &f : files_)
            unlink(f.c_str());
        rmdir(dir_.c_str());
    }

    // Starts a dialog host that runs `steps`, reporting to a file of its own.
    pid_t Host(const std::vector<std::string> &steps, std::string &report)
    {
        report = dir_ + "/report" + std::to_string(files_.size());
        files_.push_back(report);
        std::vector<std::string> argv = {"dialog_host", report};
        argv.insert(argv.end(), steps.begin(), steps.end());
        return desk.Start(argv);
    }
    static Lines ReadLines(const std::string &path)
    {
        Lines lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The report of step n once it is complete: from its "open" line to its "end" line.
    static Lines Step(const std::string &report, int n)
    {
        Lines section;
        Desktop::WaitUntil(
            [&] {
                Lines all = ReadLines(report);
                return std::find(all.begin(), all.end(), "end " + std::to_string(n)) != all.end();
            },
            10000);
        bool in = false;
        for (const std::string &line : ReadLines(report)) {
            if (line.rfind("open " + std::to_string(n) + " ", 0) == 0)
                in = true;
            if (in)
                section.push_back(line);
            if (line == "end " + std::to_string(n))
                break;
        }
        return section;
    }
    // The one line of a section that starts with `prefix`; "" when there is none.
    static std::string LineOf(const Lines &lines, const std::string &prefix)
    {
        for (const std::string &l : lines)
            if (l.rfind(prefix, 0) == 0)
                return l;
        return "";
    }
    static int CountOf(const Lines &lines, const std::string &prefix)
    {
        return (int)std::count_if(lines.begin(), lines.end(),
                                  [&](const std::string &l) { return l.rfind(prefix, 0) == 0; });
    }

    // The dialog titled `title` of process pid, once it is visible.
    // The dialog titled `title` once it is shown with the focus in it: keys typed then reach it.
    HWND Dialog(const std::string &title) { return desk.WaitForFocusedWindow(title); }
    static std::vector<ListBoxItem> Items(HWND dlg, USHORT id)
    {
        std::vector<ListBoxItem> items;
        std::string error;
        EXPECT_TRUE(pm::automation::QueryListBox(WinWindowFromID(dlg, id), items, error)) << error;
        return items;
    }
    static Lines Texts(HWND dlg, USHORT id)
    {
        Lines texts;
        for (const ListBoxItem &i : Items(dlg, id))
            texts.push_back(i.text);
        return texts;
    }
    static int IndexOf(HWND dlg, USHORT id, const std::string &prefix)
    {
        for (const ListBoxItem &i : Items(dlg, id))
            if (i.text.rfind(prefix, 0) == 0)
                return i.index;
        return -1;
    }
    static void Select(HWND dlg, USHORT id, int index, bool on = true)
    {
        ASSERT_GE(index, 0);
        WinSendMsg(WinWindowFromID(dlg, id), LM_SELECTITEM, MPFROMSHORT(index),
                   MPFROMSHORT(on ? TRUE : FALSE));
    }
    static void SelectNamed(HWND dlg, USHORT id, const std::string &prefix)
    {
        Select(dlg, id, IndexOf(dlg, id, prefix));
    }
    static void DeselectAll(HWND dlg, USHORT id)
    {
        WinSendMsg(WinWindowFromID(dlg, id), LM_SELECTITEM, MPFROMSHORT(LIT_NONE),
                   MPFROMSHORT(FALSE));
    }
    static std::string Text(HWND hwnd)
    {
        char buf[512] = "";
        WinQueryWindowText(hwnd, sizeof buf, buf);
        return buf;
    }
    static std::string ItemText(HWND dlg, USHORT id) { return Text(WinWindowFromID(dlg, id)); }
    // Presses a control of the dialog with an injected click in its middle and waits until
    // the dialog has handled what the click did.
    static void Press(HWND dlg, USHORT id)
    {
        POINTL pt;
        ASSERT_TRUE(pm::automation::WindowClickPoint(WinWindowFromID(dlg, id), pt)) << id;
        ASSERT_TRUE(pm::automation::InjectClick(pt.x, pt.y));
        // The button posts WM_COMMAND as it goes up; input is routed to a thread only once
        // it asks for a message again, so when this move has been taken the command has been
        // handled. (When the command ended the dialog, the move may find no taker.)
        pm::automation::InjectMove(pt.x + 1, pt.y);
    }
    static long Errors() { return pm::automation::AlarmCounts()[2]; }
    // Every dialog lands in the middle of the screen.
    static void ExpectCentred(HWND dlg)
    {
        SWP swp;
        ASSERT_TRUE(WinQueryWindowPos(dlg, &swp));
        LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
        LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        EXPECT_EQ(swp.x, (cx - swp.cx) / 2);
        EXPECT_EQ(swp.y, (cy - swp.cy) / 2);
    }
    // With TRAVEX_DIALOG_USE_SHOTS set, the dialog as it is now goes to DIR/in-use-NAME.png.
    static void Shot(HWND dlg, const std::string &name)
    {
        const char *dir = getenv("TRAVEX_DIALOG_USE_SHOTS");
        if (dir == nullptr || *dir == '\0')
            return;
        std::string error;
        EXPECT_TRUE(
            pm::automation::Screenshot(std::string(dir) + "/in-use-" + name + ".png", dlg, error))
            << error;
    }
    static bool Gone(HWND dlg)
    {
        return Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }, 10000);
    }

    Desktop desk;
    std::string dir_;
    std::vector<std::string> files_;
};

// ---------------------------------------------------------------- message filter

TEST_F(Dialogs, MessageFilterListsEveryDefinitionSortedWithItsMarkers)
{
    std::string report;
    pid_t pid = Host({"msgfilter"}, report);
    HWND dlg = Dialog("Message Filter");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    Lines lines = Texts(dlg, IDL_MESSAGES);
    EXPECT_EQ(lines, (Lines{"WM_BUTTON1DOWN 0x0071 in", "WM_CHAR 0x007A in", "WM_CREATE 0x0001 in",
                            "WM_MOUSEMOVE 0x0070 in", "WM_PAINT 0x0023 in thaw",
                            "WM_TWIN_A 0x1001 in", "WM_TWIN_B 0x1001 in"}));
    // Each line's handle is a definition of the host (not a null record).
    for (const ListBoxItem &i : Items(dlg, IDL_MESSAGES))
        EXPECT_NE(i.handle, 0u) << i.text;
    EXPECT_EQ(
        Texts(dlg, IDL_COLORS),
        (Lines{"(no change)", "SYSCLR_WINDOWTEXT", "SYSCLR_ACTIVETITLE", "SYSCLR_WINDOWSTATICTEXT",
               "CLR_RED", "CLR_PINK", "CLR_DARKGREEN", "CLR_DARKCYAN", "CLR_BLUE"}));
    EXPECT_TRUE(Items(dlg, IDL_COLORS)[0].selected);
    Press(dlg, DID_CANCEL);
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(Dialogs, MessageFilterCommandsActOnEverySelectedLineAndOnlyItsOwnDefinition)
{
    std::string report;
    pid_t pid = Host({"msgfilter"}, report);
    HWND dlg = Dialog("Message Filter");
    ASSERT_NE(dlg, 0u);
    SelectNamed(dlg, IDL_MESSAGES, "WM_CREATE");
    SelectNamed(dlg, IDL_MESSAGES, "WM_PAINT");
    SelectNamed(dlg, IDL_MESSAGES, "WM_TWIN_B");
    Select(dlg, IDL_COLORS, 6);  // CLR_DARKGREEN: slot 5
    long errors = Errors();

    Press(dlg, IDB_EXCLUDE);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] { return IndexOf(dlg, IDL_MESSAGES, "WM_TWIN_B 0x1001 out") >= 0; }, 5000));
    EXPECT_EQ(Texts(dlg, IDL_MESSAGES),
              (Lines{"WM_BUTTON1DOWN 0x0071 in", "WM_CHAR 0x007A in", "WM_CREATE 0x0001 out",
                     "WM_MOUSEMOVE 0x0070 in", "WM_PAINT 0x0023 out thaw", "WM_TWIN_A 0x1001 in",
                     "WM_TWIN_B 0x1001 out"}));
    Shot(dlg, "message-filter");

    Select(dlg, IDL_COLORS, 0);
    Press(dlg, IDB_FREEZETRIGGER);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] { return IndexOf(dlg, IDL_MESSAGES, "WM_PAINT 0x0023 out freeze") >= 0; }, 5000));
    EXPECT_EQ(IndexOf(dlg, IDL_MESSAGES, "WM_CREATE 0x0001 out freeze"), 2);
    EXPECT_EQ(IndexOf(dlg, IDL_MESSAGES, "WM_TWIN_A 0x1001 in"), 5);

    Press(dlg, IDB_RESETCOUNT);
    // Deleting the selected twin leaves the other one listed and working.
    DeselectAll(dlg, IDL_MESSAGES);
    SelectNamed(dlg, IDL_MESSAGES, "WM_TWIN_A");
    Press(dlg, IDB_DELETEMESSAGE);
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return IndexOf(dlg, IDL_MESSAGES, "WM_TWIN_A") < 0; }, 5000));
    SelectNamed(dlg, IDL_MESSAGES, "WM_TWIN_B");
    Press(dlg, IDB_INCLUDE);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] { return IndexOf(dlg, IDL_MESSAGES, "WM_TWIN_B 0x1001 in freeze") >= 0; }, 5000));
    EXPECT_EQ(Errors(), errors) << "every command had selected lines";
    Press(dlg, DID_CANCEL);

    Lines r = Step(report, 1);
    EXPECT_EQ(LineOf(r, "def WM_CREATE "),
              "def WM_CREATE 0x0001 inc=0 thaw=0 freeze=1 color=5 count=0 total=13 mp1=0 mp2=0 "
              "group=65535");
    EXPECT_EQ(LineOf(r, "def WM_PAINT "),
              "def WM_PAINT 0x0023 inc=0 thaw=0 freeze=1 color=5 count=0 total=15 mp1=0 mp2=0 "
              "group=65535");
    EXPECT_EQ(LineOf(r, "def WM_TWIN_B "),
              "def WM_TWIN_B 0x1001 inc=1 thaw=0 freeze=1 color=5 count=0 total=14 mp1=0 mp2=0 "
              "group=65535");
    EXPECT_EQ(LineOf(r, "def WM_TWIN_A "), "");
    EXPECT_EQ(LineOf(r, "def WM_MOUSEMOVE "),
              "def WM_MOUSEMOVE 0x0070 inc=1 thaw=0 freeze=0 color=1 count=7 total=17 mp1=0 mp2=0 "
              "group=0");
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(Dialogs, MessageFilterWithoutSelectionSoundsTheErrorAlarmAndUnknownCommandsAreSilent)
{
    std::string report;
    pid_t pid = Host({"msgfilter"}, report);
    HWND dlg = Dialog("Message Filter");
    ASSERT_NE(dlg, 0u);
    const Lines before = Texts(dlg, IDL_MESSAGES);
    long errors = Errors();
    for (USHORT id : {IDB_INCLUDE, IDB_EXCLUDE, IDB_FREEZETRIGGER, IDB_THAWTRIGGER, IDB_NOTRIGGER,
                      IDB_RESETCOUNT, IDB_DELETEMESSAGE}) {
        Press(dlg, id);
        EXPECT_TRUE(Desktop::WaitUntil([&] { return Errors() == errors + 1; }, 5000)) << id;
        errors = Errors();
    }
    EXPECT_EQ(Texts(dlg, IDL_MESSAGES), before);
    // A command of no button, with lines selected: nothing changes, nothing sounds.
    SelectNamed(dlg, IDL_MESSAGES, "WM_CREATE");
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(2199), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(Texts(dlg, IDL_MESSAGES), before);
    WinPostMsg(dlg, WM_CLOSE, 0, 0);
    Lines r = Step(report, 1);
    EXPECT_EQ(LineOf(r, "result "), "result 0");
    EXPECT_EQ(CountOf(r, "def "), 7);
    EXPECT_EQ(CountOf(r, "def WM_CREATE 0x0001 inc=1 thaw=0 freeze=0 color=0 count=3 "), 1);
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(Dialogs, MessageFilterDeletesEverySelectedLineWithoutSkippingOne)
{
    std::string report;
    pid_t pid = Host({"msgfilter"}, report);
    HWND dlg = Dialog("Message Filter");
    ASSERT_NE(dlg, 0u);
    for (int i = 0; i < 7; ++i)
        Select(dlg, IDL_MESSAGES, i);
    Press(dlg, IDB_DELETEMESSAGE);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Items(dlg, IDL_MESSAGES).empty(); }, 5000));
    long errors = Errors();
    Press(dlg, IDB_INCLUDE);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Errors() == errors + 1; }, 5000));
    Press(dlg, DID_CANCEL);
    Lines r = Step(report, 1);
    EXPECT_EQ(CountOf(r, "def "), 0);
    EXPECT_EQ(CountOf(r, "group "), 2);
    // What is left allocated is the two groups: a node and a name each.
    EXPECT_EQ(LineOf(r, "memory "), "memory outstanding=4");
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

// ---------------------------------------------------------------- group filter

TEST_F(Dialogs, GroupFilterIncludesExcludesAndDeletesGroupsWithTheirMembers)
{
    std::string report;
    pid_t pid = Host({"groupfilter", "msgfilter"}, report);
    HWND dlg = Dialog("Group Filter");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    EXPECT_EQ(Texts(dlg, IDL_GROUPS), (Lines{"( ) Keys", "(*) Mouse"}));

    long errors = Errors();
    Press(dlg, IDB_INCLUDEGROUP);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Errors() == errors + 1; }, 5000));

    SelectNamed(dlg, IDL_GROUPS, "(*) Mouse");
    Press(dlg, IDB_EXCLUDEGROUP);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            return Texts(dlg, IDL_GROUPS) == Lines{"( ) Keys", "( ) Mouse"};
        },
        5000));
    // Only the selected group's line changed; now include both with slot 7.
    Select(dlg, IDL_GROUPS, 0);
    Select(dlg, IDL_GROUPS, 1);
    Select(dlg, IDL_COLORS, 8);
    Press(dlg, IDB_INCLUDEGROUP);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            return Texts(dlg, IDL_GROUPS) == Lines{"(*) Keys", "(*) Mouse"};
        },
        5000));
    Shot(dlg, "group-filter");
    DeselectAll(dlg, IDL_GROUPS);
    SelectNamed(dlg, IDL_GROUPS, "(*) Mouse");
    Press(dlg, IDB_DELETEGROUP);
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return Texts(dlg, IDL_GROUPS) == Lines{"(*) Keys"}; }, 5000));
    EXPECT_EQ(Errors(), errors + 1);
    Press(dlg, DID_CANCEL);

    Lines r = Step(report, 1);
    EXPECT_EQ(LineOf(r, "group Mouse"), "");
    EXPECT_EQ(LineOf(r, "group Keys"), "group Keys inc=1 color=7");
    EXPECT_EQ(LineOf(r, "def WM_MOUSEMOVE"), "");
    EXPECT_EQ(LineOf(r, "def WM_BUTTON1DOWN"), "");
    EXPECT_EQ(LineOf(r, "def WM_CHAR "),
              "def WM_CHAR 0x007A inc=1 thaw=0 freeze=0 color=7 count=0 total=10 mp1=0 mp2=0 "
              "group=1");
    // Definitions without a group are left as they were.
    EXPECT_EQ(CountOf(r, "def WM_CREATE 0x0001 inc=1 thaw=0 freeze=0 color=0 "), 1);

    // The message filter opened next no longer lists the deleted members.
    HWND filter = Dialog("Message Filter");
    ASSERT_NE(filter, 0u);
    EXPECT_EQ(Texts(filter, IDL_MESSAGES),
              (Lines{"WM_CHAR 0x007A in", "WM_CREATE 0x0001 in", "WM_PAINT 0x0023 in thaw",
                     "WM_TWIN_A 0x1001 in", "WM_TWIN_B 0x1001 in"}));
    Press(filter, DID_CANCEL);
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(Dialogs, GroupFilterExcludingWithoutColourKeepsEveryColourAndDeleteAllEmptiesTheList)
{
    std::string report;
    pid_t pid = Host({"groupfilter"}, report);
    HWND dlg = Dialog("Group Filter");
    ASSERT_NE(dlg, 0u);
    Select(dlg, IDL_GROUPS, 0);
    Select(dlg, IDL_GROUPS, 1);
    Press(dlg, IDB_EXCLUDEGROUP);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            return Texts(dlg, IDL_GROUPS) == Lines{"( ) Keys", "( ) Mouse"};
        },
        5000));
    Select(dlg, IDL_GROUPS, 0);
    Select(dlg, IDL_GROUPS, 1);
    Press(dlg, IDB_DELETEGROUP);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Items(dlg, IDL_GROUPS).empty(); }, 5000));
    Press(dlg, DID_CANCEL);
    Lines r = Step(report, 1);
    EXPECT_EQ(CountOf(r, "group "), 0);
    EXPECT_EQ(LineOf(r, "def WM_MOUSEMOVE"), "");
    EXPECT_EQ(LineOf(r, "def WM_CHAR"), "");
    EXPECT_EQ(CountOf(r, "def "), 4);
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

// ---------------------------------------------------------------- message detail

TEST_F(Dialogs, DetailShowsBothValuesInHexFirstAndRemembersTheChosenFormatsPerDefinition)
{
    std::string report;
    pid_t pid = Host({"detail:0x1001:0x00410042:0xFFFFFFFF", "detail:0x1001:0x41:0x2A",
                      "detail:0x0070:0x2A:0x2A", "detail:0x4242:1:2"},
                     report);
    HWND dlg = Dialog("Message WM_TWIN_A");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    EXPECT_EQ(ItemText(dlg, IDT_MSGNUMBER), "0x1001 (4097)");
    EXPECT_EQ(ItemText(dlg, IDT_COUNTS), "Seen 12 times, 2 since the last reset");
    EXPECT_EQ(ItemText(dlg, IDT_MP1VALUE), "0x00410042");
    EXPECT_EQ(ItemText(dlg, IDT_MP2VALUE), "0xFFFFFFFF");
    for (USHORT list : {IDL_MP1FORMAT, IDL_MP2FORMAT}) {
        std::vector<ListBoxItem> items = Items(dlg, list);
        ASSERT_EQ(items.size(), 22u);
        EXPECT_EQ(items[0].text, "32 bit Hex");
        EXPECT_TRUE(items[0].selected);
        EXPECT_EQ(items[21].text, "HI(CHAR/CHAR) - LO(CHAR/CHAR)");
        for (const ListBoxItem &i : items)
            EXPECT_EQ(i.handle, (ULONG)i.index);
    }
    Select(dlg, IDL_MP1FORMAT, 21);
    Select(dlg, IDL_MP2FORMAT, 8);
    EXPECT_EQ(ItemText(dlg, IDT_MP1VALUE), "0x00410042: ' '/'A' - ' '/'B'");
    EXPECT_EQ(ItemText(dlg, IDT_MP2VALUE), "0xFFFFFFFF: 65535 - 65535");
    Shot(dlg, "message-detail");
    Press(dlg, DID_OK);
    Lines r = Step(report, 1);
    EXPECT_EQ(CountOf(r,
                      "def WM_TWIN_A 0x1001 inc=1 thaw=0 freeze=0 color=3 count=2 total=12 "
                      "mp1=21 mp2=8 "),
              1);
    EXPECT_EQ(CountOf(r,
                      "def WM_TWIN_B 0x1001 inc=1 thaw=0 freeze=0 color=3 count=4 total=14 "
                      "mp1=0 mp2=0 "),
              1);

    // The next line of that number opens with the same formats.
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("Message WM_TWIN_A");
    ASSERT_NE(dlg, 0u);
    EXPECT_TRUE(Items(dlg, IDL_MP1FORMAT)[21].selected);
    EXPECT_TRUE(Items(dlg, IDL_MP2FORMAT)[8].selected);
    EXPECT_EQ(ItemText(dlg, IDT_MP1VALUE), "0x00000041: ' '/' ' - ' '/'A'");
    EXPECT_EQ(ItemText(dlg, IDT_MP2VALUE), "0x0000002A: 0 - 42");
    Select(dlg, IDL_MP2FORMAT, 1);
    EXPECT_EQ(ItemText(dlg, IDT_MP2VALUE), "2A");
    WinPostMsg(dlg, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Gone(dlg));

    // Another number keeps its own choice.
    dlg = Dialog("Message WM_MOUSEMOVE");
    ASSERT_NE(dlg, 0u);
    EXPECT_TRUE(Items(dlg, IDL_MP1FORMAT)[0].selected);
    EXPECT_TRUE(Items(dlg, IDL_MP2FORMAT)[0].selected);
    EXPECT_EQ(ItemText(dlg, IDT_MP1VALUE), "0x0000002A");
    std::string error;
    ASSERT_TRUE(pm::automation::InjectKey("esc", error)) << error;
    r = Step(report, 3);
    EXPECT_EQ(CountOf(r,
                      "def WM_TWIN_A 0x1001 inc=1 thaw=0 freeze=0 color=3 count=2 total=12 "
                      "mp1=21 mp2=1 "),
              1);
    EXPECT_EQ(CountOf(r,
                      "def WM_MOUSEMOVE 0x0070 inc=1 thaw=0 freeze=0 color=1 count=7 "
                      "total=17 mp1=0 mp2=0 "),
              1);
    // A number without a definition opens nothing.
    EXPECT_EQ(LineOf(Step(report, 4), "result "), "result 65535");
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

// ---------------------------------------------------------------- window list

struct WindowLine {
    std::string hmq, hwnd, lineage, cls;
};

// "Hmq: %s Hwnd: %s Linage: %-12.12s Class: ..." split into its parts.
WindowLine ParseWindowLine(const std::string &line)
{
    WindowLine w;
    if (line.size() < 56 || line.compare(0, 5, "Hmq: ") != 0)
        return w;
    w.hmq = line.substr(5, 8);
    w.hwnd = line.substr(20, 8);
    w.lineage = line.substr(37, 12);
    w.cls = line.substr(57);
    return w;
}

std::string Hex8(ULONG v)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%08lX", (unsigned long)v);
    return buf;
}

// "key=value" of a report line.
std::string Field(const std::string &line, const std::string &key)
{
    size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "";
    at += key.size() + 2;
    return line.substr(at, line.find(' ', at) - at);
}

TEST_F(Dialogs, WindowListShowsBothTreesSortedWithoutTheMonitorsOwnWindows)
{
    std::string idleReport, report;
    pid_t idle = Host({"idle"}, idleReport);
    ASSERT_TRUE(
        Desktop::WaitUntil([&] { return !LineOf(ReadLines(idleReport), "idle ").empty(); }, 10000));
    const std::string idleLine = LineOf(ReadLines(idleReport), "idle ");
    const std::string idleFrame = Field(idleLine, "hwnd"), idleQueue = Field(idleLine, "hmq");

    pid_t pid = Host({"windowlist"}, report);
    HWND dlg = Dialog("Window List");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    const std::string ownQueue = Hex8(WinQueryWindowULong(dlg, QWL_HMQ));
    std::vector<ListBoxItem> items = Items(dlg, IDL_WINDOWS);
    ASSERT_FALSE(items.empty());
    Lines texts;
    for (const ListBoxItem &i : items) {
        texts.push_back(i.text);
        EXPECT_NE(i.handle, 0u) << "a line without its record: " << i.text;
    }
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    EXPECT_EQ(ItemText(dlg, IDT_WINDOWCOUNT), std::to_string(items.size()) + " windows listed");
    EXPECT_TRUE(items[0].selected);

    const std::string shellPid = std::to_string(desk.shellPid());
    bool desktop = false, object = false, frame = false, client = false;
    for (const std::string &t : texts) {
        WindowLine w = ParseWindowLine(t);
        ASSERT_FALSE(w.hwnd.empty()) << t;
        EXPECT_NE(w.hmq, ownQueue) << "the monitor's own window is listed: " << t;
        EXPECT_TRUE(w.lineage.rfind("DSK.", 0) == 0 || w.lineage.rfind("OBJ.", 0) == 0) << t;
        if (w.hwnd == "00000001") {
            desktop = true;
            EXPECT_EQ(w.lineage.substr(0, 4 + shellPid.size() + 1), "DSK." + shellPid + ".") << t;
        }
        if (w.hwnd == "00000002") {
            object = true;
            EXPECT_EQ(w.lineage.substr(0, 4), "OBJ.") << t;
        }
        if (w.hwnd == idleFrame) {
            frame = true;
            EXPECT_EQ(w.hmq, idleQueue);
            EXPECT_EQ(w.cls, "WC_FRAME (#1)") << t;
        }
        if (w.hmq == idleQueue && w.cls == "DialogHostClient")
            client = true;
    }
    EXPECT_TRUE(desktop);
    EXPECT_TRUE(object);
    EXPECT_TRUE(frame);
    EXPECT_TRUE(client) << "the private class line of the other host";
    Shot(dlg, "window-list");
    Press(dlg, DID_CANCEL);
    Lines r = Step(report, 1);
    EXPECT_EQ(LineOf(r, "posted target"),
              "posted target record=1 result=0 hwnd=00000000 hmq=00000000 window=0 object=0 "
              "desktop=1 objecttree=1");
    // The window list items are all freed again: only the profile's nodes and names remain.
    EXPECT_EQ(LineOf(r, "memory "), "memory outstanding=18");
    EXPECT_EQ(desk.WaitExit(pid), 0);
    desk.Kill(idle);
    desk.WaitExit(idle);
}

TEST_F(Dialogs, WindowListKeepsTheTreeChoiceAndHandsBackWindowAndQueueTargets)
{
    std::string idleReport, report;
    pid_t idle = Host({"idle"}, idleReport);
    ASSERT_TRUE(
        Desktop::WaitUntil([&] { return !LineOf(ReadLines(idleReport), "idle ").empty(); }, 10000));
    const std::string idleLine = LineOf(ReadLines(idleReport), "idle ");
    const std::string idleFrame = Field(idleLine, "hwnd"), idleQueue = Field(idleLine, "hmq");

    pid_t pid = Host({"windowlist", "windowlist", "windowlist"}, report);
    HWND dlg = Dialog("Window List");
    ASSERT_NE(dlg, 0u);
    HWND again = WinWindowFromID(dlg, IDB_LISTAGAIN);
    Press(dlg, IDC_DESKTOPTREE);
    Press(dlg, IDC_OBJECTTREE);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowEnabled(again); }, 5000))
        << "both boxes clear: nothing to list";
    Press(dlg, IDC_OBJECTTREE);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(again); }, 5000));
    Press(dlg, IDB_LISTAGAIN);
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            Lines t = Texts(dlg, IDL_WINDOWS);
            return !t.empty() && std::all_of(t.begin(), t.end(), [](const std::string &s) {
                return ParseWindowLine(s).lineage.rfind("OBJ.", 0) == 0;
            });
        },
        5000));
    EXPECT_EQ(ItemText(dlg, IDT_WINDOWCOUNT),
              std::to_string(Items(dlg, IDL_WINDOWS).size()) + " windows listed");
    Press(dlg, DID_CANCEL);
    Lines r = Step(report, 1);
    EXPECT_EQ(Field(LineOf(r, "posted target"), "desktop"), "0");
    EXPECT_EQ(Field(LineOf(r, "posted target"), "objecttree"), "1");

    // The next opening starts with only the object windows, then lists both again.
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("Window List");
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, IDC_DESKTOPTREE, BM_QUERYCHECK, 0, 0)), 0);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, IDC_OBJECTTREE, BM_QUERYCHECK, 0, 0)), 1);
    for (const std::string &t : Texts(dlg, IDL_WINDOWS))
        EXPECT_EQ(ParseWindowLine(t).lineage.substr(0, 4), "OBJ.") << t;
    Press(dlg, IDC_DESKTOPTREE);
    Press(dlg, IDB_LISTAGAIN);
    int line = -1;
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            return (line = IndexOf(dlg, IDL_WINDOWS,
                                   "Hmq: " + idleQueue + " Hwnd: " + idleFrame)) >= 0;
        },
        5000));
    Select(dlg, IDL_WINDOWS, line);
    Press(dlg, IDB_TRACEWINDOW);
    r = Step(report, 2);
    EXPECT_EQ(LineOf(r, "posted target"), "posted target record=1 result=1 hwnd=" + idleFrame +
                                              " hmq=" + idleQueue +
                                              " window=1 object=0 desktop=1 objecttree=1");

    // A line of the object tree handed back as a queue target.
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("Window List");
    ASSERT_NE(dlg, 0u);
    int obj = IndexOf(dlg, IDL_WINDOWS, "Hmq: ");
    std::string objLine;
    for (const ListBoxItem &i : Items(dlg, IDL_WINDOWS))
        if (ParseWindowLine(i.text).lineage.rfind("OBJ.", 0) == 0) {
            obj = i.index;
            objLine = i.text;
            break;
        }
    ASSERT_FALSE(objLine.empty());
    Select(dlg, IDL_WINDOWS, obj);
    Press(dlg, IDB_TRACEQUEUE);
    r = Step(report, 3);
    WindowLine w = ParseWindowLine(objLine);
    EXPECT_EQ(LineOf(r, "posted target"), "posted target record=1 result=1 hwnd=" + w.hwnd +
                                              " hmq=" + w.hmq +
                                              " window=0 object=1 desktop=1 objecttree=1");
    EXPECT_EQ(LineOf(r, "memory "), "memory outstanding=18");
    EXPECT_EQ(desk.WaitExit(pid), 0);
    desk.Kill(idle);
    desk.WaitExit(idle);
}

// ---------------------------------------------------------------- note and About

TEST_F(Dialogs, NoteTakesEightyCharactersKeepsSeventyNineAndRefusesAnEmptyNote)
{
    std::string report;
    pid_t pid = Host({"note", "note", "note"}, report);
    HWND dlg = Dialog("Note");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    HWND entry = WinWindowFromID(dlg, IDE_NOTE);
    const std::string typed = std::string(40, 'a') + std::string(40, 'b');
    ASSERT_TRUE(pm::automation::InjectText(typed + "c"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Text(entry) == typed; }, 5000)) << Text(entry);
    Shot(dlg, "note");
    Press(dlg, DID_OK);
    Lines r = Step(report, 1);
    EXPECT_EQ(LineOf(r, "posted note"),
              "posted note record=1 result=1 text=[" + typed.substr(0, 79) + "]");

    // The accepted note is offered again; an empty one is refused and OK works again.
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("Note");
    ASSERT_NE(dlg, 0u);
    entry = WinWindowFromID(dlg, IDE_NOTE);
    EXPECT_EQ(Text(entry), typed.substr(0, 79));
    WinSetWindowText(entry, "");
    long errors = Errors();
    Press(dlg, DID_OK);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Errors() == errors + 1; }, 5000));
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(dlg, DID_OK)));
    EXPECT_EQ(CountOf(ReadLines(report), "posted note"), 1) << "nothing posted for the refusal";
    Press(dlg, DID_CANCEL);
    r = Step(report, 2);
    EXPECT_EQ(LineOf(r, "posted note"), "posted note record=1 result=0 text=[]");

    // After the refusal the text to offer is the empty one; cancelling keeps it.
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("Note");
    ASSERT_NE(dlg, 0u);
    entry = WinWindowFromID(dlg, IDE_NOTE);
    EXPECT_EQ(Text(entry), "");
    ASSERT_TRUE(pm::automation::InjectText("later"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Text(entry) == "later"; }, 5000));
    std::string error;
    ASSERT_TRUE(pm::automation::InjectKey("esc", error)) << error;
    r = Step(report, 3);
    EXPECT_EQ(LineOf(r, "posted note"), "posted note record=1 result=0 text=[]");
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

TEST_F(Dialogs, AboutShowsIconOneOfTheModuleAndClosesWithOk)
{
    std::string report;
    pid_t pid = Host({"about", "about"}, report);
    HWND dlg = Dialog("About TRAVEX");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    HWND icon = WinWindowFromID(dlg, IDT_ABOUTICON);
    EXPECT_EQ(WinQueryWindowULong(icon, QWL_STYLE) & 0x000F, SS_ICON);
    EXPECT_NE(LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, 0, 0)), 0);
    Shot(dlg, "about");
    Press(dlg, DID_OK);
    EXPECT_EQ(LineOf(Step(report, 1), "result "), "result 1");
    ASSERT_TRUE(Gone(dlg));
    dlg = Dialog("About TRAVEX");
    ASSERT_NE(dlg, 0u);
    WinPostMsg(dlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(LineOf(Step(report, 2), "result "), "result 0");
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

}  // namespace
