// Telling same-named groups and definitions apart: a name that several groups or several
// definitions share, or that a group shares with a definition, addresses the right one in
// a profile text by its rank among its namesakes. Ranks count in the order the writer
// writes: groups in list order, definitions by group and then in member order. Nothing
// here moves a cursor, so the writer may ask in the middle of its walks.
#include "profile/profile.h"

#include <string.h>

static BOOL GroupCounts(const GroupNode *pNode, USHORT usFirstId)
{
    return pNode->group.usId != NO_GROUP && pNode->group.usId >= usFirstId;
}

BOOL ProfileHasMessageNamed(const MessageProfile *pProfile, PCSZ pszName)
{
    for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
        for (const DefNode *pNode = pProfile->aBuckets[b].pHead; pNode != NULL;
             pNode = pNode->pNext) {
            if (strcmp(pNode->def.pszName, pszName) == 0)
                return TRUE;
        }
    }
    return FALSE;
}

USHORT ProfileGroupRank(const MessageProfile *pProfile, const MessageGroup *pGroup,
                        USHORT usFirstId, BOOL *pfShared)
{
    USHORT usRank = 0, usCount = 0;
    for (const GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (!GroupCounts(pNode, usFirstId) || strcmp(pNode->group.pszName, pGroup->pszName) != 0)
            continue;
        if (usCount < 0xFFFF)
            usCount++;
        if (&pNode->group == pGroup)
            usRank = usCount;
    }
    if (pfShared != NULL)
        *pfShared = usCount > 1;
    return usRank;
}

MessageGroup *ProfileFindGroupByRank(MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                                     USHORT usRank)
{
    USHORT usCount = 0;
    for (GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (GroupCounts(pNode, usFirstId) && strcmp(pNode->group.pszName, pszName) == 0 &&
            ++usCount == usRank)
            return &pNode->group;
    }
    return NULL;
}

// The place of group usId in the list among the counted groups; FALSE when it is none.
static BOOL GroupPlace(const MessageProfile *pProfile, USHORT usId, USHORT usFirstId,
                       ULONG *pulPlace)
{
    ULONG ulPlace = 0;
    for (const GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (pNode->group.usId == usId) {
            *pulPlace = ulPlace;
            return GroupCounts(pNode, usFirstId);
        }
        ulPlace++;
    }
    return FALSE;
}

USHORT ProfileMemberRank(const MessageProfile *pProfile, const MessageDef *pDef, USHORT usFirstId,
                         BOOL *pfShared)
{
    if (pfShared != NULL)
        *pfShared = FALSE;
    ULONG ulOwnPlace;
    if (!GroupPlace(pProfile, pDef->usGroupId, usFirstId, &ulOwnPlace))
        return 0;
    // One pass in walk order: a namesake comes first when its group does, or when it is
    // in the same group and walked before.
    BOOL fPassed = FALSE;
    ULONG ulBefore = 0, ulAll = 0;
    for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
        for (const DefNode *pNode = pProfile->aBuckets[b].pHead; pNode != NULL;
             pNode = pNode->pNext) {
            if (&pNode->def == pDef) {
                fPassed = TRUE;
                ulAll++;
                continue;
            }
            ULONG ulPlace;
            if (strcmp(pNode->def.pszName, pDef->pszName) != 0 ||
                !GroupPlace(pProfile, pNode->def.usGroupId, usFirstId, &ulPlace))
                continue;
            ulAll++;
            if (ulPlace < ulOwnPlace || (ulPlace == ulOwnPlace && !fPassed))
                ulBefore++;
        }
    }
    if (!fPassed)
        return 0;
    if (pfShared != NULL)
        *pfShared = ulAll > 1;
    return ulBefore < 0xFFFF ? (USHORT)(ulBefore + 1) : 0xFFFF;
}

MessageDef *ProfileFindMemberByRank(MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                                    USHORT usRank)
{
    // Group by group, each group's members in walk order, up to the usRank-th namesake.
    USHORT usCount = 0;
    for (const GroupNode *pGroup = pProfile->pGroupHead; usRank != 0 && pGroup != NULL;
         pGroup = pGroup->pNext) {
        if (!GroupCounts(pGroup, usFirstId))
            continue;
        for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
            for (DefNode *pNode = pProfile->aBuckets[b].pHead; pNode != NULL;
                 pNode = pNode->pNext) {
                if (pNode->def.usGroupId == pGroup->group.usId &&
                    strcmp(pNode->def.pszName, pszName) == 0 && ++usCount == usRank)
                    return &pNode->def;
            }
        }
    }
    return NULL;
}
