// Tests of the font dialog on a private headless desktop, with template 8000 of the module
// TRAVEX and the real font list: the sorted items and their handles, the preselection by
// prefix, and what each way of ending posts to the owner.
#include "list/fontdlg.h"
#include "list/fontlist.h"
#include "shell/memory.h"
#include "shell/shell.h"

#include "dialog_ids.h"

#include "automation/automation.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FontDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        hab = desktop.Join();
        ASSERT_NE(hab, 0u);
        char failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
        hwndOwner = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "owner", 0, 0, 0, 300, 200, NULLHANDLE,
                                    HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwndOwner, 0u);
        pList = EnumFixedFonts(hwndOwner);
        ASSERT_NE(pList, nullptr);
        ASSERT_NE(pList[0][0], '\0');
    }
    void TearDown() override
    {
        CheckedFree(pList);
        if (hmod)
            DosFreeModule(hmod);
    }
    // Opens the dialog (WM_INITDLG runs) with the current font pszCurrent.
    HWND Open(PCSZ pszCurrent)
    {
        params = FontDialogParams{};
        params.hwndOwner = hwndOwner;
        params.ulNotifyMsg = UM_FONTDONE;
        params.ulResult = 7;
        params.pFontList = pList;
        params.pszCurrentFont = pszCurrent;
        params.pszChosen = "untouched";
        HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, hwndOwner, FontDlgProc, hmod, IDD_FONT, &params);
        EXPECT_NE(hwndDlg, 0u);
        hwndList = WinWindowFromID(hwndDlg, IDL_FONTS);
        EXPECT_NE(hwndList, 0u);
        return hwndDlg;
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        SHORT c = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
        for (SHORT i = 0; i < c; i++) {
            char sz[64] = "";
            WinSendMsg(hwndList, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof(sz)), MPFROMP(sz));
            items.push_back(sz);
        }
        return items;
    }
    std::string Selected()
    {
        SHORT i =
            SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
        if (i < 0)
            return "(none)";
        char sz[64] = "";
        WinSendMsg(hwndList, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof(sz)), MPFROMP(sz));
        return sz;
    }
    // The notifications posted to the owner so far: the block address and mp2 of each.
    std::vector<std::pair<PVOID, LONG>> Posted()
    {
        std::vector<std::pair<PVOID, LONG>> posted;
        QMSG qmsg;
        while (WinPeekMsg(hab, &qmsg, hwndOwner, UM_FONTDONE, UM_FONTDONE, PM_REMOVE))
            posted.push_back({PVOIDFROMMP(qmsg.mp1), LONGFROMMP(qmsg.mp2)});
        return posted;
    }
    const FontNameEntry *Entry(const std::string &name)
    {
        for (const FontNameEntry *p = pList; (*p)[0] != '\0'; p++) {
            if (name == *p)
                return p;
        }
        return nullptr;
    }
    pm::testing::Desktop desktop;
    HAB hab = 0;
    HMODULE hmod = NULLHANDLE;
    HWND hwndOwner = NULLHANDLE;
    HWND hwndList = NULLHANDLE;
    FontNameEntry *pList = nullptr;
    FontDialogParams params = {};
};

TEST_F(FontDialog, ListsTheFontsSortedAsTextEachWithItsEntry)
{
    HWND hwndDlg = Open("10.System Monospaced");
    std::vector<std::string> expected;
    for (const FontNameEntry *p = pList; (*p)[0] != '\0'; p++)
        expected.push_back(*p);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> items = Items();
    EXPECT_EQ(items, expected);
    // Sorted as text: a 10-point face comes before its 8-point one.
    auto at = [&](const char *psz) { return std::find(items.begin(), items.end(), psz); };
    EXPECT_LT(at("10.System Monospaced"), at("8.System Monospaced"));
    for (SHORT i = 0; i < (SHORT)items.size(); i++) {
        PVOID pHandle =
            PVOIDFROMMR(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(i), MPVOID));
        EXPECT_EQ(pHandle, (PVOID)Entry(items[(size_t)i])) << items[(size_t)i];
    }
    EXPECT_EQ(Selected(), "10.System Monospaced");

    // With TRAVEX_FONT_DIALOG_SHOT=FILE the dialog as it opens is written to FILE (the
    // picture docs/travex/font_dialog.png).
    const char *pszShot = getenv("TRAVEX_FONT_DIALOG_SHOT");
    if (pszShot != NULL && *pszShot != '\0') {
        WinShowWindow(hwndDlg, TRUE);
        QMSG qmsg;
        for (int round = 0; round < 4; round++) {
            while (WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE))
                WinDispatchMsg(hab, &qmsg);
            usleep(20000);
        }
        std::string error;
        EXPECT_TRUE(pm::automation::Screenshot(pszShot, hwndDlg, error)) << error;
    }
    WinDestroyWindow(hwndDlg);
}

