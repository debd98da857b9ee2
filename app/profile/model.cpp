// The message profile model: definitions in 251 number-sorted bucket chains whose bounds
// only widen, groups in a list in order of creation, and the cursors of the three walks.
// Nodes and names are counted memory owned by the profile.
#include "profile/profile.h"
#include "shell/memory.h"

#include <string.h>

#define DEF_COUNT_MAX 0xFFFF  // usDefCount and usCount are 16-bit

VOID ProfileReset(MessageProfile *pProfile)
{
    pProfile->usDefCount = 0;
    for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
        pProfile->aBuckets[b].pHead = NULL;
        pProfile->aBuckets[b].usCount = 0;
        pProfile->aBuckets[b].ulLowest = 0xFFFF;
        pProfile->aBuckets[b].ulHighest = 0;
    }
    pProfile->usIterBucket = 0xFFFF;
    pProfile->pIterNext = NULL;
    pProfile->usNextGroupId = 0;
    pProfile->pGroupHead = NULL;
    pProfile->pGroupTail = NULL;
    pProfile->pGroupIter = NULL;
    pProfile->usMemberGroup = NO_GROUP;
    pProfile->fMemberFirst = FALSE;
    pProfile->fGroupFirst = FALSE;
    for (USHORT k = 0; k < COLOR_SLOTS; k++) {
        pProfile->aColorSlots[k].usColorIndex = k;
        pProfile->aColorSlots[k].usSlot = k;
    }
    pProfile->pszFontName = NULL;
}

VOID ProfileClear(MessageProfile *pProfile)
{
    MessageDef *pDef;
    while ((pDef = ProfileFirstMessage(pProfile)) != NULL)
        ProfileDeleteMessageDef(pProfile, pDef);
    MessageGroup *pGroup;
    while ((pGroup = ProfileFirstGroup(pProfile)) != NULL)
        ProfileDeleteGroup(pProfile, pGroup->usId);
    ProfileReset(pProfile);
}

VOID ProfileAddMessage(MessageProfile *pProfile, const MessageDef *pDef)
{
    if (pProfile->usDefCount == DEF_COUNT_MAX) {
        CheckedFree(pDef->pszName);
        return;
    }
    DefNode *pNode = (DefNode *)CheckedAlloc(sizeof(DefNode));
    if (pNode == NULL) {
        CheckedFree(pDef->pszName);
        return;
    }
    pNode->pNext = NULL;
    pNode->def = *pDef;

    ULONG ulMsg = pDef->ulMsg;
    ProfileBucket *pBucket = &pProfile->aBuckets[ulMsg % PROFILE_BUCKETS];
    if (pBucket->pHead == NULL || pBucket->pHead->def.ulMsg > ulMsg) {
        pNode->pNext = pBucket->pHead;
        pBucket->pHead = pNode;
    } else {
        // Equal numbers keep their order of addition: the new node goes after them.
        DefNode *pPrev = pBucket->pHead;
        while (pPrev->pNext != NULL && pPrev->pNext->def.ulMsg <= ulMsg)
            pPrev = pPrev->pNext;
        pNode->pNext = pPrev->pNext;
        pPrev->pNext = pNode;
    }
    pBucket->usCount++;
    if (ulMsg < pBucket->ulLowest)
        pBucket->ulLowest = ulMsg;
    if (ulMsg > pBucket->ulHighest)
        pBucket->ulHighest = ulMsg;
    pProfile->usDefCount++;
}

USHORT ProfileAddGroup(MessageProfile *pProfile, const MessageGroup *pGroup)
{
    // Id 0xFFFF would be NO_GROUP: no group gets it.
    if (pProfile->usNextGroupId == NO_GROUP) {
        CheckedFree(pGroup->pszName);
        return NO_GROUP;
    }
    GroupNode *pNode = (GroupNode *)CheckedAlloc(sizeof(GroupNode));
    if (pNode == NULL) {
        CheckedFree(pGroup->pszName);
        return NO_GROUP;
    }
    pNode->pNext = NULL;
    pNode->group = *pGroup;
    pNode->group.usId = pProfile->usNextGroupId++;
    if (pProfile->pGroupTail == NULL)
        pProfile->pGroupHead = pNode;
    else
        pProfile->pGroupTail->pNext = pNode;
    pProfile->pGroupTail = pNode;
    return pNode->group.usId;
}

