// Tests of the counted memory: zero-filled blocks, the three counters, and a release of
// no block that changes nothing.
#include "shell/memory.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckedMemory, BlocksAreZeroFilledAndCounted)
{
    MemoryCounters before = memoryCounters;
    BYTE *pb = (BYTE *)CheckedAlloc(300);
    ASSERT_NE(pb, nullptr);
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(pb[i], 0) << i;
    PVOID pEmpty = CheckedAlloc(0);
    EXPECT_NE(pEmpty, nullptr);
    EXPECT_EQ(memoryCounters.ulAllocations, before.ulAllocations + 2);
    EXPECT_EQ(memoryCounters.ulBytes, before.ulBytes + 300);
    EXPECT_EQ(memoryCounters.ulFrees, before.ulFrees);
    CheckedFree(pb);
    CheckedFree(pEmpty);
    EXPECT_EQ(memoryCounters.ulFrees, before.ulFrees + 2);
    EXPECT_EQ(memoryCounters.ulBytes, before.ulBytes + 300);  // releases are not subtracted
}

TEST(CheckedMemory, ReleasingNoBlockChangesNoCounter)
{
    MemoryCounters before = memoryCounters;
    CheckedFree(NULL);
    EXPECT_EQ(memoryCounters.ulFrees, before.ulFrees);
    EXPECT_EQ(memoryCounters.ulAllocations, before.ulAllocations);
}

}  // namespace
