// Round trips of profiles through the writer and the reader: each profile is written, read
// into an empty profile and compared with the original as a whole, field by field. The
// rows are the profiles whose names or colours a plain name or a single line could not
// carry: namesakes of definitions and groups, "All", colour names listed twice, names
// longer than a line.
#include "list/liststate.h"
#include "profile_testing.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>

namespace {

// Every field the text carries, with the colour slots as table indices: groups in list
// order, definitions in walk order, the counts and the next group id.
std::string WholeModel(MessageProfile *pProfile)
{
    std::string text;
    char sz[1200];
    snprintf(sz, sizeof(sz), "defs=%u nextgroup=%u\n", pProfile->usDefCount,
             pProfile->usNextGroupId);
    text += sz;
    for (MessageGroup *g = ProfileFirstGroup(pProfile); g; g = ProfileNextGroup(pProfile)) {
        snprintf(sz, sizeof(sz), "group %u \"%s\" c%u %s\n", g->usId, g->pszName, g->bColor,
                 g->fIncluded ? "in" : "out");
        text += sz;
    }
    for (MessageDef *d = ProfileFirstMessage(pProfile); d; d = ProfileNextMessage(pProfile)) {
        snprintf(sz, sizeof(sz), "def \"%s\" 0x%04lX g%u c%u %s thaw=%d freeze=%d covered=%d\n",
                 d->pszName, (unsigned long)d->ulMsg, d->usGroupId, d->bColor,
                 d->fIncluded ? "in" : "out", d->fThawTrigger ? 1 : 0, d->fFreezeTrigger ? 1 : 0,
                 d->fCovered ? 1 : 0);
        text += sz;
    }
    for (int k = 0; k < COLOR_SLOTS; k++) {
        snprintf(sz, sizeof(sz), "slot %d index %u\n", pProfile->aColorSlots[k].usSlot,
                 pProfile->aColorSlots[k].usColorIndex);
        text += sz;
    }
    return text;
}

MessageDef *Nth(MessageProfile *pProfile, const char *pszName, int n)
{
    for (MessageDef *d = ProfileFirstMessage(pProfile); d; d = ProfileNextMessage(pProfile)) {
        if (strcmp(d->pszName, pszName) == 0 && n-- == 0)
            return d;
    }
    return nullptr;
}

MessageGroup *NthGroup(MessageProfile *pProfile, const char *pszName, int n)
{
    for (MessageGroup *g = ProfileFirstGroup(pProfile); g; g = ProfileNextGroup(pProfile)) {
        if (strcmp(g->pszName, pszName) == 0 && n-- == 0)
            return g;
    }
    return nullptr;
}

void ReadText(MessageProfile *pProfile, const std::string &text)
{
    std::string path = TestFilePath("source.pro");
    WriteTestFile(path, text);
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, pProfile, path.c_str()));
}

const std::string longName(247, 'L');  // the longest name a line can give
const std::string longGroupName(240, 'G');

struct RoundTripCase {
    const char *pszWhat;
    std::function<void(MessageProfile *)> build;
};