MessageDef *ProfileFindMessage(MessageProfile *pProfile, ULONG ulMsg)
{
    const ProfileBucket *pBucket = &pProfile->aBuckets[ulMsg % PROFILE_BUCKETS];
    if (ulMsg < pBucket->ulLowest || ulMsg > pBucket->ulHighest)
        return NULL;
    for (DefNode *pNode = pBucket->pHead; pNode != NULL; pNode = pNode->pNext) {
        if (pNode->def.ulMsg > ulMsg)
            return NULL;
        if (pNode->def.ulMsg == ulMsg)
            return &pNode->def;
    }
    return NULL;
}

MessageDef *ProfileFindMessageByName(MessageProfile *pProfile, PCSZ pszName)
{
    if (pszName == NULL)
        return NULL;
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        if (strcmp(pDef->pszName, pszName) == 0)
            return pDef;
    }
    return NULL;
}

MessageGroup *ProfileFindGroup(MessageProfile *pProfile, USHORT usId)
{
    for (GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (pNode->group.usId == usId)
            return &pNode->group;
    }
    return NULL;
}

MessageGroup *ProfileFindGroupByName(MessageProfile *pProfile, PCSZ pszName)
{
    if (pszName == NULL)
        return NULL;
    for (GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (strcmp(pNode->group.pszName, pszName) == 0)
            return &pNode->group;
    }
    return NULL;
}

MessageDef *ProfileFirstMessage(MessageProfile *pProfile)
{
    pProfile->pIterNext = NULL;
    pProfile->usIterBucket = 0xFFFF;
    return ProfileNextMessage(pProfile);
}

MessageDef *ProfileNextMessage(MessageProfile *pProfile)
{
    while (pProfile->pIterNext == NULL) {
        // Once past the last bucket the walk stays over.
        if (pProfile->usIterBucket != 0xFFFF && pProfile->usIterBucket >= PROFILE_BUCKETS - 1) {
            pProfile->usIterBucket = PROFILE_BUCKETS;
            return NULL;
        }
        pProfile->usIterBucket =
            (pProfile->usIterBucket == 0xFFFF) ? 0 : (USHORT)(pProfile->usIterBucket + 1);
        pProfile->pIterNext = pProfile->aBuckets[pProfile->usIterBucket].pHead;
    }
    DefNode *pNode = pProfile->pIterNext;
    pProfile->pIterNext = pNode->pNext;
    return &pNode->def;
}

MessageGroup *ProfileFirstGroup(MessageProfile *pProfile)
{
    pProfile->pGroupIter = NULL;
    pProfile->fGroupFirst = TRUE;
    return ProfileNextGroup(pProfile);
}

MessageGroup *ProfileNextGroup(MessageProfile *pProfile)
{
    GroupNode *pNode;
    if (pProfile->fGroupFirst) {
        pProfile->fGroupFirst = FALSE;
        pNode = pProfile->pGroupHead;
    } else {
        pNode = pProfile->pGroupIter != NULL ? pProfile->pGroupIter->pNext : NULL;
    }
    pProfile->pGroupIter = pNode;
    return pNode != NULL ? &pNode->group : NULL;
}

MessageDef *ProfileFirstGroupMember(MessageProfile *pProfile, USHORT usGroupId)
{
    pProfile->usMemberGroup = usGroupId;
    pProfile->fMemberFirst = TRUE;
    return ProfileNextGroupMember(pProfile);
}

MessageDef *ProfileNextGroupMember(MessageProfile *pProfile)
{
    MessageDef *pDef;
    if (pProfile->fMemberFirst) {
        pProfile->fMemberFirst = FALSE;
        pDef = ProfileFirstMessage(pProfile);
    } else {
        pDef = ProfileNextMessage(pProfile);
    }
    while (pDef != NULL && pDef->usGroupId != pProfile->usMemberGroup)
        pDef = ProfileNextMessage(pProfile);
    return pDef;
}

VOID ProfileSetMessageDefState(MessageDef *pDef, BOOL fInclude, BYTE bColor)
{
    pDef->fIncluded = fInclude;
    // Only slot numbers change the colour; COLOR_NOCHANGE and anything else leave it.
    if (bColor < COLOR_SLOTS)
        pDef->bColor = bColor;
}

MessageDef *ProfileSetMessageState(MessageProfile *pProfile, ULONG ulMsg, BOOL fInclude,
                                   BYTE bColor)
{
    MessageDef *pDef = ProfileFindMessage(pProfile, ulMsg);
    if (pDef != NULL)
        ProfileSetMessageDefState(pDef, fInclude, bColor);
    return pDef;
}

