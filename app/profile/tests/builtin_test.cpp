// Tests of the built-in default profile as the program file carries it (resource type 256,
// id 1, linked into this test program): what reading it into an empty profile gives.
#include "profile_testing.h"
#include "shell/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class BuiltinProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadProfileTestStrings()) << "the strings of the module TRAVEX";
        ProfileReset(&profile);
        ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
        ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, NULL));
    }
    void TearDown() override
    {
        ProfileClear(&profile);
        EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding);
    }
    MessageProfile profile;
    ULONG ulOutstanding = 0;
};

TEST_F(BuiltinProfile, Has403DefinitionsNumbered0To54CWithoutRepeats)
{
    EXPECT_EQ(profile.usDefCount, 403);
    std::set<ULONG> numbers;
    std::set<std::string> names;
    ULONG cWalked = 0;
    for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile)) {
        cWalked++;
        numbers.insert(p->ulMsg);
        names.insert(p->pszName);
    }
    EXPECT_EQ(cWalked, 403u);
    EXPECT_EQ(numbers.size(), 403u);
    EXPECT_EQ(names.size(), 403u);
    EXPECT_EQ(*numbers.begin(), 0x0000u);
    EXPECT_EQ(*numbers.rbegin(), 0x054Cu);
    EXPECT_STREQ(ProfileFindMessage(&profile, 0x0000)->pszName, "WM_NULL");
    EXPECT_STREQ(ProfileFindMessage(&profile, 0x054C)->pszName, "MM_TABHELP");
    EXPECT_STREQ(ProfileFindMessage(&profile, 0x0100)->pszName, "SM_SETHANDLE");
}

TEST_F(BuiltinProfile, Uses211BucketsWithChainsOfAtMostFive)
{
    ULONG cUsed = 0, cLongest = 0;
    ULONG ulLow = 0xFFFF, ulHigh = 0;
    for (const ProfileBucket &bucket : profile.aBuckets) {
        if (bucket.usCount == 0)
            continue;
        cUsed++;
        cLongest = std::max<ULONG>(cLongest, bucket.usCount);
        ulLow = std::min(ulLow, bucket.ulLowest);
        ulHigh = std::max(ulHigh, bucket.ulHighest);
    }
    EXPECT_EQ(cUsed, 211u);
    EXPECT_EQ(cLongest, 5u);
    EXPECT_EQ(ulLow, 0x0000u);
    EXPECT_EQ(ulHigh, 0x054Cu);
}

TEST_F(BuiltinProfile, Has32GroupsWithIds0To31AndAGroupNamedStatic)
{
    const std::vector<std::string> expected = {"MouseMovement",
                                               "StandardWindow",
                                               "LanguageSupport",
                                               "Control",
                                               "Frame",
                                               "Clipboard",
                                               "MouseButtons",
                                               "CharacterIO",
                                               "Journal",
                                               "DynamicDataExchange",
                                               "Static",
                                               "Button",
                                               "EntryField",
                                               "ListBox",
                                               "ComboBox",
                                               "Menu",
                                               "ScrollBar",
                                               "MultiLineEdit",
                                               "TitleBar",
                                               "SpinButton",
                                               "Help/IPF",
                                               "DragDrop",
                                               "Container",
                                               "Notebook",
                                               "Slider",
                                               "ValueSet",
                                               "ExtMouseButtons",
                                               "MouseTranslate",
                                               "MediaControlInterface",
                                               "SecondaryWindow",
                                               "GraphicButton",
                                               "CircularSlider"};
    std::vector<std::string> names;
    USHORT usExpectedId = 0;
    for (MessageGroup *g = ProfileFirstGroup(&profile); g; g = ProfileNextGroup(&profile)) {
        EXPECT_EQ(g->usId, usExpectedId++) << g->pszName;
        names.push_back(g->pszName);
    }
    EXPECT_EQ(names, expected);
    MessageGroup *pStatic = ProfileFindGroupByName(&profile, "Static");
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->bColor, 0);
    std::vector<std::string> members;
    for (MessageDef *d = ProfileFirstGroupMember(&profile, pStatic->usId); d;
         d = ProfileNextGroupMember(&profile))
        members.push_back(d->pszName);
    EXPECT_EQ(members, (std::vector<std::string>{"SM_SETHANDLE", "SM_QUERYHANDLE"}));
}

TEST_F(BuiltinProfile, EverythingIsIncludedButMouseMovementAndQueryFocusChain)
{
    const std::set<std::string> excluded = {"WM_HITTEST", "WM_CONTROLPOINTER", "WM_MOUSEMOVE",
                                            "WM_QUERYFOCUSCHAIN"};
    for (MessageDef *d = ProfileFirstMessage(&profile); d; d = ProfileNextMessage(&profile)) {
        EXPECT_EQ(d->fIncluded == FALSE, excluded.count(d->pszName) == 1) << d->pszName;
        EXPECT_EQ(d->bColor, 0) << d->pszName;
        EXPECT_FALSE(d->fThawTrigger || d->fFreezeTrigger) << d->pszName;
        EXPECT_NE(d->usGroupId, NO_GROUP) << d->pszName;
    }
    for (MessageGroup *g = ProfileFirstGroup(&profile); g; g = ProfileNextGroup(&profile)) {
        EXPECT_EQ(g->fIncluded == FALSE, std::string(g->pszName) == "MouseMovement") << g->pszName;
        EXPECT_EQ(g->bColor, 0) << g->pszName;
    }
    for (USHORT k = 0; k < COLOR_SLOTS; k++)
        EXPECT_EQ(profile.aColorSlots[k].usColorIndex, k);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x0070)->usGroupId, 0);
}

TEST_F(BuiltinProfile, MergingItAgainAddsEveryGroupAndDefinitionASecondTime)
{
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, NULL));
    EXPECT_EQ(profile.usDefCount, 806);
    ULONG cGroups = 0;
    for (MessageGroup *g = ProfileFirstGroup(&profile); g; g = ProfileNextGroup(&profile))
        EXPECT_EQ(g->usId, cGroups++);
    EXPECT_EQ(cGroups, 64u);
    // The first copy belongs to the first StandardWindow group, the second to the second.
    std::vector<USHORT> groups;
    for (MessageDef *d = ProfileFirstMessage(&profile); d; d = ProfileNextMessage(&profile)) {
        if (std::string(d->pszName) == "WM_CREATE")
            groups.push_back(d->usGroupId);
    }
    EXPECT_EQ(groups, (std::vector<USHORT>{1, 33}));
    EXPECT_STREQ(ProfileFindMessage(&profile, 0x0001)->pszName, "WM_CREATE");
}

TEST_F(BuiltinProfile, ReplacingLoadAfterClearGivesTheSameProfileAgain)
{
    profile.aColorSlots[2].usColorIndex = 40;
    ProfileClear(&profile);
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, NULL));
    EXPECT_EQ(profile.usDefCount, 403);
    EXPECT_EQ(profile.aColorSlots[2].usColorIndex, 2);
    EXPECT_EQ(ProfileFirstGroup(&profile)->usId, 0);
}

}  // namespace
