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

static const GroupNode *GroupNodeOf(const MessageProfile *pProfile, USHORT usId)
{
    for (const GroupNode *pNode = pProfile->pGroupHead; pNode != NULL; pNode = pNode->pNext) {
        if (pNode->group.usId == usId)
            return pNode;
    }
    return NULL;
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

// Walks the definitions named pszName in groups from usFirstId on, by group and then in
// member order; stops at pTarget or at the usRank-th one. The number seen so far, and the
// definition stopped at, if any.
static USHORT WalkNamedMembers(const MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                               const MessageDef *pTarget, USHORT usRank, MessageDef **ppFound)
{
    USHORT usCount = 0;
    *ppFound = NULL;
    for (const GroupNode *pGroup = pProfile->pGroupHead; pGroup != NULL; pGroup = pGroup->pNext) {
        if (!GroupCounts(pGroup, usFirstId))
            continue;
        for (ULONG b = 0; b < PROFILE_BUCKETS; b++) {
            for (DefNode *pNode = pProfile->aBuckets[b].pHead; pNode != NULL;
                 pNode = pNode->pNext) {
                if (pNode->def.usGroupId != pGroup->group.usId ||
                    strcmp(pNode->def.pszName, pszName) != 0)
                    continue;
                if (usCount < 0xFFFF)
                    usCount++;
                if (&pNode->def == pTarget || usCount == usRank) {
                    *ppFound = &pNode->def;
                    return usCount;
                }
            }
        }
    }
    return usCount;
}

USHORT ProfileMemberRank(const MessageProfile *pProfile, const MessageDef *pDef, USHORT usFirstId,
                         BOOL *pfShared)
{
    if (pfShared != NULL)
        *pfShared = FALSE;
    const GroupNode *pGroup = GroupNodeOf(pProfile, pDef->usGroupId);
    if (pGroup == NULL || !GroupCounts(pGroup, usFirstId))
        return 0;
    MessageDef *pFound;
    USHORT usRank = WalkNamedMembers(pProfile, pDef->pszName, usFirstId, pDef, 0, &pFound);
    if (pFound == NULL)
        return 0;
    if (pfShared != NULL) {
        MessageDef *pSecond;
        USHORT usAll = WalkNamedMembers(pProfile, pDef->pszName, usFirstId, NULL, 0, &pSecond);
        *pfShared = usAll > 1;
    }
    return usRank;
}

MessageDef *ProfileFindMemberByRank(MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                                    USHORT usRank)
{
    MessageDef *pFound;
    if (usRank == 0)
        return NULL;
    WalkNamedMembers(pProfile, pszName, usFirstId, NULL, usRank, &pFound);
    return pFound;
}
