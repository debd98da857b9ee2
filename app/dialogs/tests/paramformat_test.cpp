// The parameter formats of the detail dialog: the table's entries and terminator, the
// lookup, every kind's cut of the value, the character cells and the bounded buffers.
#include "dialogs/paramformat.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

std::string Format(ULONG v, ULONG id, ULONG cb = PARAM_TEXT_SIZE)
{
    CHAR buf[PARAM_TEXT_SIZE];
    memset(buf, 'x', sizeof buf);
    return FormatParamValue(v, id, buf, cb);
}

TEST(ParamFormatTable, HoldsIdsZeroToTwentyOneInOrderThenTheTerminator)
{
    for (ULONG i = 0; i < PARAM_FORMAT_COUNT; ++i) {
        EXPECT_EQ(ParamFormatTable[i].bId, i);
        EXPECT_LE(ParamFormatTable[i].bKind, 7);
        ASSERT_NE(ParamFormatTable[i].pszName, nullptr);
    }
    const ParamFormat &last = ParamFormatTable[PARAM_FORMAT_COUNT];
    EXPECT_EQ(last.bId, 23);
    EXPECT_STREQ(last.pszName, "** Unknown MP value **");
    EXPECT_EQ(last.bKind, 0);
    EXPECT_STREQ(last.pszFormat, "0x%8.8lX");
    EXPECT_STREQ(ParamFormatTable[0].pszName, "32 bit Hex");
    EXPECT_STREQ(ParamFormatTable[1].pszName, "PVOID");
    EXPECT_STREQ(ParamFormatTable[21].pszName, "HI(CHAR/CHAR) - LO(CHAR/CHAR)");
}

TEST(ParamFormatTable, FindGivesTheEntryOrTheTerminatorForAnyOtherId)
{
    for (ULONG i = 0; i < PARAM_FORMAT_COUNT; ++i)
        EXPECT_EQ(FindParamFormat(i), &ParamFormatTable[i]);
    for (ULONG id : {22UL, 23UL, 24UL, 255UL, 0x10000UL, 0xFFFFFFFFUL})
        EXPECT_EQ(FindParamFormat(id)->bId, 23) << id;
}

struct ValueCase {
    ULONG v;
    ULONG id;
    const char *text;
};

// The texts the detail dialog shows, and every kind of cut.
const ValueCase kValueCases[] = {
    {0x00410042, 21, "0x00410042: ' '/'A' - ' '/'B'"},
    {0xFFFFFFFF, 8, "0xFFFFFFFF: 65535 - 65535"},
    {0x00000041, 15, "0x00000041: 0000 - ' '/'A'"},
    {0xFFFFFFFF, 3, "-1"},
    {0x0000002A, 2, "42"},
    {0x0000002A, 1, "2A"},
    // kind 0
    {0x0000002A, 0, "0x0000002A"},
    {0xDEADBEEF, 0, "0xDEADBEEF"},
    {0xDEADBEEF, 1, "DEADBEEF"},
    {0x00000000, 1, "0"},
    {0x000ABC00, 1, "ABC00"},
    {0xFFFFFFFF, 2, "4294967295"},
    {0x80000000, 3, "-2147483648"},
    {0x7FFFFFFF, 3, "2147483647"},
    // kind 1: high word, low word
    {0x1234ABCD, 4, "0x1234ABCD: 1234 - ABCD"},
    {0x1234FFFF, 5, "0x1234FFFF: 1234 - 65535"},
    {0x12340010, 6, "0x12340010: 1234 - 16"},
    {0x8000000F, 7, "0x8000000F: 32768 - 000F"},
    {0x00010002, 9, "0x00010002: 1 - 2"},
    {0xFFFF00FF, 10, "0xFFFF00FF: 65535 - 00FF"},
    {0x00030004, 11, "0x00030004: 3 - 4"},
    {0x00050006, 12, "0x00050006: 5 - 6"},
    // kind 2: high word, then the two bytes of the low word
    {0x1234ABCD, 13, "0x1234ABCD: 1234 - AB/CD"},
    {0x1234ABCD, 14, "0x1234ABCD: 1234 - 171/205"},
    // kind 3: the two bytes of the high word, then the low word
    {0x1234ABCD, 16, "0x1234ABCD: 12/34 - ABCD"},
    {0x1234ABCD, 17, "0x1234ABCD: 18/52 - ABCD"},
    // kind 6: character cells of the high word, then the low word
    {0x4142ABCD, 18, "0x4142ABCD: 'A'/'B' - ABCD"},
    // kind 4: four bytes
    {0x01020A0B, 19, "0x01020A0B: 01/02 - 0A/0B"},
    {0x01020A0B, 20, "0x01020A0B: 1/2 - 10/11"},
    // kind 7: four character cells, high byte first
    {0x61627A7E, 21, "0x61627A7E: 'a'/'b' - 'z'/'~'"},
    {0x207F8000, 21, "0x207F8000: ' '/' ' - ' '/' '"},
    // ids without an entry print as the terminator does
    {0x0000002A, 22, "0x0000002A"},
    {0x12345678, 200, "0x12345678"},
};

TEST(FormatParamValue, ShowsEachValueAsItsFormatSays)
{
    for (const ValueCase &c : kValueCases)
        EXPECT_EQ(Format(c.v, c.id), c.text)
            << "value " << std::hex << c.v << " id " << std::dec << c.id;
}

TEST(FormatParamValue, CutsTheTextAtTheBufferEnd)
{
    // Each prefix length of the longest text: the buffer holds the first cb - 1 characters.
    const std::string whole = Format(0x00410042, 21);
    for (ULONG cb = 1; cb <= whole.size() + 1; ++cb) {
        CHAR buf[64];
        memset(buf, 'x', sizeof buf);
        FormatParamValue(0x00410042, 21, buf, cb);
        EXPECT_EQ(std::string(buf), whole.substr(0, cb - 1)) << "cb " << cb;
        EXPECT_EQ(buf[cb], 'x') << "wrote past " << cb << " bytes";
    }
    CHAR untouched = 'x';
    FormatParamValue(1, 0, &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

TEST(FormatCharCell, QuotesPrintableAsciiAndShowsEveryOtherByteAsAQuotedSpace)
{
    for (unsigned b = 0; b < 256; ++b) {
        CHAR buf[CHAR_CELL_SIZE];
        FormatCharCell((BYTE)b, buf, sizeof buf);
        char expect = (b >= 0x20 && b <= 0x7E) ? (char)b : ' ';
        EXPECT_EQ(std::string(buf), std::string({'\'', expect, '\''})) << "byte " << b;
    }
    CHAR small[2] = {'x', 'x'};
    FormatCharCell('A', small, 2);
    EXPECT_STREQ(small, "'");
}

}  // namespace
