// Start-up and shutdown of the program TRAVEX on private headless desktops: the frame with
// its numbered title, menu, list and window-list entry; the silent ends before the frame
// exists; the refusals of another hook library version and of a ninth copy; instance
// numbers given again after a copy ended.
#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/automation.h"
#include "shell/hookimport.h"
#include "shell/strings.h"
#include "travex_testing.h"

namespace au = pm::automation;
namespace fs = std::filesystem;
using travex_testing::ModuleDir;
using travex_testing::TravexDesktop;

namespace {

TEST(TravexStart, ShowsItsFrameWithNumberedTitleMenuListAndWindowListEntry)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    pid_t pid = td.StartTravex();
    HWND frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(frame, 0u);
    // The frame's controls come from the flags 0xC43F and the module's resources.
    HWND menu = WinWindowFromID(frame, FID_MENU);
    ASSERT_NE(menu, 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_TITLEBAR), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_SYSMENU), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_MINMAX), 0u);
    EXPECT_TRUE(WinQueryWindowULong(frame, QWL_STYLE) & FS_SIZEBORDER);
    EXPECT_NE(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, 0, 0)), 0u);
    for (USHORT id : {1100, 1200, 1300, 1400, 1500, 1600})
        EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(menu, MM_ISITEMVALID, MPFROM2SHORT(id, FALSE), 0)))
            << id;
    // The client of class classTRAVEX holds the message list, which fills it.
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    char cls[32] = "";
    WinQueryClassName(client, sizeof(cls), cls);
    EXPECT_STREQ(cls, "classTRAVEX");
    HWND list = WinWindowFromID(client, 1001);
    ASSERT_NE(list, 0u);
    EXPECT_EQ(TravexDesktop::TextOf(list), "classTRAVEXlist");
    EXPECT_TRUE(WinQueryWindowULong(list, QWL_STYLE) & LS_OWNERDRAW);
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil([&] {
        SWP sc, sl;
        WinQueryWindowPos(client, &sc);
        WinQueryWindowPos(list, &sl);
        return sl.x == 0 && sl.y == 0 && sl.cx == sc.cx && sl.cy == sc.cy;
    }));
    // One window-list entry, for the frame, with the base title; and no FCF_TASKLIST entry.
    std::vector<SWENTRY> entries = TravexDesktop::WaitForEntries("TRAVEX - 1");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].swctl.hwnd, frame);
    EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX").empty());
    // With the help file present no box appears at start-up.
    EXPECT_EQ(TravexDesktop::WaitForBox(pid, ".", 300), 0u);
    // Command 1515 closes it through WM_CLOSE; the process ends with 0 and its entry goes.
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1515), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(td.desk().WaitExit(pid), 0);
    EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 1").empty());
}

TEST(TravexStart, WithItsOwnResourceModuleItShowsTheModulesTitleAndMenu)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    td.UseModules({}, true);
    HMODULE hmod = 0;
    ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
    PSZ apsz[100];
    ASSERT_TRUE(LoadStringTable(hmod, 100, apsz));
    char szTitle[64];
    snprintf(szTitle, sizeof(szTitle), apsz[16], apsz[0], 1);
    FreeStringTable(100, apsz);
    DosFreeModule(hmod);
    pid_t pid = td.StartTravex();
    HWND frame = TravexDesktop::WaitForFrame(szTitle);
    ASSERT_NE(frame, 0u) << szTitle;
    std::vector<au::MenuEntry> items;
    std::string err;
    ASSERT_TRUE(au::ReadMenu(WinWindowFromID(frame, FID_MENU), items, err)) << err;
    for (USHORT id : {1101, 1102, 1103, 1104, 1201, 1202, 1311, 1321, 1330, 1370, 1401, 1406, 1511,
                      1515, 1521, 1531, 1610, 1615}) {
        bool found = false;
        for (const au::MenuEntry &e : items)
            found |= e.id == id;
        EXPECT_TRUE(found) << id;
    }
    EXPECT_EQ(TravexDesktop::WaitForEntries(szTitle).size(), 1u);
    td.desk().Kill(pid, SIGTERM);
}

TEST(TravexStart, ABaseTitleLongerThanTheWindowListEntryHoldsIsCutToItsSixtyFourBytes)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    td.UseModules({"long"});
    const std::string full =
        "TRAVEX - a monitor whose base title is much longer than a window-list entry holds - 1";
    ASSERT_GT(full.size(), 64u);
    const std::string cut = full.substr(0, MAXNAMEL + 4 - 1);
    pid_t pid = td.StartTravex();
    HWND frame = TravexDesktop::WaitForFrame(cut);
    ASSERT_NE(frame, 0u);
    std::vector<SWENTRY> entries = TravexDesktop::WaitForEntries(cut);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].swctl.hwnd, frame);
    // Every return to the base title shows the same cut text.
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1102), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(TravexDesktop::TextOf(frame), cut);
    td.desk().Kill(pid, SIGTERM);
}

