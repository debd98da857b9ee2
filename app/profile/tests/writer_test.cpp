// Tests of the profile writer: the whole text of a small profile, its edge cases, and
// round trips of written texts through the reader.
#include "list/liststate.h"
#include "profile_testing.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// Everything the reader rebuilds: groups in order, definitions in walk order with their
// colours, include flags and triggers, and the colour slots.
std::string Contents(MessageProfile *pProfile)
{
    std::string text;
    char sz[600];
    for (MessageGroup *g = ProfileFirstGroup(pProfile); g; g = ProfileNextGroup(pProfile)) {
        snprintf(sz, sizeof(sz), "[%u %s c%u %c]\n", g->usId, g->pszName, g->bColor,
                 g->fIncluded ? '+' : '-');
        text += sz;
    }
    for (MessageDef *d = ProfileFirstMessage(pProfile); d; d = ProfileNextMessage(pProfile)) {
        snprintf(sz, sizeof(sz), "%s=0x%04lX g%u c%u %c%s%s\n", d->pszName, (unsigned long)d->ulMsg,
                 d->usGroupId, d->bColor, d->fIncluded ? '+' : '-', d->fThawTrigger ? "T" : "",
                 d->fFreezeTrigger ? "F" : "");
        text += sz;
    }
    for (int k = 0; k < COLOR_SLOTS; k++)
        text += "slot" + std::to_string(k + 1) + "=" +
                ColorNameTable[pProfile->aColorSlots[k].usColorIndex].pszName + "\n";
    return text;
}

class ProfileWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadProfileTestStrings()) << "the strings of the module TRAVEX";
        ProfileReset(&profile);
        ProfileReset(&readBack);
        snprintf(appSettings.szFont, sizeof(appSettings.szFont), "%s", "10.System Monospaced");
        listState.fFrozen = FALSE;
        pfnTvxQueryTargetIsWindow = NULL;
        ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    }
    void TearDown() override
    {
        pfnTvxQueryTargetIsWindow = NULL;
        ProfileClear(&profile);
        ProfileClear(&readBack);
        EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding);
    }
    std::string Write(const std::string &name = "written.pro")
    {
        std::string path = TestFilePath(name);
        EXPECT_TRUE(WriteProfile(NULLHANDLE, &profile, path.c_str()));
        return ReadTestFile(path);
    }
    // Writes the profile and reads the file into the empty second profile.
    void RoundTrip()
    {
        std::string path = TestFilePath("roundtrip.pro");
        ASSERT_TRUE(WriteProfile(NULLHANDLE, &profile, path.c_str()));
        ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &readBack, path.c_str()));
    }
    void SetTriggers(const char *pszName, BOOL fThaw, BOOL fFreeze)
    {
        MessageDef *pDef = ProfileFindMessageByName(&profile, pszName);
        ASSERT_NE(pDef, nullptr) << pszName;
        pDef->fThawTrigger = fThaw;
        pDef->fFreezeTrigger = fFreeze;
    }
    MessageProfile profile;
    MessageProfile readBack;
    ULONG ulOutstanding = 0;
};

const char *const pszSmallProfileText =
    "/* TRAVEX profile, written by version 1.10 */\n"
    "\n/* Frame position and size */\n\n"
    "FrameX 0\nFrameY 0\nFrameWidth 0\nFrameHeight 0\n"
    "\n/* Settings */\n\n"
    "Target Queue\nList Thaw\nFont \"10.System Monospaced\"\n"
    "\n/* Color Definitions */\n\n"
    "Color   1 \"SYSCLR_WINDOWTEXT\"\n"
    "Color   2 \"CLR_YELLOW\"\n"
    "Color   3 \"SYSCLR_WINDOWSTATICTEXT\"\n"
    "Color   4 \"CLR_RED\"\n"
    "Color   5 \"CLR_PINK\"\n"
    "Color   6 \"CLR_DARKGREEN\"\n"
    "Color   7 \"CLR_DARKCYAN\"\n"
    "Color   8 \"CLR_BLUE\"\n"
    "\n/* Groups and message definitions */\n\n"
    "\nGroup \"G\" 2\n\n"
    " Define \"A\" 0x0001\n"
    " Define \"B\" 0x0002 4\n"
    "\nGroup \"H\" 1\n\n"
    " Define \"C\" 0x0003\n"
    " Define \"D\" 0x0104\n"
    "\n/* Standard message status */\n\n"
    "Include \"G\"\n"
    "Exclude \"H\"\n"
    "\n"
    "Exclude \"B\"\n"
    "Include \"L\"\n"
    "Exclude \"O\"\n"
    "Include \"D\"\n"
    "\n/* Triggers */\n"
    "\n"
    "Trigger \"L\" Thaw \n"
    "Trigger \"D\" Freeze\n\n"
    "\n/* End of profile */\n";

