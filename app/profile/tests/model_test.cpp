// Tests of the profile model: bucket chains and their bounds, duplicates, the three walks
// and their cursors, group list ends, state changes and removal.
#include "profile_testing.h"
#include "shell/memory.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

class ProfileModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&profile, 0xA5, sizeof(profile));  // reset must not rely on zeroed memory
        ProfileReset(&profile);
        ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    }
    void TearDown() override
    {
        ProfileClear(&profile);
        EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding)
            << "clearing the profile must release every node and name";
    }
    std::vector<std::string> WalkNames()
    {
        std::vector<std::string> names;
        for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile))
            names.push_back(p->pszName);
        return names;
    }
    std::vector<std::string> GroupNames()
    {
        std::vector<std::string> names;
        for (MessageGroup *p = ProfileFirstGroup(&profile); p; p = ProfileNextGroup(&profile))
            names.push_back(p->pszName);
        return names;
    }
    std::vector<std::string> MemberNames(USHORT usId)
    {
        std::vector<std::string> names;
        for (MessageDef *p = ProfileFirstGroupMember(&profile, usId); p;
             p = ProfileNextGroupMember(&profile))
            names.push_back(p->pszName);
        return names;
    }
    MessageProfile profile;
    ULONG ulOutstanding = 0;
};

using Names = std::vector<std::string>;

TEST_F(ProfileModel, AfterResetEveryLookupAndWalkIsEmpty)
{
    EXPECT_EQ(profile.usDefCount, 0);
    for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
        EXPECT_EQ(profile.aBuckets[b].pHead, nullptr);
        EXPECT_EQ(profile.aBuckets[b].usCount, 0);
        EXPECT_EQ(profile.aBuckets[b].ulLowest, 0xFFFFu);
        EXPECT_EQ(profile.aBuckets[b].ulHighest, 0u);
    }
    EXPECT_EQ(ProfileFindMessage(&profile, 0), nullptr);
    EXPECT_EQ(ProfileFindMessage(&profile, 0xFFFF), nullptr);
    EXPECT_EQ(ProfileFindMessageByName(&profile, "WM_CREATE"), nullptr);
    EXPECT_EQ(ProfileFindGroup(&profile, 0), nullptr);
    EXPECT_EQ(ProfileFindGroupByName(&profile, "Frame"), nullptr);
    EXPECT_EQ(ProfileFirstMessage(&profile), nullptr);
    EXPECT_EQ(ProfileNextMessage(&profile), nullptr);
    EXPECT_EQ(ProfileFirstGroup(&profile), nullptr);
    EXPECT_EQ(ProfileNextGroup(&profile), nullptr);
    EXPECT_EQ(ProfileFirstGroupMember(&profile, 0), nullptr);
    EXPECT_EQ(ProfileNextGroupMember(&profile), nullptr);
    EXPECT_FALSE(ProfileDeleteMessage(&profile, 0));
    EXPECT_FALSE(ProfileDeleteGroup(&profile, 0));
    for (USHORT k = 0; k < COLOR_SLOTS; k++) {
        EXPECT_EQ(profile.aColorSlots[k].usColorIndex, k);
        EXPECT_EQ(profile.aColorSlots[k].usSlot, k);
    }
    EXPECT_EQ(profile.pszFontName, nullptr);
    EXPECT_EQ(AddTestGroup(&profile, "First"), 0);
    EXPECT_EQ(AddTestGroup(&profile, "Second"), 1);
}

TEST_F(ProfileModel, NumbersOfOneBucketAreChainedInAscendingOrder)
{
    AddTestMessage(&profile, "M507", 507);
    AddTestMessage(&profile, "M5", 5);
    AddTestMessage(&profile, "M256", 256);
    const ProfileBucket &bucket = profile.aBuckets[5];
    EXPECT_EQ(bucket.usCount, 3);
    EXPECT_EQ(bucket.ulLowest, 5u);
    EXPECT_EQ(bucket.ulHighest, 507u);
    EXPECT_EQ(WalkNames(), (Names{"M5", "M256", "M507"}));
    EXPECT_STREQ(ProfileFindMessage(&profile, 256)->pszName, "M256");
    EXPECT_EQ(ProfileFindMessage(&profile, 258), nullptr);  // in the bounds, not present
    EXPECT_EQ(profile.usDefCount, 3);
}

