// WinFileDlg on a private desktop, over a scratch directory of a few files and a subdirectory:
// the start in the directory and mask of szFullFile (a relative mask, an absolute folder with
// a mask, a full name), the lists, navigation into a subdirectory, and a typed and a clicked
// file in open and save-as mode returning DID_OK with the absolute name; Cancel; a missing
// file refused in the open dialog; the files list disabled in save-as without FDS_ENABLEFILELB.
#include <gtest/gtest.h>

#define INCL_WIN
#include <os2.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "pm/testing/desktop.h"

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

// lReturn and szFullFile after the dialog.
using Outcome = std::pair<long, std::string>;

class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        char tmpl[] = "/tmp/fdl_logXXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        log = tmpl;
        char dtmpl[] = "/tmp/fdl_dirXXXXXX";
        ASSERT_NE(mkdtemp(dtmpl), nullptr);
        dir = dtmpl;
        for (const char *f : {"a.log", "b.log", "C.LOG", "c.txt"}) Touch(dir + "/" + f);
        ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
        Touch(dir + "/sub/d.log");
    }
    void TearDown() override {
        std::remove(log.c_str());
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    static void Touch(const std::string &path) { std::ofstream(path) << "x"; }

    void Start(ULONG fl, const std::string &fullFile, const std::string &cwd = "") {
        std::vector<std::string> argv{"pm_filedlg_helper", log, std::to_string(fl), fullFile};
        if (!cwd.empty()) argv.push_back(cwd);
        helper = desk.Start(argv);
        dlg = desk.WaitForWindow("Pick File");
        ASSERT_NE(dlg, 0u);
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            return WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(dlg, DID_FILENAME_ED);
        })) << "the file name field never took the focus";
    }
    std::vector<std::string> Items(USHORT id) const {
        std::vector<au::ListBoxItem> items;
        std::string error;
        EXPECT_TRUE(au::QueryListBox(WinWindowFromID(dlg, id), items, error)) << error;
        std::vector<std::string> out;
        for (const auto &i : items) out.push_back(i.text);
        return out;
    }
    bool WaitItems(USHORT id, const std::vector<std::string> &want) const {
        return Desktop::WaitUntil([&] { return Items(id) == want; }, 5000);
    }
    std::string Text(USHORT id) const {
        char text[CCHMAXPATH] = "";
        WinQueryWindowText(WinWindowFromID(dlg, id), sizeof text, text);
        return text;
    }
    void Key(const std::string &name) {
        std::string error;
        ASSERT_TRUE(au::InjectKey(name, error)) << error;
    }
    // Replaces the file name field's text by typing.
    void TypeName(const std::string &text) {
        Key("home");
        Key("shift+end");
        ASSERT_TRUE(au::InjectText(text));
        ASSERT_TRUE(Desktop::WaitUntil([&] { return Text(DID_FILENAME_ED) == text; }))
            << Text(DID_FILENAME_ED);
    }
    // Clicks item `index` of a list (twice for a double click).
    void ClickItem(USHORT list, int index, bool twice) {
        // A click on a dialog that is not active yet activates it first.
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == dlg; }));
        HWND lb = WinWindowFromID(dlg, list);
        SWP swp;
        ASSERT_TRUE(WinQueryWindowPos(lb, &swp));
        HPS hps = WinGetPS(lb);
        FONTMETRICS fm;
        ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
        WinReleasePS(hps);
        LONG h = fm.lMaxBaselineExt;
        POINTL pt{8, swp.cy - 2 - h * index - h / 2};
        WinMapWindowPoints(lb, HWND_DESKTOP, &pt, 1);
        ASSERT_TRUE(au::InjectClick(pt.x, pt.y, 1, twice));
    }
    void ClickButton(USHORT id) {
        POINTL pt;
        ASSERT_TRUE(au::WindowClickPoint(WinWindowFromID(dlg, id), pt));
        ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
    }
    // Waits for the helper and gives lReturn and szFullFile.
    std::pair<long, std::string> Ended() {
        EXPECT_EQ(desk.WaitExit(helper), 0);
        long ret = -1;
        std::string file = "?";
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("return ", 0) == 0) ret = std::stol(l.substr(7));
            if (l.rfind("file ", 0) == 0) file = l.substr(5);
            if (l == "ran 0") ADD_FAILURE() << "WinFileDlg gave 0";
        }
        return {ret, file};
    }

    Desktop desk;
    HAB hab = 0;
    std::string log, dir;
    pid_t helper = 0;
    HWND dlg = 0;
};