// In a list longer than the box, the preselected item becomes the top item.
TEST_F(FontDialog, PreselectedItemIsTheTopItem)
{
    std::vector<FontNameEntry> many(41);
    for (int i = 0; i < 40; i++)
        snprintf(many[(size_t)i], FONTNAME_SIZE, "%02d.Face", 39 - i);
    memset(many[40], 0, FONTNAME_SIZE);
    FontNameEntry *pReal = pList;
    pList = many.data();
    HWND hwndDlg = Open("12.Fa");
    pList = pReal;
    EXPECT_EQ(Items().size(), 40u);
    EXPECT_EQ(Selected(), "12.Face");
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYTOPINDEX, MPVOID, MPVOID)), 12);
    WinDestroyWindow(hwndDlg);
}

TEST_F(FontDialog, PreselectsTheFirstSortedItemThatBeginsWithTheCurrentFont)
{
    struct Case {
        PCSZ pszCurrent;
        const char *pszSelected;
    };
    const Case cases[] = {
        {"10.System Monospaced", "10.System Monospaced"},
        {"1", "10.Courier"},
        {"12.Sys", "12.System Monospaced"},
        {"10.system monospaced", "(none)"},  // the search heeds case
        {"10.System Monospaced Bold", "(none)"},
        {"", "10.Courier"},
        {NULL, "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszCurrent ? c.pszCurrent : "NULL");
        HWND hwndDlg = Open(c.pszCurrent);
        EXPECT_EQ(Selected(), c.pszSelected);
        WinDestroyWindow(hwndDlg);
    }
}

// Every end stores the result, posts the block with mp2 0 to the owner, and dismisses the
// dialog; only OK with a selected item hands back a font.
TEST_F(FontDialog, EachWayOfEndingPostsTheRequestToTheOwner)
{
    struct Case {
        const char *pszWhat;
        PCSZ pszCurrent;
        ULONG msg;
        USHORT usCommand;
        ULONG ulResult;
        const char *pszChosen;  // NULL: pszChosen NULL; "untouched": left as it was
    };
    const Case cases[] = {
        {"OK with the preselected font", "12.Courier", WM_COMMAND, DID_OK, 1, "12.Courier"},
        {"OK without a selection", "Nothing", WM_COMMAND, DID_OK, 0, NULL},
        {"Cancel", "12.Courier", WM_COMMAND, DID_CANCEL, 0, "untouched"},
        {"closed", "12.Courier", WM_CLOSE, 0, 0, "untouched"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszWhat);
        HWND hwndDlg = Open(c.pszCurrent);
        ASSERT_TRUE(Posted().empty());
        WinSendMsg(hwndDlg, c.msg, MPFROMSHORT(c.usCommand), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
        EXPECT_EQ(params.ulResult, c.ulResult);
        if (c.pszChosen == NULL)
            EXPECT_EQ(params.pszChosen, nullptr);
        else if (strcmp(c.pszChosen, "untouched") == 0)
            EXPECT_STREQ(params.pszChosen, "untouched");
        else
            EXPECT_EQ(params.pszChosen, (PCSZ)Entry(c.pszChosen));
        std::vector<std::pair<PVOID, LONG>> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].first, (PVOID)&params);
        EXPECT_EQ(posted[0].second, 0);
        EXPECT_FALSE(WinIsWindowVisible(hwndDlg));
        WinDestroyWindow(hwndDlg);
    }
}

TEST_F(FontDialog, OtherCommandsLeaveTheDialogOpen)
{
    HWND hwndDlg = Open("10.System Monospaced");
    WinShowWindow(hwndDlg, TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(IDT_FONTS), MPVOID)), 0);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(params.ulResult, 7u);
    EXPECT_TRUE(WinIsWindowVisible(hwndDlg));
    WinDestroyWindow(hwndDlg);
}

}  // namespace