TEST_F(ProfileModel, WalkRunsOverBucketsInTurnThenEachChain)
{
    AddTestMessage(&profile, "M300", 300);  // bucket 49
    AddTestMessage(&profile, "M250", 250);  // bucket 250
    AddTestMessage(&profile, "M251", 251);  // bucket 0
    AddTestMessage(&profile, "M49", 49);    // bucket 49
    AddTestMessage(&profile, "M0", 0);      // bucket 0
    EXPECT_EQ(WalkNames(), (Names{"M0", "M251", "M49", "M300", "M250"}));
    // The walk stays over once it has ended.
    EXPECT_EQ(ProfileNextMessage(&profile), nullptr);
    EXPECT_EQ(ProfileNextMessage(&profile), nullptr);
}

TEST_F(ProfileModel, DuplicateNumbersAreFoundAndRemovedInOrderOfAddition)
{
    AddTestMessage(&profile, "Older", 0x0001);
    AddTestMessage(&profile, "Newer", 0x0001);
    EXPECT_EQ(profile.usDefCount, 2);
    EXPECT_STREQ(ProfileFindMessage(&profile, 1)->pszName, "Older");
    EXPECT_EQ(WalkNames(), (Names{"Older", "Newer"}));
    EXPECT_TRUE(ProfileDeleteMessage(&profile, 1));
    EXPECT_STREQ(ProfileFindMessage(&profile, 1)->pszName, "Newer");
    EXPECT_TRUE(ProfileDeleteMessage(&profile, 1));
    EXPECT_EQ(ProfileFindMessage(&profile, 1), nullptr);
    EXPECT_FALSE(ProfileDeleteMessage(&profile, 1));
    EXPECT_EQ(profile.usDefCount, 0);
}

TEST_F(ProfileModel, BucketBoundsOnlyWidenAndSurviveRemoval)
{
    AddTestMessage(&profile, "M10", 10);
    AddTestMessage(&profile, "M512", 512);  // 512 mod 251 = 10
    EXPECT_TRUE(ProfileDeleteMessage(&profile, 10));
    EXPECT_TRUE(ProfileDeleteMessage(&profile, 512));
    const ProfileBucket &bucket = profile.aBuckets[10];
    EXPECT_EQ(bucket.usCount, 0);
    EXPECT_EQ(bucket.pHead, nullptr);
    EXPECT_EQ(bucket.ulLowest, 10u);
    EXPECT_EQ(bucket.ulHighest, 512u);
    EXPECT_EQ(ProfileFindMessage(&profile, 261), nullptr);  // inside the bounds, empty chain
    EXPECT_FALSE(ProfileDeleteMessage(&profile, 261));
}

TEST_F(ProfileModel, NumberAboveFFFFInAnEmptyBucketLeavesLowestAndIsFound)
{
    const ULONG ulMsg = 0x10005;
    AddTestMessage(&profile, "Big", ulMsg);
    const ProfileBucket &bucket = profile.aBuckets[ulMsg % PROFILE_BUCKETS];
    EXPECT_EQ(bucket.ulLowest, 0xFFFFu);
    EXPECT_EQ(bucket.ulHighest, ulMsg);
    ASSERT_NE(ProfileFindMessage(&profile, ulMsg), nullptr);
    EXPECT_STREQ(ProfileFindMessage(&profile, ulMsg)->pszName, "Big");
    EXPECT_EQ(ProfileFindMessage(&profile, ulMsg & 0xFFFF), nullptr);
}

