// The message list of the real program on a private headless desktop, for the tests that
// watch pmdemo and msggen with it: TRAVEX above and pmdemo below, both in view, the commands
// sent to TRAVEX's client, the list's lines read back, pointing at pmdemo's client and
// screenshots. A test that wants TRAVEX started with arguments sets travexArgs before
// calling SetUp.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/automation.h"
#define INCL_WINSTDFILE
#define INCL_GPI
#include "travex_testing.h"

namespace travex_list_testing {

namespace au = pm::automation;
using pm::testing::Desktop;
using travex_testing::Hex;
using travex_testing::TravexDesktop;

class TravexList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(td.ok()) << td.error();
        td.UseModules({});  // the real module TRAVEX of bin/
        travex = td.StartTravex(travexArgs);
        frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
        list = WinWindowFromID(client, 1001);
        ASSERT_NE(list, 0u);
        demo = td.desk().Start({"pmdemo"});
        demoFrame = TravexDesktop::WaitForFrame("pmdemo");
        ASSERT_NE(demoFrame, 0u);
        demoClient = WinWindowFromID(demoFrame, FID_CLIENT);
        demoQueue = WinQueryWindowULong(demoClient, QWL_HMQ);
        // TRAVEX above, pmdemo below, both in view.
        WinSetWindowPos(frame, HWND_TOP, 0, 360, 900, 400, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
        WinSetWindowPos(demoFrame, 0, 0, 0, 500, 340, SWP_MOVE | SWP_SIZE);
    }
    void TearDown() override
    {
        if (travex != 0)
            td.desk().Kill(travex, SIGTERM);
        if (demo != 0)
            td.desk().Kill(demo, SIGTERM);
    }
    void Command(USHORT id)
    {
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    std::vector<std::string> Lines()
    {
        std::vector<au::ListBoxItem> items;
        std::string err;
        au::QueryListBox(list, items, err);
        std::vector<std::string> v;
        for (const au::ListBoxItem &i : items)
            v.push_back(i.text.size() >= 3 ? i.text.substr(3) : i.text);
        return v;
    }
    std::vector<std::string> Items()
    {
        std::vector<au::ListBoxItem> items;
        std::string err;
        au::QueryListBox(list, items, err);
        std::vector<std::string> v;
        for (const au::ListBoxItem &i : items)
            v.push_back(i.text);
        return v;
    }
    // Waits for a line holding every one of the parts.
    bool WaitLine(const std::vector<std::string> &parts, int timeoutMs = 8000)
    {
        bool ok = Desktop::WaitUntil(
            [&] {
                for (const std::string &l : Lines()) {
                    bool all = true;
                    for (const std::string &p : parts)
                        all = all && l.find(p) != std::string::npos;
                    if (all)
                        return true;
                }
                return false;
            },
            timeoutMs);
        if (!ok) {
            std::string what;
            for (const std::string &p : parts)
                what += "[" + p + "]";
            ADD_FAILURE() << "no line with " << what;
        }
        return ok;
    }
    bool WaitTitle(const std::string &title)
    {
        return Desktop::WaitUntil([&] { return TravexDesktop::TextOf(frame) == title; }, 5000);
    }
    // Points at pmdemo's client: the window target.
    bool PointAtDemo()
    {
        Command(1101);
        if (!Desktop::WaitUntil([&] { return WinQueryCapture(HWND_DESKTOP) == client; }))
            return false;
        POINTL pt{0, 0};
        au::WindowClickPoint(demoClient, pt);
        au::InjectMove(pt.x, pt.y);
        au::InjectMove(pt.x + 1, pt.y);
        au::InjectButton(pt.x + 1, pt.y, 1, true);
        au::InjectButton(pt.x + 1, pt.y, 1, false);
        return WaitTitle("TRAVEX: window " + Hex(demoClient));
    }
    // Posts a log command, answers the log file dialog with `path`, waits for it to go.
    void ChooseLog(USHORT id, const std::string &path)
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        HWND dlg = TravexDesktop::WaitForFrame("Log File");
        ASSERT_NE(dlg, 0u);
        lastDialogName = TravexDesktop::TextOf(WinWindowFromID(dlg, DID_FILENAME_ED));
        ASSERT_TRUE(WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), path.c_str()));
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
    }
    static std::vector<std::string> FileLines(const std::string &path)
    {
        std::ifstream in(path);
        std::vector<std::string> v;
        for (std::string l; std::getline(in, l);)
            v.push_back(l);
        return v;
    }
    std::string lastDialogName;
    void Shot(const std::string &name)
    {
        std::filesystem::create_directories(SHELL_TEST_SCREENSHOTS);
        std::string err;
        EXPECT_TRUE(au::Screenshot(std::string(SHELL_TEST_SCREENSHOTS) + "/" + name, 0, err))
            << err;
    }

    std::vector<std::string> travexArgs;
    TravexDesktop td;
    pid_t travex = 0, demo = 0;
    HWND frame = 0, client = 0, list = 0, demoFrame = 0, demoClient = 0;
    ULONG demoQueue = 0;
};

}  // namespace travex_list_testing