TEST(TravexStart, UsageTextNamesTheProfileArgumentsWithoutADesktop)
{
    std::string cmd = pm::testing::Desktop::BinPath("TRAVEX") + " --help";
    // No session of this name exists, so joining one would fail.
    cmd = "PM_SESSION=tvx-none-" + std::to_string(getpid()) + " " + cmd + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof(buf), p))
        out += buf;
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(out.find("session"), std::string::npos) << out;
    // The prefixes shown are the program's resource module's strings 70 and 71.
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    td.UseModules({}, true);
    HMODULE hmod = 0;
    ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
    PSZ apsz[100];
    ASSERT_TRUE(LoadStringTable(hmod, 100, apsz));
    for (ULONG id : {70, 71}) {
        std::string arg = std::string(" ") + apsz[id] + "file";
        EXPECT_NE(out.find(arg), std::string::npos) << arg << " in\n" << out;
    }
    FreeStringTable(100, apsz);
    DosFreeModule(hmod);
}

// A directory holding only the hook library: a module path without the resource module.
static std::string HookLibraryOnlyDir(const std::string &where)
{
    fs::create_directories(where);
    fs::path bin = fs::path(pm::testing::Desktop::BinPath("TRAVEXHK")).parent_path();
    fs::copy_file(bin / "TRAVEXHK.so", fs::path(where) / "TRAVEXHK.so",
                  fs::copy_options::overwrite_existing);
    return where;
}

TEST(TravexStart, FailuresBeforeTheFrameEndSilentlyWithZero)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    std::string hookOnly = HookLibraryOnlyDir(td.profileDir() + "/hookonly");
    struct Case {
        const char *name;
        std::string libpath;
        const char *session;  // nullptr: the test's desktop
    } cases[] = {
        {"no resource module", hookOnly, nullptr},
        {"module without string bundle 7", ModuleDir("short") + ":" + hookOnly, nullptr},
        {"no hook library", ModuleDir("full"), nullptr},
        {"no desktop session", ModuleDir("full") + ":" + hookOnly, "tvx-no-such-session"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setenv("PM_LIBPATH", c.libpath.c_str(), 1);
        pid_t pid;
        if (c.session != nullptr) {
            std::string cmd = "PM_SESSION=" + std::string(c.session) + " " +
                              pm::testing::Desktop::BinPath("TRAVEX") + " 2>/dev/null";
            int status = system(cmd.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            continue;
        }
        pid = td.StartTravex();
        EXPECT_EQ(td.desk().WaitExit(pid), 0);
        EXPECT_TRUE(TravexDesktop::VisibleFramesOf(pid).empty());
        EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 1").empty());
    }
}

TEST(TravexStart, HookLibraryOfAnotherVersionShowsBox9AndNeverRegisters)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    td.UseModules({"otherhk", "full"});
    pid_t pid = td.StartTravex();
    HWND box = TravexDesktop::WaitForBox(pid, "version 110 needed, version 109 found");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 9);
    EXPECT_EQ(TravexDesktop::TextOf(box), "TRAVEX");
    // Help is available, so the box has a Help button beside Cancel.
    EXPECT_NE(TravexDesktop::BoxButton(box, "Help"), 0u);
    HWND cancel = TravexDesktop::BoxButton(box, "Cancel");
    ASSERT_NE(cancel, 0u);
    ASSERT_TRUE(TravexDesktop::Click(cancel));
    EXPECT_EQ(td.desk().WaitExit(pid), 0);
    // The frame never showed and no entry was added.
    EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 1").empty());
    // The real library then serves the next copy as the first monitor.
    td.UseModules({"full"});
    pid_t next = td.StartTravex();
    EXPECT_NE(TravexDesktop::WaitForFrame("TRAVEX - 1"), 0u);
    td.desk().Kill(next, SIGTERM);
}