TEST_F(ProfileModel, RemovingTheDefinitionJustReturnedContinuesTheWalk)
{
    const ULONG aulMsg[] = {5, 256, 507, 6, 250, 0};
    for (ULONG ulMsg : aulMsg)
        AddTestMessage(&profile, ("M" + std::to_string(ulMsg)).c_str(), ulMsg);
    Names all = WalkNames();
    Names visited;
    for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile)) {
        visited.push_back(p->pszName);
        EXPECT_TRUE(ProfileDeleteMessage(&profile, p->ulMsg));
    }
    EXPECT_EQ(visited, all);
    EXPECT_EQ(profile.usDefCount, 0);
}

TEST_F(ProfileModel, RemovingTheDefinitionAheadOfTheCursorMovesTheCursorOn)
{
    AddTestMessage(&profile, "M5", 5);
    AddTestMessage(&profile, "M256", 256);
    AddTestMessage(&profile, "M507", 507);
    MessageDef *pFirst = ProfileFirstMessage(&profile);
    ASSERT_STREQ(pFirst->pszName, "M5");
    EXPECT_TRUE(ProfileDeleteMessage(&profile, 256));  // the node the next step would return
    MessageDef *pNext = ProfileNextMessage(&profile);
    ASSERT_NE(pNext, nullptr);
    EXPECT_STREQ(pNext->pszName, "M507");
    EXPECT_EQ(ProfileNextMessage(&profile), nullptr);
}

TEST_F(ProfileModel, RemovingADefinitionByRecordRemovesThatOneOfEqualNumbers)
{
    AddTestMessage(&profile, "Older", 0x20);
    AddTestMessage(&profile, "Newer", 0x20);
    MessageDef *pNewer = ProfileFindMessageByName(&profile, "Newer");
    ASSERT_NE(pNewer, nullptr);
    EXPECT_TRUE(ProfileDeleteMessageDef(&profile, pNewer));
    EXPECT_EQ(WalkNames(), (Names{"Older"}));
    MessageDef stranger = {};
    stranger.ulMsg = 0x20;
    EXPECT_FALSE(ProfileDeleteMessageDef(&profile, &stranger));
    EXPECT_FALSE(ProfileDeleteMessageDef(&profile, nullptr));
    EXPECT_EQ(profile.usDefCount, 1);
}

TEST_F(ProfileModel, FindByNameIsExactAndCaseSensitive)
{
    AddTestMessage(&profile, "WM_CREATE", 1);
    AddTestGroup(&profile, "Frame");
    EXPECT_NE(ProfileFindMessageByName(&profile, "WM_CREATE"), nullptr);
    EXPECT_EQ(ProfileFindMessageByName(&profile, "wm_create"), nullptr);
    EXPECT_EQ(ProfileFindMessageByName(&profile, "WM_CREAT"), nullptr);
    EXPECT_NE(ProfileFindGroupByName(&profile, "Frame"), nullptr);
    EXPECT_EQ(ProfileFindGroupByName(&profile, "frame"), nullptr);
}

TEST_F(ProfileModel, DeletingTheOnlyGroupEmptiesBothListEnds)
{
    USHORT usId = AddTestGroup(&profile, "Only");
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usId));
    EXPECT_EQ(profile.pGroupHead, nullptr);
    EXPECT_EQ(profile.pGroupTail, nullptr);
    AddTestGroup(&profile, "Again");
    EXPECT_EQ(GroupNames(), (Names{"Again"}));
}

TEST_F(ProfileModel, DeletingTheLastGroupMakesItsPredecessorTheTail)
{
    AddTestGroup(&profile, "A");
    AddTestGroup(&profile, "B");
    USHORT usC = AddTestGroup(&profile, "C");
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usC));
    ASSERT_NE(profile.pGroupTail, nullptr);
    EXPECT_STREQ(profile.pGroupTail->group.pszName, "B");
    EXPECT_EQ(AddTestGroup(&profile, "D"), 3);  // ids are not reused
    EXPECT_EQ(GroupNames(), (Names{"A", "B", "D"}));
}