VOID ProfileSetGroupState(MessageProfile *pProfile, MessageGroup *pGroup, BOOL fInclude,
                          BYTE bColor)
{
    if (pGroup == NULL)
        return;
    // Each member itself, so that a member whose number another definition also has is
    // the one that changes.
    for (MessageDef *pDef = ProfileFirstGroupMember(pProfile, pGroup->usId); pDef != NULL;
         pDef = ProfileNextGroupMember(pProfile))
        ProfileSetMessageDefState(pDef, fInclude, bColor);
    pGroup->fIncluded = fInclude;
    if (bColor < COLOR_SLOTS)
        pGroup->bColor = bColor;
}

VOID ProfileSetAllIncluded(MessageProfile *pProfile, BOOL fInclude, BYTE bColor)
{
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile))
        ProfileSetMessageDefState(pDef, fInclude, bColor);
    for (GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext)
        pNode->group.fIncluded = fInclude;
}

// Unlinks pNode (after pPrev, or the head) from its bucket and releases it.
static VOID RemoveDefNode(MessageProfile *pProfile, ProfileBucket *pBucket, DefNode *pPrev,
                          DefNode *pNode)
{
    if (pPrev == NULL)
        pBucket->pHead = pNode->pNext;
    else
        pPrev->pNext = pNode->pNext;
    // A walk whose next step was to return this node goes on with its successor.
    if (pProfile->pIterNext == pNode)
        pProfile->pIterNext = pNode->pNext;
    pBucket->usCount--;
    pProfile->usDefCount--;
    CheckedFree(pNode->def.pszName);
    CheckedFree(pNode);
}

BOOL ProfileDeleteMessage(MessageProfile *pProfile, ULONG ulMsg)
{
    ProfileBucket *pBucket = &pProfile->aBuckets[ulMsg % PROFILE_BUCKETS];
    if (ulMsg < pBucket->ulLowest || ulMsg > pBucket->ulHighest)
        return FALSE;
    DefNode *pPrev = NULL;
    for (DefNode *pNode = pBucket->pHead; pNode != NULL; pPrev = pNode, pNode = pNode->pNext) {
        if (pNode->def.ulMsg > ulMsg)
            return FALSE;
        if (pNode->def.ulMsg == ulMsg) {
            RemoveDefNode(pProfile, pBucket, pPrev, pNode);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ProfileDeleteMessageDef(MessageProfile *pProfile, MessageDef *pDef)
{
    if (pDef == NULL)
        return FALSE;
    ProfileBucket *pBucket = &pProfile->aBuckets[pDef->ulMsg % PROFILE_BUCKETS];
    DefNode *pPrev = NULL;
    for (DefNode *pNode = pBucket->pHead; pNode != NULL; pPrev = pNode, pNode = pNode->pNext) {
        if (&pNode->def == pDef) {
            RemoveDefNode(pProfile, pBucket, pPrev, pNode);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ProfileDeleteGroup(MessageProfile *pProfile, USHORT usId)
{
    GroupNode *pPrev = NULL;
    GroupNode *pNode = pProfile->pGroupHead;
    while (pNode != NULL && pNode->group.usId != usId) {
        pPrev = pNode;
        pNode = pNode->pNext;
    }
    if (pNode == NULL)
        return FALSE;

    if (pPrev == NULL) {
        pProfile->pGroupHead = pNode->pNext;
        if (pProfile->pGroupTail == pNode)
            pProfile->pGroupTail = NULL;
    } else {
        pPrev->pNext = pNode->pNext;
        if (pProfile->pGroupTail == pNode)
            pProfile->pGroupTail = pPrev;
    }
    // A group walk standing on this group goes on with its successor.
    if (pProfile->pGroupIter == pNode) {
        pProfile->pGroupIter = pPrev;
        if (pPrev == NULL)
            pProfile->fGroupFirst = TRUE;
    }

    // The members themselves, not the first definitions of their numbers.
    for (MessageDef *pDef = ProfileFirstGroupMember(pProfile, usId); pDef != NULL;
         pDef = ProfileNextGroupMember(pProfile))
        ProfileDeleteMessageDef(pProfile, pDef);

    CheckedFree(pNode->group.pszName);
    CheckedFree(pNode);
    return TRUE;
}