TEST(TravexStart, EndingDeregistersAndReleasesWindowsAndEntryWhetherClosedOrSignalled)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    std::string log = td.profileDir() + "/destroy.log";
    setenv("TVX_DESTROY_LOG", log.c_str(), 1);
    td.UseModules({"hooklog", "full"});
    HMODULE hmodHook = 0;
    ASSERT_EQ(DosLoadModule(NULL, 0, "TVXDESTROYLOG", &hmodHook), (APIRET)NO_ERROR);
    // The test reads the library's table through the program's own import of it.
    ASSERT_TRUE(ImportHookLibrary());
    PFN pfnHook = 0;
    ASSERT_EQ(DosQueryProcAddr(hmodHook, 1, NULL, &pfnHook), (APIRET)NO_ERROR);
    struct Case {
        const char *name;
        bool signal;  // ended by SIGTERM, else by command 1515
    } cases[] = {{"closed by command 1515", false}, {"ended by SIGTERM", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        pid_t pid = td.StartTravex();
        HWND frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
        ASSERT_NE(frame, 0u);
        HWND client = WinWindowFromID(frame, FID_CLIENT);
        HWND list = WinWindowFromID(client, 1001);
        HMQ hmq = WinQueryWindowULong(client, QWL_HMQ);
        // The windows are destroyed with their WM_DESTROY, not merely dropped with the process.
        ASSERT_TRUE(
            WinSetHook(WinQueryAnchorBlock(HWND_DESKTOP), hmq, HK_SENDMSG, pfnHook, hmodHook));
        // All queues monitored: the library keeps window 0 as the target of handle 0.
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1104), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        HWND box = TravexDesktop::WaitForBox(pid, "Monitor all queues\\?");
        ASSERT_NE(box, 0u);
        ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Yes")));
        ASSERT_NE(TravexDesktop::WaitForFrame("All queues"), 0u);
        EXPECT_EQ(HkQueryTargetWindow(0), 0u);
        if (c.signal)
            td.desk().Kill(pid, SIGTERM);
        else
            WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1515), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        EXPECT_EQ(td.desk().WaitExit(pid), c.signal ? -SIGTERM : 0);
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        char sz[32];
        for (HWND h : {frame, client, list}) {
            snprintf(sz, sizeof(sz), "destroy %08lX", (unsigned long)h);
            EXPECT_NE(ss.str().find(sz), std::string::npos) << sz << " in\n" << ss.str();
        }
        EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 1").empty());
        // The exit-list routine deregistered the monitor: its handle names nothing now.
        EXPECT_EQ(HkQueryTargetWindow(0), TVX_NO_TARGET);
    }
    DosFreeModule(hmodHook);
    // The slot was given back: the next copy is number 1 again.
    pid_t next = td.StartTravex();
    EXPECT_NE(TravexDesktop::WaitForFrame("TRAVEX - 1"), 0u);
    td.desk().Kill(next, SIGTERM);
}

TEST(TravexStart, EightCopiesAreNumberedANinthIsRefusedAndANumberIsGivenAgain)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    std::vector<pid_t> pids;
    std::vector<HWND> frames;
    for (int i = 1; i <= 8; i++) {
        pids.push_back(td.StartTravex());
        std::string title = "TRAVEX - " + std::to_string(i);
        HWND frame = TravexDesktop::WaitForFrame(title);
        ASSERT_NE(frame, 0u) << i;
        frames.push_back(frame);
        std::vector<SWENTRY> e = TravexDesktop::WaitForEntries(title);
        ASSERT_EQ(e.size(), 1u) << i;
        EXPECT_EQ(e[0].swctl.hwnd, frame);
    }
    // The ninth shows box 80 with the library's limit and ends without a frame.
    pid_t ninth = td.StartTravex();
    HWND box = TravexDesktop::WaitForBox(ninth, "All 8 monitors are running.");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 80);
    EXPECT_TRUE(TravexDesktop::VisibleFramesOf(ninth).size() == 1u);  // the box alone
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Cancel")));
    EXPECT_EQ(td.desk().WaitExit(ninth), 0);
    EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 9").empty());
    // The running copies are not affected; after copy 2 ends the next copy is number 2.
    for (HWND f : frames)
        EXPECT_TRUE(WinIsWindowVisible(f));
    WinPostMsg(WinWindowFromID(frames[1], FID_CLIENT), WM_CLOSE, 0, 0);
    EXPECT_EQ(td.desk().WaitExit(pids[1]), 0);
    EXPECT_TRUE(TravexDesktop::EntriesTitled("TRAVEX - 2").empty());
    pid_t again = td.StartTravex();
    EXPECT_NE(TravexDesktop::WaitForFrame("TRAVEX - 2"), 0u);
    pids[1] = again;
    for (pid_t p : pids)
        td.desk().Kill(p, SIGTERM);
}

}  // namespace