TEST_F(ProfileModel, DeletingTheFirstOrAMiddleGroupKeepsTheRestInOrder)
{
    USHORT usA = AddTestGroup(&profile, "A");
    USHORT usB = AddTestGroup(&profile, "B");
    AddTestGroup(&profile, "C");
    AddTestGroup(&profile, "D");
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usB));
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usA));
    EXPECT_EQ(GroupNames(), (Names{"C", "D"}));
    EXPECT_STREQ(profile.pGroupHead->group.pszName, "C");
    EXPECT_STREQ(profile.pGroupTail->group.pszName, "D");
    EXPECT_FALSE(ProfileDeleteGroup(&profile, usA));
    EXPECT_EQ(ProfileFindGroup(&profile, usB), nullptr);
}

TEST_F(ProfileModel, DeletingAGroupRemovesItsMembersAndNoOthers)
{
    USHORT usA = AddTestGroup(&profile, "A");
    USHORT usB = AddTestGroup(&profile, "B");
    AddTestMessage(&profile, "A1", 0x10, usA);
    AddTestMessage(&profile, "B1", 0x11, usB);
    AddTestMessage(&profile, "A2", 0x10 + 251, usA);
    AddTestMessage(&profile, "Loose", 0x12);
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usA));
    EXPECT_EQ(WalkNames(), (Names{"B1", "Loose"}));
    EXPECT_EQ(ProfileFindMessage(&profile, 0x11)->usGroupId, usB);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x12)->usGroupId, NO_GROUP);
    EXPECT_EQ(profile.usDefCount, 2);
}

TEST_F(ProfileModel, DeletingAGroupRemovesItsOwnMembersWhenAnotherGroupHasTheirNumbers)
{
    // As after merging a profile twice: two groups hold definitions of the same numbers.
    USHORT usFirst = AddTestGroup(&profile, "Frame");
    AddTestMessage(&profile, "WM_FLASHWINDOW", 0x40, usFirst);
    USHORT usSecond = AddTestGroup(&profile, "Frame");
    AddTestMessage(&profile, "WM_FLASHWINDOW", 0x40, usSecond);
    EXPECT_TRUE(ProfileDeleteGroup(&profile, usSecond));
    ASSERT_EQ(profile.usDefCount, 1);
    EXPECT_EQ(ProfileFindMessage(&profile, 0x40)->usGroupId, usFirst);
}

TEST_F(ProfileModel, DeletingTheGroupAGroupWalkStandsOnContinuesTheWalk)
{
    AddTestGroup(&profile, "A");
    USHORT usB = AddTestGroup(&profile, "B");
    AddTestGroup(&profile, "C");
    Names visited;
    for (MessageGroup *p = ProfileFirstGroup(&profile); p; p = ProfileNextGroup(&profile)) {
        visited.push_back(p->pszName);
        if (p->usId == usB) {
            EXPECT_TRUE(ProfileDeleteGroup(&profile, usB));
        }
    }
    EXPECT_EQ(visited, (Names{"A", "B", "C"}));
    visited.clear();
    for (MessageGroup *p = ProfileFirstGroup(&profile); p; p = ProfileNextGroup(&profile)) {
        visited.push_back(p->pszName);
        EXPECT_TRUE(ProfileDeleteGroup(&profile, p->usId));  // the head each time
    }
    EXPECT_EQ(visited, (Names{"A", "C"}));
    EXPECT_EQ(profile.pGroupHead, nullptr);
}

TEST_F(ProfileModel, MemberWalksInsideAGroupWalkGiveEachGroupsMembersInWalkOrder)
{
    USHORT usA = AddTestGroup(&profile, "A");
    USHORT usB = AddTestGroup(&profile, "B");
    AddTestMessage(&profile, "A507", 507, usA);
    AddTestMessage(&profile, "B6", 6, usB);
    AddTestMessage(&profile, "A5", 5, usA);
    AddTestMessage(&profile, "None7", 7);
    AddTestMessage(&profile, "B1", 1, usB);
    std::vector<Names> members;
    for (MessageGroup *g = ProfileFirstGroup(&profile); g; g = ProfileNextGroup(&profile))
        members.push_back(MemberNames(g->usId));
    EXPECT_EQ(members, (std::vector<Names>{{"A5", "A507"}, {"B1", "B6"}}));
    EXPECT_EQ(MemberNames(NO_GROUP), (Names{"None7"}));
    EXPECT_EQ(MemberNames(9), Names{});
}