// Groups G (slot 1) and H (slot 0, excluded), members with their group's colour and
// with their own, a member included inside the excluded group, a definition without
// group and one whose group does not exist, both kinds of triggers, and slot 2 yellow.
void BuildSmallProfile(MessageProfile *pProfile)
{
    USHORT usG = AddTestGroup(pProfile, "G", 1);
    USHORT usH = AddTestGroup(pProfile, "H", 0);
    AddTestMessage(pProfile, "A", 0x0001, usG, 1);
    AddTestMessage(pProfile, "B", 0x0002, usG, 3);
    AddTestMessage(pProfile, "C", 0x0003, usH, 0);
    AddTestMessage(pProfile, "D", 0x0104, usH, 0);  // bucket 9: walked after L and O
    AddTestMessage(pProfile, "L", 0x0005);
    AddTestMessage(pProfile, "O", 0x0006, 9);
    ProfileFindMessageByName(pProfile, "B")->fIncluded = FALSE;
    ProfileSetGroupState(pProfile, ProfileFindGroup(pProfile, usH), FALSE, COLOR_NOCHANGE);
    ProfileFindMessageByName(pProfile, "D")->fIncluded = TRUE;
    ProfileFindMessageByName(pProfile, "O")->fIncluded = FALSE;
    ProfileFindMessageByName(pProfile, "L")->fThawTrigger = TRUE;
    ProfileFindMessageByName(pProfile, "D")->fFreezeTrigger = TRUE;
    pProfile->aColorSlots[1].usColorIndex = (USHORT)ColorIndexFromName("CLR_YELLOW");
}

TEST_F(ProfileWriter, WritesEverySectionWithItsFormats)
{
    BuildSmallProfile(&profile);
    EXPECT_EQ(Write(), pszSmallProfileText);
    for (MessageDef *d = ProfileFirstMessage(&profile); d; d = ProfileNextMessage(&profile))
        EXPECT_FALSE(d->fCovered) << d->pszName;
}

TEST_F(ProfileWriter, SmallProfileReadsBackWithoutItsUngroupedDefinitions)
{
    BuildSmallProfile(&profile);
    RoundTrip();
    EXPECT_EQ(Contents(&readBack),
              "[0 G c1 +]\n[1 H c0 -]\n"
              "A=0x0001 g0 c1 +\nB=0x0002 g0 c3 -\nC=0x0003 g1 c0 -\nD=0x0104 g1 c0 +F\n"
              "slot1=SYSCLR_WINDOWTEXT\nslot2=CLR_YELLOW\nslot3=SYSCLR_WINDOWSTATICTEXT\n"
              "slot4=CLR_RED\nslot5=CLR_PINK\nslot6=CLR_DARKGREEN\nslot7=CLR_DARKCYAN\n"
              "slot8=CLR_BLUE\n");
}

TEST_F(ProfileWriter, FreezeStateAndFontComeFromTheProgramState)
{
    listState.fFrozen = TRUE;
    snprintf(appSettings.szFont, sizeof(appSettings.szFont), "%s", "8.Courier");
    std::string text = Write();
    EXPECT_NE(text.find("\nList Freeze\nFont \"8.Courier\"\n"), std::string::npos) << text;
    listState.fFrozen = FALSE;
    EXPECT_NE(Write().find("\nList Thaw\n"), std::string::npos);
}

TEST_F(ProfileWriter, ProfileWithoutGroupsWritesOnlyIncludeAndTriggerLines)
{
    AddTestMessage(&profile, "X", 0x10);
    AddTestMessage(&profile, "Y", 0x11);
    SetTriggers("Y", TRUE, FALSE);
    ProfileFindMessageByName(&profile, "X")->fIncluded = FALSE;
    std::string text = Write();
    EXPECT_EQ(text.find("Define \""), std::string::npos);
    EXPECT_EQ(text.find("Group \""), std::string::npos);
    EXPECT_NE(text.find("\n/* Groups and message definitions */\n\n"
                        "\n/* Standard message status */\n\n"
                        "\nExclude \"X\"\nInclude \"Y\"\n"
                        "\n/* Triggers */\n\nTrigger \"Y\" Thaw \n"),
              std::string::npos)
        << text;
    RoundTrip();
    EXPECT_EQ(readBack.usDefCount, 0);
}

