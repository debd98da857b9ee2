// Tests of the profile reader on files: keywords and values, numbers, colours, groups,
// Color lines, quoting, include and exclude, triggers, line lengths and line ends.
#include "profile_testing.h"
#include "shell/memory.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// The profile as one text: groups "[id name cN +/-]", then definitions in walk order
// "name=0xNNNN gID cN +/-" with T or F for a thaw or freeze trigger, then slots that differ
// from the default as "slotN=COLOR".
std::string Describe(MessageProfile *pProfile)
{
    std::string text;
    char sz[600];
    for (MessageGroup *g = ProfileFirstGroup(pProfile); g; g = ProfileNextGroup(pProfile)) {
        snprintf(sz, sizeof(sz), "[%u %s c%u %c] ", g->usId, g->pszName, g->bColor,
                 g->fIncluded ? '+' : '-');
        text += sz;
    }
    for (MessageDef *d = ProfileFirstMessage(pProfile); d; d = ProfileNextMessage(pProfile)) {
        std::string group = d->usGroupId == NO_GROUP ? "-" : std::to_string(d->usGroupId);
        snprintf(sz, sizeof(sz), "%s=0x%04lX g%s c%u %c%s%s ", d->pszName, (unsigned long)d->ulMsg,
                 group.c_str(), d->bColor, d->fIncluded ? '+' : '-', d->fThawTrigger ? "T" : "",
                 d->fFreezeTrigger ? "F" : "");
        text += sz;
    }
    for (int k = 0; k < COLOR_SLOTS; k++) {
        if (pProfile->aColorSlots[k].usColorIndex != k) {
            snprintf(sz, sizeof(sz), "slot%d=%s ", k + 1,
                     ColorNameTable[pProfile->aColorSlots[k].usColorIndex].pszName);
            text += sz;
        }
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

class ProfileReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadProfileTestStrings()) << "the strings of the module TRAVEX";
        ProfileReset(&profile);
        ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    }
    void TearDown() override
    {
        ProfileClear(&profile);
        EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding);
    }
    // Reads text from a file into the profile.
    BOOL Read(const std::string &text, const std::string &name = "read.pro")
    {
        std::string path = TestFilePath(name);
        WriteTestFile(path, text);
        return ReadProfile(NULLHANDLE, NULLHANDLE, &profile, path.c_str());
    }
    MessageProfile profile;
    ULONG ulOutstanding = 0;
};

struct ReadCase {
    const char *pszWhat;
    std::string text;
    const char *pszProfile;
};

std::string Padded(const std::string &text, size_t cch)
{
    return text + std::string(cch - text.size(), ' ');
}

