// The message profile: the program's database of message definitions, their groups and the
// eight display colours; the operations on it, the reader and writer of profile texts, and
// the table of colour names.
#ifndef TRAVEX_PROFILE_H
#define TRAVEX_PROFILE_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#define PROFILE_BUCKETS 251     // a definition with number n lives in bucket n mod 251
#define COLOR_SLOTS 8           // slot numbers 0 to 7; 1 to 8 in profile texts
#define COLOR_NOCHANGE 9        // colour argument that leaves a colour as it is
#define COLOR_INVALID 0xFF      // ParseColorField: no valid colour slot
#define NO_GROUP 0xFFFF         // usGroupId of a definition without group
#define COLOR_NAME_COUNT 51     // entries of ColorNameTable before its closing entry
#define CLR_ERROR_VALUE (-255)  // lColor of the closing entry

// Sources of LoadProfile.
#define PS_BUILTIN 0
#define PS_ASK 1
#define PS_NAMED 2

// The built-in default profile: a resource of the program file.
#define RT_PROFILE 256
#define ID_DEFAULTPROFILE 1

#define PROFILE_LINE_MAX 255  // characters of one profile line
#define PROFILE_FIELDS 6      // fields of one line: keyword and five arguments
#define PROFILE_SUM_SIZE 16   // text of a number sum, "0X1005"
// A written line longer than PROFILE_LINE_MAX goes on in continuation lines that begin with
// PROFILE_CONTINUATION; every piece but the last fills PROFILE_LINE_MAX characters.
#define PROFILE_CONTINUATION '+'
#define PROFILE_JOINED_MAX 1023  // characters of a line with its continuations

typedef struct _MessageDef {
    ULONG ulMsg;          // message number
    PSZ pszName;          // message name, owned by the profile
    BOOL fIncluded;       // messages of this definition are listed
    BOOL fThawTrigger;    // thaws a frozen list when it arrives
    BOOL fFreezeTrigger;  // freezes the list after it has been listed
    BYTE bColor;          // colour slot 0 to 7
    USHORT usGroupId;     // owning group, or NO_GROUP
    BOOL fCovered;        // scratch mark of the writer
    ULONG ulTotalCount;   // occurrences since the definition was created
    ULONG ulCount;        // occurrences since the last reset in the message filter dialog
    BYTE bMp1Format;      // display format last chosen for mp1
    BYTE bMp2Format;      // display format last chosen for mp2
} MessageDef, *PMessageDef;

typedef struct _MessageGroup {
    USHORT usId;  // given by ProfileAddGroup
    PSZ pszName;  // group name, owned by the profile
    BOOL fIncluded;
    BYTE bColor;  // colour slot 0 to 7; default colour of its Define lines
} MessageGroup, *PMessageGroup;

typedef struct _ColorSlot {
    USHORT usColorIndex;  // index into ColorNameTable
    USHORT usSlot;        // the slot's own number, 0 to 7
} ColorSlot;

typedef struct _ColorName {
    LONG lColor;   // the platform's colour value
    PCSZ pszName;  // its name; NULL in the closing entry
} ColorName;

typedef struct _DefNode {
    struct _DefNode *pNext;
    MessageDef def;
} DefNode;

typedef struct _GroupNode {
    struct _GroupNode *pNext;
    MessageGroup group;
} GroupNode;

typedef struct _ProfileBucket {
    DefNode *pHead;  // chain sorted by number, NULL when empty
    USHORT usCount;
    ULONG ulLowest;   // lowest number added since the last reset; 0xFFFF when none
    ULONG ulHighest;  // highest number added since the last reset; 0 when none
} ProfileBucket;

typedef struct _MessageProfile {
    USHORT usDefCount;
    ProfileBucket aBuckets[PROFILE_BUCKETS];
    USHORT usIterBucket;  // definition cursor: bucket being walked, 0xFFFF before the first step
    DefNode *pIterNext;   // definition cursor: node the next step returns
    USHORT usNextGroupId;
    GroupNode *pGroupHead;
    GroupNode *pGroupTail;
    GroupNode *pGroupIter;  // group cursor: node returned last
    USHORT usMemberGroup;   // member walk: group id being walked
    BOOL fMemberFirst;
    BOOL fGroupFirst;
    ColorSlot aColorSlots[COLOR_SLOTS];
    PCSZ pszFontName;  // current list font name, not owned
} MessageProfile, *PMessageProfile;

extern const ColorName ColorNameTable[COLOR_NAME_COUNT + 1];

