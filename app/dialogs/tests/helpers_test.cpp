// The dialogs' helpers in process: the filter lines and their cutting, the colour choice,
// each filter command's effect on a real profile (duplicates of one number included), the
// centring arithmetic, the selection walk after a deletion and the window list line.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "profile/tests/profile_testing.h"
#include "shell/memory.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Texts of the strings the filter dialogs format, as a resource module could hold them.
void LoadDialogStrings()
{
    static CHAR sz6[] = "%s 0x%4.4lX %s%s%s", sz7[] = "( ) %s", sz8[] = "(*) %s",
                sz19[] = "(no change)", sz24[] = "in", sz25[] = "out", sz26[] = " freeze",
                sz27[] = " thaw";
    shellState.apszString[IDS_MESSAGEITEM] = sz6;
    shellState.apszString[IDS_GROUPEXCLUDED] = sz7;
    shellState.apszString[IDS_GROUPINCLUDED] = sz8;
    shellState.apszString[IDS_NOCOLORCHANGE] = sz19;
    shellState.apszString[IDS_INCLUDEDMARK] = sz24;
    shellState.apszString[IDS_EXCLUDEDMARK] = sz25;
    shellState.apszString[IDS_FREEZEMARK] = sz26;
    shellState.apszString[IDS_THAWMARK] = sz27;
}

class DialogHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogStrings();
        ProfileReset(&profile);
    }
    void TearDown() override { ProfileClear(&profile); }
    std::vector<MessageDef *> Defs()
    {
        std::vector<MessageDef *> defs;
        for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile))
            defs.push_back(p);
        return defs;
    }
    static std::string Line(const MessageDef *p)
    {
        CHAR buf[MESSAGE_ITEM_SIZE + 8];
        memset(buf, 'x', sizeof buf);
        FormatMessageItem(p, buf);
        EXPECT_EQ(buf[MESSAGE_ITEM_SIZE], 'x') << "the line ran past its buffer";
        return buf;
    }
    MessageProfile profile;
};

TEST_F(DialogHelpers, MessageLineShowsNameNumberInclusionAndTriggerMarkers)
{
    MessageDef def = {};
    def.pszName = (PSZ) "WM_CREATE";
    def.ulMsg = 0x0001;
    def.fIncluded = TRUE;
    EXPECT_EQ(Line(&def), "WM_CREATE 0x0001 in");
    def.fIncluded = FALSE;
    def.fThawTrigger = TRUE;
    EXPECT_EQ(Line(&def), "WM_CREATE 0x0001 out thaw");
    def.fThawTrigger = FALSE;
    def.fFreezeTrigger = TRUE;
    def.ulMsg = 0xABCD1234;
    EXPECT_EQ(Line(&def), "WM_CREATE 0xABCD1234 out freeze");
}

TEST_F(DialogHelpers, LongNameGivesWayToTheNumberAndMarkersWithinOneHundredTwentyEightBytes)
{
    std::string name(255, 'N');
    MessageDef def = {};
    def.pszName = name.data();
    def.ulMsg = 0x1234;
    def.fIncluded = TRUE;
    def.fFreezeTrigger = TRUE;
    const std::string rest = " 0x1234 in freeze";
    std::string line = Line(&def);
    EXPECT_EQ(line.size(), size_t(MESSAGE_ITEM_SIZE - 1));
    EXPECT_EQ(line, std::string(MESSAGE_ITEM_SIZE - 1 - rest.size(), 'N') + rest);
    // A name that just fits is kept whole.
    name.assign(MESSAGE_ITEM_SIZE - 1 - rest.size(), 'M');
    def.pszName = name.data();
    EXPECT_EQ(Line(&def), name + rest);
}

TEST_F(DialogHelpers, GroupLineFollowsTheIncludeFlagAndCutsLongNames)
{
    MessageGroup group = {};
    group.pszName = (PSZ) "MouseMovement";
    group.fIncluded = TRUE;
    CHAR buf[GROUP_ITEM_SIZE + 4];
    EXPECT_STREQ(FormatGroupItem(&group, buf), "(*) MouseMovement");
    group.fIncluded = FALSE;
    EXPECT_STREQ(FormatGroupItem(&group, buf), "( ) MouseMovement");
    std::string name(255, 'G');
    group.pszName = name.data();
    memset(buf, 'x', sizeof buf);
    FormatGroupItem(&group, buf);
    EXPECT_EQ(std::string(buf), "( ) " + std::string(GROUP_ITEM_SIZE - 1 - 4, 'G'));
    EXPECT_EQ(buf[GROUP_ITEM_SIZE], 'x');
}