const ReadCase readCases[] = {
    {"keywords ignore case", "define A 5\nDEFINE B 6\ncOlOr 2 CLR_RED\n",
     "A=0x0005 g- c0 + B=0x0006 g- c0 + slot2=CLR_RED"},
    {"values are exact: 'all' is no target", "Define A 5\nExclude All\ninclude all\n",
     "A=0x0005 g- c0 -"},
    {"Include All includes every definition and group",
     "Group G\nDefine A 1\nExclude All\nInclude All\n", "[0 G c0 +] A=0x0001 g0 c0 +"},
    {"hexadecimal number", "Define A 0x1F\n", "A=0x001F g- c0 +"},
    {"octal number", "Define A 010\n", "A=0x0008 g- c0 +"},
    {"number above 0xFFFF keeps its low 16 bits", "Define A 0x12345\n", "A=0x2345 g- c0 +"},
    {"trailing letters make no number", "Define A 12abc\nDefine B 0x1G\n", ""},
    {"sum with separators", "Define WM_X 0x1000 + 5\n", "WM_X=0x1005 g- c0 +"},
    {"sum without separator before +", "Define WM_X 0x1000+5\n", ""},
    {"absent number is 0", "Define A\n", "A=0x0000 g- c0 +"},
    {"colour 0 and 1 give slot 0, 8 gives slot 7, 9 is refused",
     "Define A 1 0\nDefine B 2 1\nDefine C 3 8\nDefine D 4 9\n",
     "A=0x0001 g- c0 + B=0x0002 g- c0 + C=0x0003 g- c7 +"},
    {"definition before any group has no group and slot 0 or its own colour",
     "Define A 1\nDefine B 2 4\n", "A=0x0001 g- c0 + B=0x0002 g- c3 +"},
    {"group colour is the default colour of its definitions", "Group G 3\nDefine A 1\n",
     "[0 G c2 +] A=0x0001 g0 c2 +"},
    {"group with invalid colour adds nothing; definitions need their own colour then",
     "Group G 3\nDefine A 1\nGroup H 12\nDefine B 2\nDefine C 3 5\n",
     "[0 G c2 +] A=0x0001 g0 c2 + C=0x0003 g0 c4 +"},
    {"Color lines: slot 9, lower-case name and missing name are refused",
     "Color 9 CLR_RED\nColor 2 clr_yellow\nColor 3\nColor 2 CLR_YELLOW\n", "slot2=CLR_YELLOW"},
    {"Color line with slot 0 sets slot 1, unknown names are refused",
     "Color 0 CLR_WHITE\nColor 4 CLR_GREEN\n", "slot1=CLR_WHITE"},
    {"quoted group name keeps its blank", "Group \"Static Control\" 1\nDefine SM_X 0x100\n",
     "[0 Static Control c0 +] SM_X=0x0100 g0 c0 +"},
    {"unquoted two-word group name", "Group   Static Control                 1\n",
     "[0 Static c0 +]"},
    {"quoted empty name is a name", "Define \"\" 5\n", "=0x0005 g- c0 +"},
    {"Exclude prefers a definition to a group of that name",
     "Group MouseMovement\nDefine WM_MOUSEMOVE 0x70\nDefine MouseMovement 0x71\n"
     "Exclude MouseMovement\n",
     "[0 MouseMovement c0 +] WM_MOUSEMOVE=0x0070 g0 c0 + MouseMovement=0x0071 g0 c0 -"},
    {"Exclude of a group, then Include of a member",
     "Group G\nDefine A 1\nDefine B 2\nExclude G\nInclude B\n",
     "[0 G c0 -] A=0x0001 g0 c0 - B=0x0002 g0 c0 +"},
    {"definitions after an Exclude start included", "Define A 1\nExclude All\nDefine B 2\n",
     "A=0x0001 g- c0 - B=0x0002 g- c0 +"},
    {"unknown Include target changes nothing", "Define A 1\nExclude Nobody\nExclude\n",
     "A=0x0001 g- c0 +"},
    {"tabs are no separators; leading blanks are skipped", "Define\tA\t5\n   Define B 6\n",
     "B=0x0006 g- c0 +"},
    {"last line without line feed", "Define A 1\nDefine B 2", "A=0x0001 g- c0 + B=0x0002 g- c0 +"},
    {"CR LF line ends", "Group G 2\r\nDefine A 0x10\r\nColor 2 CLR_YELLOW\r\nDefine B 3 4\r",
     "[0 G c1 +] B=0x0003 g0 c3 + A=0x0010 g0 c1 + slot2=CLR_YELLOW"},
    {"CR inside a line is data", "Define A\r 5\n", "A\r=0x0005 g- c0 +"},
    {"triggers",
     "Define A 1\nDefine B 2\nDefine C 3\nTrigger A Freeze\ntrigger B Thaw\n"
     "Trigger C Stop\nTrigger D Freeze\nTrigger A Thaw\n",
     "A=0x0001 g- c0 +T B=0x0002 g- c0 +T C=0x0003 g- c0 +"},
    {"comment words and other first words are ignored",
     "/* Define A 1 */\nRem Define B 2\nDefines C 3\n\"\" Define D\n", ""},
    {"lines without a name add nothing", "Define\nGroup\nGroup \"\" 2\nDefine \"x\" 1\n",
     "[0  c1 +] x=0x0001 g0 c1 +"},
    {"more than six fields: the rest is ignored", "Define A 1 2 3 4 5 6 7\n", "A=0x0001 g- c1 +"},
    {"a group keyword and rank after an Exclude target name that group, not the definition",
     "Group G\nDefine A 1\nGroup A\nDefine B 2\nExclude A Group 1\n",
     "[0 G c0 +] [1 A c0 -] A=0x0001 g0 c0 + B=0x0002 g1 c0 -"},
    {"a group named All is reached by its rank",
     "Group All\nDefine A 1\nGroup H\nDefine B 2\nExclude All Group 1\n",
     "[0 All c0 -] [1 H c0 +] A=0x0001 g0 c0 - B=0x0002 g1 c0 +"},
    {"definition ranks count by group, then in member order",
     "Group G\nDefine A 0x200\nGroup H\nDefine A 5\nExclude A Define 1\n"
     "Trigger A Freeze Define 2\nTrigger A Thaw Define 3\n",
     "[0 G c0 +] [1 H c0 +] A=0x0005 g1 c0 +F A=0x0200 g0 c0 -"},
    {"a rank beyond the namesakes changes nothing",
     "Group G\nDefine A 1\nExclude A Define 2\nExclude G Group 2\n", "[0 G c0 +] A=0x0001 g0 c0 +"},
    {"without a valid rank the target name is read as before",
     "Group G\nDefine G 1\nDefine H 2\nExclude G Group\nExclude H Group 0x1\n"
     "Include Nobody Group 1\nTrigger G Freeze Define\n",
     "[0 G c0 +] G=0x0001 g0 c0 -F H=0x0002 g0 c0 -"},
    {"a rank after another word is read as before",
     "Group G\nDefine G 1\nExclude G group 1\nTrigger G Thaw Freeze\n",
     "[0 G c0 +] G=0x0001 g0 c0 -T"},
    {"ranks count no definition without group",
     "Define A 1\nGroup G\nDefine A 2\nExclude A Define 1\n",
     "[0 G c0 +] A=0x0001 g- c0 + A=0x0002 g0 c0 -"},
};