// Model operations.
VOID ProfileReset(MessageProfile *pProfile);
VOID ProfileClear(MessageProfile *pProfile);
// Adds a copy of *pDef; its pszName becomes the profile's (released if the node cannot be made).
VOID ProfileAddMessage(MessageProfile *pProfile, const MessageDef *pDef);
// Appends a copy of *pGroup with the next group id; NO_GROUP when no node could be made.
USHORT ProfileAddGroup(MessageProfile *pProfile, const MessageGroup *pGroup);
MessageDef *ProfileFindMessage(MessageProfile *pProfile, ULONG ulMsg);
MessageDef *ProfileFindMessageByName(MessageProfile *pProfile, PCSZ pszName);
MessageGroup *ProfileFindGroup(MessageProfile *pProfile, USHORT usId);
MessageGroup *ProfileFindGroupByName(MessageProfile *pProfile, PCSZ pszName);
MessageDef *ProfileFirstMessage(MessageProfile *pProfile);
MessageDef *ProfileNextMessage(MessageProfile *pProfile);
MessageGroup *ProfileFirstGroup(MessageProfile *pProfile);
MessageGroup *ProfileNextGroup(MessageProfile *pProfile);
MessageDef *ProfileFirstGroupMember(MessageProfile *pProfile, USHORT usGroupId);
MessageDef *ProfileNextGroupMember(MessageProfile *pProfile);
MessageDef *ProfileSetMessageState(MessageProfile *pProfile, ULONG ulMsg, BOOL fInclude,
                                   BYTE bColor);
VOID ProfileSetGroupState(MessageProfile *pProfile, MessageGroup *pGroup, BOOL fInclude,
                          BYTE bColor);
VOID ProfileSetAllIncluded(MessageProfile *pProfile, BOOL fInclude, BYTE bColor);
BOOL ProfileDeleteMessage(MessageProfile *pProfile, ULONG ulMsg);
BOOL ProfileDeleteGroup(MessageProfile *pProfile, USHORT usId);
// The state rule of ProfileSetMessageState applied to one definition of the profile itself.
VOID ProfileSetMessageDefState(MessageDef *pDef, BOOL fInclude, BYTE bColor);
// Removes that very definition (not the first one of its number); FALSE if it is not held.
BOOL ProfileDeleteMessageDef(MessageProfile *pProfile, MessageDef *pDef);

// Namesakes (ranks.cpp). Ranks start at 1 and count groups from usFirstId on in list
// order, definitions of those groups by group and then in member order; no cursor moves.
BOOL ProfileHasMessageNamed(const MessageProfile *pProfile, PCSZ pszName);
// Rank of pGroup among the groups of its name; *pfShared tells whether it has namesakes.
USHORT ProfileGroupRank(const MessageProfile *pProfile, const MessageGroup *pGroup,
                        USHORT usFirstId, BOOL *pfShared);
MessageGroup *ProfileFindGroupByRank(MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                                     USHORT usRank);
// Rank of pDef among the definitions of its name in counted groups; 0 when its own group
// is not one of them.
USHORT ProfileMemberRank(const MessageProfile *pProfile, const MessageDef *pDef, USHORT usFirstId,
                         BOOL *pfShared);
MessageDef *ProfileFindMemberByRank(MessageProfile *pProfile, PCSZ pszName, USHORT usFirstId,
                                    USHORT usRank);

// Index of the first ColorNameTable entry named exactly pszName, or -1.
LONG ColorIndexFromName(PCSZ pszName);

// Profile texts.
typedef struct _ProfileFields {
    PSZ apszField[PROFILE_FIELDS];                  // field texts, NULL when absent
    CHAR aszSum[PROFILE_FIELDS][PROFILE_SUM_SIZE];  // texts of number sums
} ProfileFields;

// Splits pszLine in place into at most six fields separated by chSeparator.
VOID SplitProfileLine(PSZ pszLine, CHAR chSeparator, ProfileFields *pFields);
// Colour slot 0 to 7 of a colour field (1 to 8, or 0), bDefault when absent, else COLOR_INVALID.
BYTE ParseColorField(PCSZ pszField, BYTE bDefault);
// Message number of a number field (low 16 bits); FALSE when the field is no number.
BOOL ParseMessageNumber(PCSZ pszField, ULONG *pulMsg);
// The leading decimal number of a field as a position line reads it; 0 when absent.
LONG ProfileLeadingNumber(PCSZ pszField);
// Include (TRUE) or exclude "All", a definition or a group named pszTarget (NULL: absent).
VOID ApplyIncludeLine(MessageProfile *pProfile, PCSZ pszTarget, BOOL fInclude);
// Reads a profile file, or the built-in default profile when pszFileName is NULL.
BOOL ReadProfile(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, PCSZ pszFileName);
// Saves the profile and the window settings as a profile text.
BOOL WriteProfile(HWND hwndFrame, MessageProfile *pProfile, PCSZ pszFileName);

#endif