TEST_F(DialogHelpers, ColourEntryZeroAndNoneLeaveTheColourEntriesOneToEightNameTheSlots)
{
    EXPECT_EQ(ColorChoiceOfEntry(&profile, LIT_NONE), COLOR_NOCHANGE);
    EXPECT_EQ(ColorChoiceOfEntry(&profile, 0), COLOR_NOCHANGE);
    EXPECT_EQ(ColorChoiceOfEntry(&profile, 9), COLOR_NOCHANGE);
    for (LONG k = 1; k <= COLOR_SLOTS; ++k)
        EXPECT_EQ(ColorChoiceOfEntry(&profile, k), k - 1);
    EXPECT_STREQ(ColorSlotName(&profile, 0), "SYSCLR_WINDOWTEXT");
    EXPECT_STREQ(ColorSlotName(&profile, 3), "CLR_RED");
    profile.aColorSlots[3].usColorIndex = 50;
    EXPECT_STREQ(ColorSlotName(&profile, 3), "CLR_YELLOW");
}

struct CommandCase {
    const char *name;
    ULONG command;
    BYTE color;
    LineChange change;
    BOOL included, thaw, freeze;
    BYTE colorAfter;
    ULONG countAfter;
};

// A definition that starts included, a thaw trigger, colour 2, counts 7 of 9 in total.
const CommandCase kCommands[] = {
    {"include keeps colour", IDB_INCLUDE, COLOR_NOCHANGE, LINE_REBUILD, TRUE, TRUE, FALSE, 2, 7},
    {"include recolours", IDB_INCLUDE, 5, LINE_REBUILD, TRUE, TRUE, FALSE, 5, 7},
    {"exclude keeps colour", IDB_EXCLUDE, COLOR_NOCHANGE, LINE_REBUILD, FALSE, TRUE, FALSE, 2, 7},
    {"exclude recolours", IDB_EXCLUDE, 0, LINE_REBUILD, FALSE, TRUE, FALSE, 0, 7},
    {"freeze trigger replaces thaw", IDB_FREEZETRIGGER, 7, LINE_REBUILD, TRUE, FALSE, TRUE, 7, 7},
    {"thaw trigger", IDB_THAWTRIGGER, COLOR_NOCHANGE, LINE_REBUILD, TRUE, TRUE, FALSE, 2, 7},
    {"no trigger", IDB_NOTRIGGER, 1, LINE_REBUILD, TRUE, FALSE, FALSE, 1, 7},
    {"reset count", IDB_RESETCOUNT, COLOR_NOCHANGE, LINE_KEEP, TRUE, TRUE, FALSE, 2, 0},
    {"reset count recolours", IDB_RESETCOUNT, 4, LINE_KEEP, TRUE, TRUE, FALSE, 4, 0},
    {"unknown command", 2199, 4, LINE_NONE, TRUE, TRUE, FALSE, 2, 7},
    {"cancel is no line command", DID_CANCEL, 4, LINE_NONE, TRUE, TRUE, FALSE, 2, 7},
};

TEST_F(DialogHelpers, EachMessageCommandChangesOnlyWhatItShould)
{
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.name);
        AddTestMessage(&profile, "WM_PAINT", 0x23, NO_GROUP, 2);
        MessageDef *p = ProfileFindMessage(&profile, 0x23);
        ASSERT_NE(p, nullptr);
        p->fThawTrigger = TRUE;
        p->ulCount = 7;
        p->ulTotalCount = 9;
        EXPECT_EQ(ApplyMessageCommand(&profile, p, c.command, c.color), c.change);
        EXPECT_EQ(p->fIncluded, c.included);
        EXPECT_EQ(p->fThawTrigger, c.thaw);
        EXPECT_EQ(p->fFreezeTrigger, c.freeze);
        EXPECT_EQ(p->bColor, c.colorAfter);
        EXPECT_EQ(p->ulCount, c.countAfter);
        EXPECT_EQ(p->ulTotalCount, 9u);
        ProfileClear(&profile);
    }
}

TEST_F(DialogHelpers, CommandsActOnTheLinesOwnDefinitionWhenTwoShareANumber)
{
    AddTestMessage(&profile, "WM_FIRST", 0x1001);
    AddTestMessage(&profile, "WM_SECOND", 0x1001);
    std::vector<MessageDef *> defs = Defs();
    ASSERT_EQ(defs.size(), 2u);
    MessageDef *second = defs[1];
    ASSERT_STREQ(second->pszName, "WM_SECOND");
    EXPECT_EQ(ApplyMessageCommand(&profile, second, IDB_EXCLUDE, 6), LINE_REBUILD);
    EXPECT_TRUE(defs[0]->fIncluded);
    EXPECT_FALSE(second->fIncluded);
    EXPECT_EQ(second->bColor, 6);
    EXPECT_EQ(ApplyMessageCommand(&profile, second, IDB_DELETEMESSAGE, COLOR_NOCHANGE),
              LINE_REMOVE);
    defs = Defs();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_STREQ(defs[0]->pszName, "WM_FIRST");
    EXPECT_EQ(profile.usDefCount, 1);
}