TEST_F(ProfileModel, LookupByNumberDoesNotDisturbAWalk)
{
    for (ULONG ulMsg = 1; ulMsg <= 4; ulMsg++)
        AddTestMessage(&profile, ("M" + std::to_string(ulMsg)).c_str(), ulMsg);
    Names visited;
    for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile)) {
        visited.push_back(p->pszName);
        EXPECT_NE(ProfileFindMessage(&profile, 4), nullptr);
    }
    EXPECT_EQ(visited, (Names{"M1", "M2", "M3", "M4"}));
}

TEST_F(ProfileModel, SetMessageStateChangesTheFirstOfTheNumberOrNothing)
{
    AddTestMessage(&profile, "M3", 3, NO_GROUP, 2);
    EXPECT_EQ(ProfileSetMessageState(&profile, 4, FALSE, 5), nullptr);
    MessageDef *pDef = ProfileSetMessageState(&profile, 3, FALSE, COLOR_NOCHANGE);
    ASSERT_NE(pDef, nullptr);
    EXPECT_FALSE(pDef->fIncluded);
    EXPECT_EQ(pDef->bColor, 2);
    ProfileSetMessageState(&profile, 3, TRUE, 7);
    EXPECT_TRUE(pDef->fIncluded);
    EXPECT_EQ(pDef->bColor, 7);
}

TEST_F(ProfileModel, SetGroupStateChangesTheGroupAndItsMembersOnly)
{
    USHORT usA = AddTestGroup(&profile, "A", 1);
    USHORT usB = AddTestGroup(&profile, "B", 1);
    AddTestMessage(&profile, "A1", 10, usA, 1);
    AddTestMessage(&profile, "B1", 11, usB, 1);
    ProfileSetGroupState(&profile, ProfileFindGroup(&profile, usA), FALSE, 4);
    EXPECT_FALSE(ProfileFindGroup(&profile, usA)->fIncluded);
    EXPECT_EQ(ProfileFindGroup(&profile, usA)->bColor, 4);
    EXPECT_FALSE(ProfileFindMessage(&profile, 10)->fIncluded);
    EXPECT_EQ(ProfileFindMessage(&profile, 10)->bColor, 4);
    EXPECT_TRUE(ProfileFindGroup(&profile, usB)->fIncluded);
    EXPECT_TRUE(ProfileFindMessage(&profile, 11)->fIncluded);
    ProfileSetGroupState(&profile, ProfileFindGroup(&profile, usA), TRUE, COLOR_NOCHANGE);
    EXPECT_TRUE(ProfileFindMessage(&profile, 10)->fIncluded);
    EXPECT_EQ(ProfileFindMessage(&profile, 10)->bColor, 4);
    EXPECT_EQ(ProfileFindGroup(&profile, usA)->bColor, 4);
}

TEST_F(ProfileModel, SetGroupStateChangesItsOwnMemberWhenAnotherHasTheSameNumber)
{
    USHORT usA = AddTestGroup(&profile, "A");
    USHORT usB = AddTestGroup(&profile, "B");
    AddTestMessage(&profile, "A_X", 0x30, usA);
    AddTestMessage(&profile, "B_X", 0x30, usB);
    ProfileSetGroupState(&profile, ProfileFindGroup(&profile, usB), FALSE, COLOR_NOCHANGE);
    EXPECT_TRUE(ProfileFindMessageByName(&profile, "A_X")->fIncluded);
    EXPECT_FALSE(ProfileFindMessageByName(&profile, "B_X")->fIncluded);
}

