// The profile commands of the real program on headless desktops: 1531 and 1532 against the
// built-in profile, 1521 cancelled, a file of Color lines only keeping the message range,
// saving and opening into an emptied profile, and the profiles of the command line (replace
// and merge in order, a lower-case prefix, an empty name, other arguments ignored), which
// leave the remembered profile file as it was. Profiles are compared by what a save writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/automation.h"
#define INCL_WINSTDFILE
#include "travex_testing.h"

namespace au = pm::automation;
using pm::testing::Desktop;
using travex_testing::TravexDesktop;

namespace {

class TravexProfiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(td.ok()) << td.error();
        td.UseModules({});
        dir = td.profileDir();
    }
    void TearDown() override
    {
        if (travex != 0)
            td.desk().Kill(travex, SIGTERM);
    }
    void Start(const std::vector<std::string> &args = {})
    {
        travex = td.StartTravex(args);
        frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
    }
    void Command(USHORT id)
    {
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    // Posts a command that opens the file dialog titled `title`; then OK with `name`, or
    // Cancel when name is empty. The text the name field started with.
    std::string FileDialog(USHORT id, const std::string &title, const std::string &name)
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        HWND dlg = TravexDesktop::WaitForFrame(title);
        EXPECT_NE(dlg, 0u) << title;
        if (dlg == 0)
            return "";
        HWND field = WinWindowFromID(dlg, DID_FILENAME_ED);
        std::string start = TravexDesktop::TextOf(field);
        if (name.empty()) {
            WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
        } else {
            WinSetWindowText(field, name.c_str());
            WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
        }
        EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
        return start;
    }
    // The profile as a save writes it: its colour, group, definition, include and trigger
    // lines (not the frame's position).
    std::string Saved(const std::string &name)
    {
        std::string path = dir + "/" + name;
        std::filesystem::remove(path);
        FileDialog(1523, "Save Profile As", path);
        EXPECT_TRUE(Desktop::WaitUntil([&] { return std::filesystem::exists(path); }));
        usleep(100 * 1000);
        std::ifstream in(path);
        std::string out;
        for (std::string l; std::getline(in, l);) {
            std::string t =
                l.substr(l.find_first_not_of(' ') == std::string::npos ? l.size()
                                                                       : l.find_first_not_of(' '));
            for (const char *k : {"Color", "Group", "Define", "Include", "Exclude", "Trigger"})
                if (t.rfind(k, 0) == 0)
                    out += t + "\n";
        }
        return out;
    }
    // Lines of s that begin with `what`.
    static size_t Count(const std::string &s, const std::string &what)
    {
        size_t n = 0;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);)
            n += l.rfind(what, 0) == 0 ? 1 : 0;
        return n;
    }
    void Write(const std::string &name, const std::string &text)
    {
        std::ofstream(dir + "/" + name) << text;
    }
    // Whether msggen's undefined message 0x5D00 reaches the list, all queues traced.
    bool UpperUndefinedShown()
    {
        HWND list = WinWindowFromID(client, 1001);
        Command(1311);
        pid_t gen = td.desk().Start({"msggen", "--count", "5"});
        EXPECT_EQ(td.desk().WaitExit(gen), 0);
        usleep(200 * 1000);
        std::vector<au::ListBoxItem> items;
        std::string err;
        au::QueryListBox(list, items, err);
        for (const au::ListBoxItem &i : items)
            if (i.text.find("0x5D00") != std::string::npos)
                return true;
        return false;
    }
    void AllQueues()
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1104), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        HWND box = TravexDesktop::WaitForBox(travex, ".*all queues.*");
        ASSERT_NE(box, 0u);
        ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Yes")));
        ASSERT_TRUE(Desktop::WaitUntil(
            [&] { return TravexDesktop::TextOf(frame) == "TRAVEX: all queues"; }));
        Command(1406);
    }

    TravexDesktop td;
    std::string dir;
    pid_t travex = 0;
    HWND frame = 0, client = 0;
};