TEST_F(DialogHelpers, GroupCommandsReachEveryMemberAndDeleteTakesThemAlong)
{
    USHORT usMouse = AddTestGroup(&profile, "Mouse", 1);
    USHORT usKeys = AddTestGroup(&profile, "Keys", 2);
    AddTestMessage(&profile, "WM_MOUSEMOVE", 0x70, usMouse, 1);
    AddTestMessage(&profile, "WM_BUTTON1DOWN", 0x71, usMouse, 1);
    AddTestMessage(&profile, "WM_CHAR", 0x7A, usKeys, 2);
    MessageGroup *pMouse = ProfileFindGroup(&profile, usMouse);

    EXPECT_EQ(ApplyGroupCommand(&profile, pMouse, IDB_EXCLUDEGROUP, COLOR_NOCHANGE), LINE_REBUILD);
    EXPECT_FALSE(pMouse->fIncluded);
    EXPECT_FALSE(ProfileFindMessage(&profile, 0x70)->fIncluded);
    EXPECT_FALSE(ProfileFindMessage(&profile, 0x71)->fIncluded);
    EXPECT_TRUE(ProfileFindMessage(&profile, 0x7A)->fIncluded);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x70)->bColor, 1);

    EXPECT_EQ(ApplyGroupCommand(&profile, pMouse, IDB_INCLUDEGROUP, 6), LINE_REBUILD);
    EXPECT_TRUE(pMouse->fIncluded);
    EXPECT_EQ(pMouse->bColor, 6);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x71)->bColor, 6);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x7A)->bColor, 2);

    EXPECT_EQ(ApplyGroupCommand(&profile, pMouse, 3299, 6), LINE_NONE);
    EXPECT_EQ(ApplyGroupCommand(&profile, pMouse, IDB_DELETEGROUP, COLOR_NOCHANGE), LINE_REMOVE);
    EXPECT_EQ(ProfileFindGroup(&profile, usMouse), nullptr);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x70), nullptr);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x71), nullptr);
    ASSERT_NE(ProfileFindMessage(&profile, 0x7A), nullptr);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x7A)->usGroupId, usKeys);
}

TEST(CenterCoordinate, HalvesTheDifferenceTruncatingTowardZeroAndCutsToSixteenBits)
{
    struct Case {
        LONG outer, inner;
        SHORT expect;
    };
    const Case cases[] = {
        {1024, 300, 362},    {1024, 301, 361},     {768, 768, 0},
        {100, 300, -100},    {100, 301, -100},     {100, 303, -101},
        {0, 1, 0},           {0, 3, -1},           {200000, 0, -31072},
        {-200000, 0, 31072}, {131072 + 20, 0, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CenterCoordinate(c.outer, c.inner), c.expect) << c.outer << " " << c.inner;
}

TEST(SelectionAfterDelete, GoesOnFromTheLineBeforeOrFromTheStart)
{
    EXPECT_EQ(SelectionAfterDelete(0), LIT_FIRST);
    EXPECT_EQ(SelectionAfterDelete(1), 0);
    EXPECT_EQ(SelectionAfterDelete(17), 16);
}

TEST(FormatWindowLine, ShowsBothFormsWithALineageOfTwelveColumns)
{
    CHAR buf[WINDOW_LINE_SIZE];
    EXPECT_STREQ(
        FormatWindowLine(buf, sizeof buf, 0x4001000A, 0x80020003, "DSK", 1234, 1, "#1", "WC_FRAME"),
        "Hmq: 4001000A Hwnd: 80020003 Linage: DSK.1234.1   Class: WC_FRAME (#1)");
    EXPECT_STREQ(FormatWindowLine(buf, sizeof buf, 0x4001000A, 0x2, "OBJ", 123456, 12345,
                                  "MyPrivateClass", NULL),
                 "Hmq: 4001000A Hwnd: 00000002 Linage: OBJ.123456.1 Class: MyPrivateClass");
    std::string klass(100, 'K');
    FormatWindowLine(buf, sizeof buf, 1, 2, "DSK", 1, 1, klass.c_str(), NULL);
    EXPECT_EQ(strlen(buf), size_t(WINDOW_LINE_SIZE - 1));
}

}  // namespace