const RoundTripCase roundTripCases[] = {
    {"an excluded group named like an included definition of another group",
     [](MessageProfile *p) {
         USHORT usA = AddTestGroup(p, "Keys", 2);
         USHORT usB = AddTestGroup(p, "Other", 1);
         AddTestMessage(p, "WM_CHAR", 0x7A, usA, 2);
         AddTestMessage(p, "WM_KEYUP", 0x7B, usA, 2);
         AddTestMessage(p, "Keys", 0x7C, usB, 1);
         ProfileSetGroupState(p, ProfileFindGroup(p, usA), FALSE, COLOR_NOCHANGE);
     }},
    {"an excluded group whose included member has the group's name",
     [](MessageProfile *p) {
         USHORT usA = AddTestGroup(p, "Both", 0);
         AddTestMessage(p, "Both", 0x10, usA);
         AddTestMessage(p, "WM_X", 0x11, usA);
         ProfileSetGroupState(p, ProfileFindGroup(p, usA), FALSE, COLOR_NOCHANGE);
         ProfileFindMessageByName(p, "Both")->fIncluded = TRUE;
     }},
    {"an excluded group named All after an included group",
     [](MessageProfile *p) {
         USHORT usG = AddTestGroup(p, "Rest", 0);
         USHORT usAll = AddTestGroup(p, "All", 3);
         AddTestMessage(p, "WM_A", 1, usAll, 3);
         AddTestMessage(p, "WM_B", 2, usAll, 4);
         AddTestMessage(p, "WM_C", 3, usG);
         ProfileSetGroupState(p, ProfileFindGroup(p, usAll), FALSE, COLOR_NOCHANGE);
     }},
    {"an excluded definition named All with a trigger inside an included group",
     [](MessageProfile *p) {
         USHORT usG = AddTestGroup(p, "G", 0);
         AddTestMessage(p, "All", 1, usG);
         AddTestMessage(p, "WM_B", 2, usG);
         ProfileFindMessageByName(p, "All")->fIncluded = FALSE;
         ProfileFindMessageByName(p, "All")->fFreezeTrigger = TRUE;
     }},
    {"a text merged twice: the second copies differ in flags and triggers",
     [](MessageProfile *p) {
         std::string text = "Group G 2\nDefine WM_A 1\nDefine WM_B 0x200\nGroup H\nDefine WM_C 3\n";
         ReadText(p, text);
         ReadText(p, text);
         Nth(p, "WM_A", 1)->fIncluded = FALSE;
         Nth(p, "WM_B", 0)->fThawTrigger = TRUE;
         Nth(p, "WM_A", 1)->fFreezeTrigger = TRUE;
         ProfileSetGroupState(p, NthGroup(p, "H", 1), FALSE, COLOR_NOCHANGE);
         ProfileSetGroupState(p, NthGroup(p, "G", 0), FALSE, COLOR_NOCHANGE);
         Nth(p, "WM_B", 0)->fIncluded = TRUE;
     }},
    {"the built-in profile merged twice, the copies set apart",
     [](MessageProfile *p) {
         ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, p, DefaultProfileSourcePath().c_str()));
         ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, p, DefaultProfileSourcePath().c_str()));
         // Every other definition of the second copy flips its flag; groups of the first
         // copy with odd ids are excluded; triggers on copies of WM_CLOSE and WM_CREATE.
         int i = 0;
         for (MessageDef *d = ProfileFirstMessage(p); d; d = ProfileNextMessage(p)) {
             if (d->usGroupId >= 32 && i++ % 2 == 0)
                 d->fIncluded = !d->fIncluded;
         }
         for (USHORT id = 1; id < 32; id += 2)
             ProfileFindGroup(p, id)->fIncluded = FALSE;
         Nth(p, "WM_CLOSE", 1)->fFreezeTrigger = TRUE;
         Nth(p, "WM_CREATE", 0)->fThawTrigger = TRUE;
     }},
    {"namesakes of different numbers: the walk and the written order differ",
     [](MessageProfile *p) {
         USHORT usG = AddTestGroup(p, "G", 0);
         USHORT usH = AddTestGroup(p, "H", 0);
         AddTestMessage(p, "WM_SAME", 300, usG);  // bucket 49: walked second
         AddTestMessage(p, "WM_SAME", 5, usH);    // bucket 5: walked first
         Nth(p, "WM_SAME", 1)->fIncluded = FALSE;
         Nth(p, "WM_SAME", 1)->fThawTrigger = TRUE;
         Nth(p, "WM_SAME", 0)->fFreezeTrigger = TRUE;
     }},
    {"slots showing the later entries of CLR_DARKCYAN and CLR_DARKGREEN",
     [](MessageProfile *p) {
         AddTestGroup(p, "G", 0);
         p->aColorSlots[2].usColorIndex = 42;
         p->aColorSlots[4].usColorIndex = 44;
         p->aColorSlots[6].usColorIndex = 6;
     }},
    {"a definition and a group with names longer than a line",
     [](MessageProfile *p) {
         USHORT usG = AddTestGroup(p, longGroupName.c_str(), 5);
         AddTestMessage(p, longName.c_str(), 0x1234, usG, 7);
         AddTestMessage(p, "WM_SHORT", 0x20, usG, 5);
         ProfileSetGroupState(p, ProfileFindGroup(p, usG), FALSE, COLOR_NOCHANGE);
         ProfileFindMessageByName(p, longName.c_str())->fIncluded = TRUE;
         ProfileFindMessageByName(p, longName.c_str())->fThawTrigger = TRUE;
     }},
    {"long namesakes after a merge",
     [](MessageProfile *p) {
         std::string text = "Group G\nDefine \"" + longName + "\" 0x33\n";
         ReadText(p, text);
         ReadText(p, text);
         Nth(p, longName.c_str(), 1)->fIncluded = FALSE;
         Nth(p, longName.c_str(), 1)->fFreezeTrigger = TRUE;
     }},
};

class ProfileRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadProfileTestStrings();
        ProfileReset(&profile);
        ProfileReset(&readBack);
        snprintf(appSettings.szFont, sizeof(appSettings.szFont), "%s", "10.System Monospaced");
        listState.fFrozen = FALSE;
        pfnTvxQueryTargetIsWindow = NULL;
        ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    }
    void TearDown() override
    {
        ProfileClear(&profile);
        ProfileClear(&readBack);
        EXPECT_EQ(memoryCounters.ulAllocations - memoryCounters.ulFrees, ulOutstanding);
    }
    // Writes the profile, reads the file into the empty second profile; the written text.
    std::string RoundTrip()
    {
        std::string path = TestFilePath("roundtrip.pro");
        EXPECT_TRUE(WriteProfile(NULLHANDLE, &profile, path.c_str()));
        EXPECT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &readBack, path.c_str()));
        return ReadTestFile(path);
    }
    MessageProfile profile;
    MessageProfile readBack;
    ULONG ulOutstanding = 0;
};

TEST_F(ProfileRoundTrip, WrittenProfileReadsBackAsTheSameModel)
{
    for (const RoundTripCase &c : roundTripCases) {
        SCOPED_TRACE(c.pszWhat);
        ProfileClear(&profile);
        ProfileClear(&readBack);
        c.build(&profile);
        std::string text = RoundTrip();
        EXPECT_EQ(WholeModel(&readBack), WholeModel(&profile)) << text;
    }
}

// No line of a written text passes the reader's line length, whatever the names.
TEST_F(ProfileRoundTrip, WrittenLinesFitTheReader)
{
    for (const RoundTripCase &c : roundTripCases) {
        SCOPED_TRACE(c.pszWhat);
        ProfileClear(&profile);
        ProfileClear(&readBack);
        c.build(&profile);
        std::string text = RoundTrip();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            EXPECT_LE(end - start, (size_t)PROFILE_LINE_MAX) << text.substr(start, 40);
            start = end + 1;
        }
    }
}

// Names that one line reaches unambiguously are written as before, with nothing after them.
TEST_F(ProfileRoundTrip, UnambiguousNamesAreWrittenPlain)
{
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &profile, DefaultProfileSourcePath().c_str()));
    ProfileFindMessageByName(&profile, "WM_CLOSE")->fFreezeTrigger = TRUE;
    std::string text = RoundTrip();
    EXPECT_NE(text.find("\nExclude \"MouseMovement\"\n"), std::string::npos);
    EXPECT_NE(text.find("\nExclude \"WM_QUERYFOCUSCHAIN\"\n"), std::string::npos);
    EXPECT_NE(text.find("\nTrigger \"WM_CLOSE\" Freeze\n"), std::string::npos);
    EXPECT_EQ(text.find(" Group 1"), std::string::npos);
    EXPECT_EQ(text.find(" Define 1"), std::string::npos);
    EXPECT_EQ(text.find("\n+"), std::string::npos);
    EXPECT_EQ(WholeModel(&readBack), WholeModel(&profile));
}

// A merging read of a written text sets the namesakes that this read adds, not the ones
// the profile held already.
TEST_F(ProfileRoundTrip, MergedTextSetsItsOwnNamesakes)
{
    std::string text = "Group G\nDefine WM_A 1\nDefine G 2\n";
    ReadText(&profile, text);
    ReadText(&profile, text);
    ProfileSetGroupState(&profile, NthGroup(&profile, "G", 1), FALSE, COLOR_NOCHANGE);
    Nth(&profile, "WM_A", 1)->fIncluded = TRUE;
    std::string path = TestFilePath("merge.pro");
    ASSERT_TRUE(WriteProfile(NULLHANDLE, &profile, path.c_str()));
    ReadText(&readBack, "Group G\nDefine WM_A 1\nDefine G 2\n");
    ASSERT_TRUE(ReadProfile(NULLHANDLE, NULLHANDLE, &readBack, path.c_str()));
    // The group read first stays included; of the copies read from the written text the
    // second group is excluded with its G, and its WM_A stays included.
    EXPECT_TRUE(NthGroup(&readBack, "G", 0)->fIncluded);
    EXPECT_TRUE(NthGroup(&readBack, "G", 1)->fIncluded);
    EXPECT_FALSE(NthGroup(&readBack, "G", 2)->fIncluded);
    EXPECT_TRUE(Nth(&readBack, "G", 0)->fIncluded);
    EXPECT_TRUE(Nth(&readBack, "G", 1)->fIncluded);
    EXPECT_FALSE(Nth(&readBack, "G", 2)->fIncluded);
    EXPECT_TRUE(Nth(&readBack, "WM_A", 2)->fIncluded);
}

}  // namespace