TEST_F(ProfileWriter, ExcludedGroupWithExcludedMembersNeedsOneLine)
{
    USHORT usG = AddTestGroup(&profile, "G");
    AddTestMessage(&profile, "A", 1, usG);
    AddTestMessage(&profile, "B", 2, usG);
    ProfileSetGroupState(&profile, ProfileFindGroup(&profile, usG), FALSE, COLOR_NOCHANGE);
    std::string text = Write();
    EXPECT_NE(text.find("\n/* Standard message status */\n\nExclude \"G\"\n\n\n/* Triggers */"),
              std::string::npos)
        << text;
    RoundTrip();
    EXPECT_EQ(Contents(&readBack), Contents(&profile));
}

TEST_F(ProfileWriter, DefinitionWithBothTriggersGetsBothWords)
{
    USHORT usG = AddTestGroup(&profile, "G");
    AddTestMessage(&profile, "A", 1, usG);
    AddTestMessage(&profile, "N", 2, usG);
    SetTriggers("A", TRUE, TRUE);
    std::string text = Write();
    EXPECT_NE(text.find("Trigger \"A\" Thaw Freeze\n\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Trigger \"N\""), std::string::npos);
}

TEST_F(ProfileWriter, NameWithAQuoteIsWrittenUnchangedAndDoesNotReadBack)
{
    USHORT usG = AddTestGroup(&profile, "G");
    AddTestMessage(&profile, "A\"B", 1, usG);
    std::string text = Write();
    EXPECT_NE(text.find(" Define \"A\"B\" 0x0001\n"), std::string::npos) << text;
    RoundTrip();
    EXPECT_EQ(ProfileFindMessageByName(&readBack, "A\"B"), nullptr);
}

TEST_F(ProfileWriter, FileThatCannotBeCreatedGivesFalse)
{
    AddTestMessage(&profile, "A", 1);
    std::string path = TestFilePath("missing-dir/x.pro");
    EXPECT_FALSE(WriteProfile(NULLHANDLE, &profile, path.c_str()));
    EXPECT_TRUE(ReadTestFile(path).empty());
}

TEST_F(ProfileWriter, DefaultProfileSurvivesTheRoundTrip)
{
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, DefaultProfileSourcePath().c_str()));
    ASSERT_EQ(profile.usDefCount, 403);
    RoundTrip();
    EXPECT_EQ(Contents(&readBack), Contents(&profile));
    EXPECT_NE(ProfileFindGroupByName(&readBack, "Static"), nullptr);
    EXPECT_EQ(readBack.usDefCount, 403);
}

TEST_F(ProfileWriter, ChangedDefaultProfileSurvivesTheRoundTrip)
{
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, DefaultProfileSourcePath().c_str()));
    profile.aColorSlots[0].usColorIndex = (USHORT)ColorIndexFromName("CLR_WHITE");
    profile.aColorSlots[7].usColorIndex = (USHORT)ColorIndexFromName("SYSCLR_SHADOW");
    // Members included inside the excluded MouseMovement group, an excluded group with
    // an included member, colours of groups and members, both kinds of triggers.
    ProfileFindMessageByName(&profile, "WM_MOUSEMOVE")->fIncluded = TRUE;
    MessageGroup *pFrame = ProfileFindGroupByName(&profile, "Frame");
    ProfileSetGroupState(&profile, pFrame, FALSE, 4);
    ProfileFindMessageByName(&profile, "WM_FORMATFRAME")->fIncluded = TRUE;
    ProfileFindMessageByName(&profile, "WM_ERROR")->bColor = 7;
    ProfileFindMessageByName(&profile, "WM_PAINT")->bColor = 2;
    SetTriggers("WM_CLOSE", FALSE, TRUE);
    SetTriggers("WM_CREATE", TRUE, FALSE);
    SetTriggers("MM_TABHELP", TRUE, FALSE);
    ProfileFindMessageByName(&profile, "WM_QUERYFOCUSCHAIN")->fIncluded = TRUE;
    RoundTrip();
    EXPECT_EQ(Contents(&readBack), Contents(&profile));
    EXPECT_TRUE(ProfileFindMessageByName(&readBack, "WM_MOUSEMOVE")->fIncluded);
    EXPECT_FALSE(ProfileFindMessageByName(&readBack, "WM_HITTEST")->fIncluded);
    EXPECT_TRUE(ProfileFindMessageByName(&readBack, "WM_CLOSE")->fFreezeTrigger);
}

}  // namespace