TEST_F(ProfileReader, ReadsEachKindOfLineAsItsRulesSay)
{
    for (const ReadCase &c : readCases) {
        SCOPED_TRACE(c.pszWhat);
        ProfileClear(&profile);
        ASSERT_TRUE(Read(c.text));
        EXPECT_EQ(Describe(&profile), c.pszProfile);
    }
}

TEST_F(ProfileReader, ThreeHundredCharacterLineIsTwoLines)
{
    std::string first = Padded("Define " + std::string(200, 'N') + " 5", 255);
    ASSERT_TRUE(Read(first + Padded("Define TAIL 7", 45) + "\n"));
    EXPECT_EQ(Describe(&profile), std::string(200, 'N') + "=0x0005 g- c0 + TAIL=0x0007 g- c0 +");
}

TEST_F(ProfileReader, CrLfAtTheLineLimitEndsTheLine)
{
    // 254 and 255 characters before CR LF: the CR is no part of the number either way.
    std::string name254(254 - 12, 'A'), name255(255 - 12, 'B');
    ASSERT_TRUE(Read("Define " + name254 + " 0x11\r\nDefine " + name255 +
                     " 0x12\r\n"
                     "Define NEXT 0x13\r\n"));
    EXPECT_EQ(Describe(&profile),
              name254 + "=0x0011 g- c0 + " + name255 + "=0x0012 g- c0 + NEXT=0x0013 g- c0 +");
}

TEST_F(ProfileReader, NameOfTheWholeLineFitsTheBuffers)
{
    // A quoted name that runs to the 255th character, followed by more text.
    std::string name(247, 'Q');
    std::string line = "Define \"" + name;
    ASSERT_EQ(line.size(), 255u);
    ASSERT_TRUE(Read(line + "\" 12\nDefine \"" + std::string(600, 'R') + "\n"));
    MessageDef *pDef = ProfileFindMessageByName(&profile, name.c_str());
    ASSERT_NE(pDef, nullptr);
    EXPECT_EQ(pDef->ulMsg, 0u);
    EXPECT_EQ(strlen(pDef->pszName), 247u);
}

TEST_F(ProfileReader, ColorIndexAfterANameListedTwicePicksThatEntry)
{
    ASSERT_TRUE(
        Read("Color 3 \"CLR_DARKCYAN\" 42\nColor 4 CLR_DARKCYAN 7\n"
             "Color 5 CLR_DARKGREEN 44\nColor 6 CLR_DARKGREEN 0x2C\nColor 7 CLR_RED 3\n"
             "Color 8 CLR_BLUE 51\n"));
    const USHORT expected[COLOR_SLOTS] = {0, 1, 42, 6, 44, 5, 3, 7};
    for (int k = 0; k < COLOR_SLOTS; k++)
        EXPECT_EQ(profile.aColorSlots[k].usColorIndex, expected[k]) << "slot " << k + 1;
}