TEST_F(TravexProfiles, BuiltInReloadRestoresMergeDoublesAndCancelKeeps)
{
    Start();
    std::string builtin = Saved("builtin.pro");
    ASSERT_GT(Count(builtin, "Define"), 100u);
    // Changes, then 1531: the built-in profile again, slots and all.
    Command(1402);
    Write("colors.pro", "Color 1 CLR_RED\nColor 8 CLR_YELLOW\n");
    FileDialog(1522, "Open Profile", dir + "/colors.pro");
    std::string changed = Saved("changed.pro");
    EXPECT_NE(changed, builtin);
    Command(1531);
    EXPECT_EQ(Saved("reloaded.pro"), builtin);
    // 1521 then Cancel changes nothing.
    FileDialog(1521, "Open Profile", "");
    EXPECT_EQ(Saved("cancelled.pro"), builtin);
    // 1532 adds every definition a second time.
    Command(1532);
    EXPECT_EQ(Count(Saved("doubled.pro"), "Define"), 2 * Count(builtin, "Define"));
}

TEST_F(TravexProfiles, SavedProfileOpensIntoAnEmptyProfileAsTheSame)
{
    Start();
    Command(1402);
    Command(1532);
    std::string before = Saved("round.pro");
    // An empty profile first: a replacing open of a file without lines.
    Write("empty.pro", "");
    FileDialog(1521, "Open Profile", dir + "/empty.pro");
    EXPECT_EQ(Count(Saved("emptied.pro"), "Define"), 0u);
    FileDialog(1521, "Open Profile", dir + "/round.pro");
    EXPECT_EQ(Saved("again.pro"), before);
}

TEST_F(TravexProfiles, OnlyColorLinesKeepTheRangeAndTheBuiltInRangeHidesUpperMessages)
{
    Start();
    AllQueues();
    // The built-in profile read before registration left the full range.
    EXPECT_TRUE(UpperUndefinedShown());
    Write("colors.pro", "Color 1 CLR_RED\n");
    FileDialog(1521, "Open Profile", dir + "/colors.pro");
    EXPECT_TRUE(UpperUndefinedShown());
    // A load after registration: 0x0000 to 0x054C.
    Command(1531);
    EXPECT_FALSE(UpperUndefinedShown());
}

TEST_F(TravexProfiles, CommandLineReplacesAndMergesInOrderAndKeepsTheRememberedFile)
{
    Write("One.pro", "Group G1 1\n Define ONE_MSG 0x0101\n");
    Write("two.pro", "Group G2 1\n Define TWO_MSG 0x0202\n");
    // A lower-case prefix matches; the file names keep their case; unknown arguments go.
    Start({"/p:" + dir + "/One.pro", "--whatever", "/M:" + dir + "/two.pro", "/x:nothing"});
    std::string p = Saved("cmdline.pro");
    EXPECT_EQ(Count(p, "Define"), 2u) << p;
    EXPECT_NE(p.find("ONE_MSG"), std::string::npos);
    EXPECT_NE(p.find("TWO_MSG"), std::string::npos);
    td.desk().Kill(travex, SIGTERM);
    td.desk().WaitExit(travex);
    travex = 0;
    // Merge then replace: only the last file. An empty name replaces with nothing.
    Start({"/M:" + dir + "/two.pro", "/P:" + dir + "/One.pro"});
    p = Saved("cmdline2.pro");
    EXPECT_EQ(Count(p, "Define"), 1u) << p;
    EXPECT_NE(p.find("ONE_MSG"), std::string::npos);
    td.desk().Kill(travex, SIGTERM);
    td.desk().WaitExit(travex);
    travex = 0;
    Start({"/P:"});
    std::string path = dir + "/after-empty.pro";
    // The dialog starts from the remembered name, untouched by the command line.
    EXPECT_EQ(FileDialog(1523, "Save Profile As", path), "*.PRO");
    ASSERT_TRUE(Desktop::WaitUntil([&] { return std::filesystem::exists(path); }));
    usleep(100 * 1000);
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(Count(ss.str(), "Define"), 0u);
}

}  // namespace