TEST_F(FileDialogTest, StartsInTheCurrentDirectoryWithARelativeMask) {
    Start(FDS_OPEN_DIALOG | FDS_CENTER, "*.LOG", dir);
    EXPECT_TRUE(WaitItems(DID_FILES_LB, {"C.LOG", "a.log", "b.log"})) << Items(DID_FILES_LB).size();
    EXPECT_EQ(Items(DID_DIRECTORY_LB), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(Text(DID_DIRECTORY_TXT), dir + "/*.LOG");
    EXPECT_EQ(Text(DID_FILENAME_ED), "*.LOG");
    TypeName("b.log");
    Key("enter");
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/b.log"));
}

TEST_F(FileDialogTest, OpenTakesADoubleClickedFile) {
    // Masks are matched without regard to case.
    Start(FDS_OPEN_DIALOG, dir + "/*.log");
    ASSERT_TRUE(WaitItems(DID_FILES_LB, {"C.LOG", "a.log", "b.log"}));
    ClickItem(DID_FILES_LB, 2, true);
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/b.log"));
}

TEST_F(FileDialogTest, NavigatesIntoASubdirectoryAndBack) {
    Start(FDS_OPEN_DIALOG, dir + "/*.log");
    ASSERT_TRUE(WaitItems(DID_DIRECTORY_LB, {"..", "sub"}));
    ClickItem(DID_DIRECTORY_LB, 1, true);
    ASSERT_TRUE(WaitItems(DID_FILES_LB, {"d.log"}));
    EXPECT_EQ(Text(DID_DIRECTORY_TXT), dir + "/sub/*.log");
    ClickItem(DID_DIRECTORY_LB, 0, true);
    ASSERT_TRUE(WaitItems(DID_FILES_LB, {"C.LOG", "a.log", "b.log"}));
    // A typed directory is entered too, and a name is then relative to it. The label's
    // mnemonic brings the focus back to the name field.
    Key("alt+n");
    ASSERT_TRUE(Desktop::WaitUntil(
        [&] { return WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(dlg, DID_FILENAME_ED); }));
    TypeName("sub");
    Key("enter");
    ASSERT_TRUE(WaitItems(DID_FILES_LB, {"d.log"}));
    TypeName("d.log");
    Key("enter");
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/sub/d.log"));
}

TEST_F(FileDialogTest, StartsFromAFullNameAndTakesItWithEnter) {
    Start(FDS_OPEN_DIALOG, dir + "/c.txt");
    EXPECT_EQ(Text(DID_FILENAME_ED), "c.txt");
    EXPECT_TRUE(WaitItems(DID_FILES_LB, {"C.LOG", "a.log", "b.log", "c.txt"}));
    Key("enter");
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/c.txt"));
}

TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    Start(FDS_OPEN_DIALOG, dir + "/*.log");
    long before = au::AlarmCounts()[2];
    TypeName("missing.log");
    Key("enter");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return au::AlarmCounts()[2] > before; }));
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    Key("esc");
    EXPECT_EQ(Ended(), Outcome(DID_CANCEL, dir + "/*.log"));
}

TEST_F(FileDialogTest, SaveAsTakesATypedNewNameRelativeToTheShownDirectory) {
    Start(FDS_SAVEAS_DIALOG, dir + "/*.log");
    // Without FDS_ENABLEFILELB the files are shown but cannot be chosen.
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(dlg, DID_FILES_LB)));
    TypeName("sub/new.log");
    Key("enter");
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/sub/new.log"));
}

TEST_F(FileDialogTest, SaveAsTakesAClickedExistingFileWithoutAsking) {
    Start(FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB | FDS_HELPBUTTON, dir + "/*.log");
    EXPECT_NE(WinWindowFromID(dlg, DID_HELP_PB), 0u);
    ASSERT_TRUE(WaitItems(DID_FILES_LB, {"C.LOG", "a.log", "b.log"}));
    ClickItem(DID_FILES_LB, 1, false);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Text(DID_FILENAME_ED) == "a.log"; }));
    ClickButton(DID_OK);
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/a.log"));
}

TEST_F(FileDialogTest, CancelLeavesTheNameAlone) {
    Start(FDS_OPEN_DIALOG, dir + "/*.log");
    ClickButton(DID_CANCEL);
    EXPECT_EQ(Ended(), Outcome(DID_CANCEL, dir + "/*.log"));
}

}  // namespace

// A full name longer than an entry field's usual 32 characters is typed and taken whole.
TEST_F(FileDialogTest, SaveAsTakesATypedNameLongerThanThirtyTwoCharacters) {
    Start(FDS_SAVEAS_DIALOG, dir + "/*.log");
    std::string name = "a-log-file-whose-name-is-longer-than-thirty-two.log";
    TypeName(name);
    Key("enter");
    EXPECT_EQ(Ended(), Outcome(DID_OK, dir + "/" + name));
}