TEST_F(ProfileModel, SetAllIncludedRecoloursEveryDefinitionButNoGroup)
{
    USHORT usA = AddTestGroup(&profile, "A", 2);
    AddTestMessage(&profile, "A1", 1, usA, 2);
    AddTestMessage(&profile, "Dup", 2);
    AddTestMessage(&profile, "Dup2", 2);  // same number: reached as well
    ProfileSetAllIncluded(&profile, FALSE, 6);
    for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile)) {
        EXPECT_FALSE(p->fIncluded) << p->pszName;
        EXPECT_EQ(p->bColor, 6) << p->pszName;
    }
    EXPECT_FALSE(ProfileFindGroup(&profile, usA)->fIncluded);
    EXPECT_EQ(ProfileFindGroup(&profile, usA)->bColor, 2);
    ProfileSetAllIncluded(&profile, TRUE, COLOR_NOCHANGE);
    EXPECT_TRUE(ProfileFindMessageByName(&profile, "Dup2")->fIncluded);
    EXPECT_EQ(ProfileFindMessageByName(&profile, "Dup2")->bColor, 6);
    EXPECT_TRUE(ProfileFindGroup(&profile, usA)->fIncluded);
}

TEST_F(ProfileModel, ClearReleasesEverythingAndRestoresTheDefaultSlots)
{
    USHORT usA = AddTestGroup(&profile, "A");
    for (ULONG ulMsg = 0; ulMsg < 600; ulMsg += 3)
        AddTestMessage(&profile, "M", ulMsg, usA);
    AddTestGroup(&profile, "B");
    profile.aColorSlots[3].usColorIndex = 50;
    ULONG ulAllocs = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    EXPECT_EQ(ulAllocs - ulOutstanding, 2u * 200 + 2 * 2);  // a node and a name each
    ProfileClear(&profile);
    EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding);
    EXPECT_EQ(profile.usDefCount, 0);
    EXPECT_EQ(profile.pGroupHead, nullptr);
    EXPECT_EQ(profile.aColorSlots[3].usColorIndex, 3);
    EXPECT_EQ(profile.aBuckets[0].ulLowest, 0xFFFFu);
    EXPECT_EQ(AddTestGroup(&profile, "Fresh"), 0);
}

TEST_F(ProfileModel, DefinitionCountStopsAt65535)
{
    for (ULONG ulMsg = 0; ulMsg < 0xFFFF; ulMsg++)
        AddTestMessage(&profile, "M", ulMsg);
    EXPECT_EQ(profile.usDefCount, 0xFFFF);
    AddTestMessage(&profile, "Extra", 0xFFFF);  // refused; its name is released
    EXPECT_EQ(profile.usDefCount, 0xFFFF);
    EXPECT_EQ(ProfileFindMessage(&profile, 0xFFFF), nullptr);
    EXPECT_NE(ProfileFindMessage(&profile, 0xFFFE), nullptr);
}

TEST_F(ProfileModel, GroupIdsRunOutBeforeNoGroup)
{
    profile.usNextGroupId = 0xFFFE;
    EXPECT_EQ(AddTestGroup(&profile, "Last"), 0xFFFE);
    EXPECT_EQ(AddTestGroup(&profile, "TooMany"), NO_GROUP);
    EXPECT_EQ(GroupNames(), (Names{"Last"}));
}

TEST(ColorNames, TableHasItsEntriesAndFindsTheFirstOfARepeatedName)
{
    EXPECT_STREQ(ColorNameTable[0].pszName, "SYSCLR_WINDOWTEXT");
    EXPECT_EQ(ColorNameTable[0].lColor, -17);
    EXPECT_STREQ(ColorNameTable[50].pszName, "CLR_YELLOW");
    EXPECT_EQ(ColorNameTable[50].lColor, 6);
    EXPECT_EQ(ColorNameTable[COLOR_NAME_COUNT].pszName, nullptr);
    EXPECT_EQ(ColorNameTable[COLOR_NAME_COUNT].lColor, -255);
    EXPECT_EQ(ColorIndexFromName("CLR_DARKCYAN"), 6);
    EXPECT_EQ(ColorIndexFromName("CLR_DARKGREEN"), 5);
    EXPECT_EQ(ColorIndexFromName("CLR_WHITE"), 49);
    EXPECT_EQ(ColorIndexFromName("clr_white"), -1);
    EXPECT_EQ(ColorIndexFromName("CLR_GREEN"), -1);
    EXPECT_EQ(ColorIndexFromName("CLR_CYAN"), -1);
}

}  // namespace