// A line that fills 255 characters and is followed by a line beginning with "+" goes on
// there; every other line stands alone, as the line length rules say.
TEST_F(ProfileReader, ContinuationLinesJoinOnlyAFullLine)
{
    std::string name(600, 'C');
    std::string joined = "Define \"" + name + "\" 0x44";
    std::string cut =
        joined.substr(0, 255) + "\n+" + joined.substr(255, 254) + "\n+" + joined.substr(509) + "\n";
    ASSERT_TRUE(Read(cut + "Define " + std::string(248, 'S') + "\n+ 7\n"));
    MessageDef *pDef = ProfileFindMessageByName(&profile, name.c_str());
    ASSERT_NE(pDef, nullptr);
    EXPECT_EQ(pDef->ulMsg, 0x44u);
    pDef = ProfileFindMessageByName(&profile, std::string(248, 'S').c_str());
    ASSERT_NE(pDef, nullptr);
    EXPECT_EQ(pDef->ulMsg, 7u);
    EXPECT_EQ(profile.usDefCount, 2);

    // A line cut at 255 characters whose rest begins with "+", and a shorter line followed
    // by one that does, are read as two lines.
    ProfileClear(&profile);
    std::string longLine = "Define " + std::string(248, 'X') + "+ 9 Define Y 3";
    ASSERT_TRUE(Read(longLine + "\nDefine Z 1\n+ 2\n"));
    EXPECT_EQ(Describe(&profile), std::string(248, 'X') + "=0x0000 g- c0 + Z=0x0001 g- c0 +");
}

TEST_F(ProfileReader, ReadingTheSameFileTwiceGivesEverythingTwice)
{
    std::string text = "Group G 2\nDefine A 1\nGroup H\nDefine B 2\n";
    ASSERT_TRUE(Read(text));
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(Describe(&profile),
              "[0 G c1 +] [1 H c0 +] [2 G c1 +] [3 H c0 +] "
              "A=0x0001 g0 c1 + A=0x0001 g2 c1 + B=0x0002 g1 c0 + B=0x0002 g3 c0 +");
}

TEST_F(ProfileReader, MergingReadPutsDefinitionsBeforeItsFirstGroupIntoNoGroup)
{
    ASSERT_TRUE(Read("Group G 2\nDefine A 1\n"));
    ASSERT_TRUE(Read("Define B 2\nGroup H\nDefine C 3\n"));
    EXPECT_EQ(Describe(&profile),
              "[0 G c1 +] [1 H c0 +] A=0x0001 g0 c1 + B=0x0002 g- c0 + C=0x0003 g1 c0 +");
}

TEST_F(ProfileReader, FileThatCannotBeOpenedChangesNothing)
{
    ASSERT_TRUE(Read("Define A 1\n"));
    std::string before = Describe(&profile);
    EXPECT_FALSE(
        ReadProfile(NULLHANDLE, NULLHANDLE, &profile, TestFilePath("no-such-file.pro").c_str()));
    EXPECT_EQ(Describe(&profile), before);
}

TEST_F(ProfileReader, ProgramWithoutTheBuiltinProfileGivesFalse)
{
    // This test program carries no resources.
    ASSERT_TRUE(Read("Define A 1\n"));
    EXPECT_FALSE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, NULL));
    EXPECT_EQ(Describe(&profile), "A=0x0001 g- c0 +");
}

TEST_F(ProfileReader, PositionLinesSetTheSettingsWithoutAFrame)
{
    appSettings.swp = SWP{};
    appSettings.swp.hwndInsertBehind = 77;
    ASSERT_TRUE(Read("FrameX 10\nframey -20\nFrameWidth 300px\nFrameHeight\n"));
    EXPECT_EQ(appSettings.swp.x, 10);
    EXPECT_EQ(appSettings.swp.y, -20);
    EXPECT_EQ(appSettings.swp.cx, 300);
    EXPECT_EQ(appSettings.swp.cy, 0);
    EXPECT_EQ(appSettings.swp.hwndInsertBehind, 77u);
}

TEST_F(ProfileReader, CommittedDefaultTextReadFromAFileGivesTheDefaultProfile)
{
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, DefaultProfileSourcePath().c_str()));
    EXPECT_EQ(profile.usDefCount, 403);
    EXPECT_NE(ProfileFindGroupByName(&profile, "Static"), nullptr);
    EXPECT_FALSE(ProfileFindMessage(&profile, 0x0051)->fIncluded);
}

}  // namespace
