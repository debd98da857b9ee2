// Tests of the fields of profile lines: splitting (quotes, words, number sums), number
// fields and colour fields.
#include "profile_testing.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Fields of a split line; "<absent>" marks a field the line does not reach.
std::vector<std::string> Split(const char *pszLine, CHAR chSeparator = ' ')
{
    CHAR szLine[PROFILE_LINE_MAX + 1];
    snprintf(szLine, sizeof(szLine), "%s", pszLine);
    ProfileFields fields;
    SplitProfileLine(szLine, chSeparator, &fields);
    std::vector<std::string> result;
    for (PSZ psz : fields.apszField)
        result.push_back(psz != NULL ? psz : "<absent>");
    while (!result.empty() && result.back() == "<absent>")
        result.pop_back();
    return result;
}

using F = std::vector<std::string>;

struct SplitCase {
    const char *pszLine;
    F fields;
};

const SplitCase splitCases[] = {
    {"", {}},
    {"    ", {}},
    {"Define WM_CREATE 0x0001", {"Define", "WM_CREATE", "0x0001"}},
    {" Define   WM_PAINT                       0x0023", {"Define", "WM_PAINT", "0x0023"}},
    {"Group \"Static Control\" 1", {"Group", "Static Control", "1"}},
    {"Group   Static Control                 1", {"Group", "Static", "Control", "1"}},
    {"Define \"\" 5", {"Define", "", "5"}},
    {"Define \"open quote 5", {"Define", "open quote 5"}},
    {"Define \"a\"b 5", {"Define", "a", "b", "5"}},
    {"Define W\"x\" 5", {"Define", "W\"x\"", "5"}},
    {"Define WM_X 0x1000 + 5", {"Define", "WM_X", "0X1005"}},
    {"Define WM_X 0x1000 +5 3", {"Define", "WM_X", "0X1005", "3"}},
    {"Define WM_X 0x1000   +   5   3", {"Define", "WM_X", "0X1005", "3"}},
    {"Define WM_X 0x1000+5", {"Define", "WM_X", "0x1000+5"}},
    {"Define WM_X 0x1000+ 5", {"Define", "WM_X", "0x1000+", "5"}},
    {"Define WM_X 010 + 010", {"Define", "WM_X", "0X0010"}},
    {"Define WM_X 4096 + -1", {"Define", "WM_X", "0X0FFF"}},
    {"Define WM_X 1 + abc", {"Define", "WM_X", "0X0001"}},
    {"Define WM_X 1 +", {"Define", "WM_X", "0X0001"}},
    {"Define WM_X 0 + 0", {"Define", "WM_X", "0000"}},
    {"Define WM_X 0xFFFFFFFF + 0xFFFFFFFF", {"Define", "WM_X", "0XFFFFFFFE"}},
    {"Define WM_X 5 7", {"Define", "WM_X", "5", "7"}},
    {"a b c d e f g h", {"a", "b", "c", "d", "e", "f"}},
    {"Define\tWM_X\t5", {"Define\tWM_X\t5"}},
};

TEST(SplitProfileLine, SplitsQuotedWordAndNumberFields)
{
    for (const SplitCase &c : splitCases)
        EXPECT_EQ(Split(c.pszLine), c.fields) << "line: " << c.pszLine;
}

TEST(SplitProfileLine, UsesTheGivenSeparator)
{
    EXPECT_EQ(Split("Define,WM_X,,5", ','), (F{"Define", "WM_X", "5"}));
    EXPECT_EQ(Split("Define WM_X", ','), (F{"Define WM_X"}));
}

TEST(SplitProfileLine, LongestLinesStayInsideTheirBuffers)
{
    // 255 characters: a quoted field that runs to the end, then six fields of digits
    // with sums whose texts are longer than what they replace.
    std::string quoted = "\"" + std::string(254, 'q');
    EXPECT_EQ(Split(quoted.c_str()), (F{std::string(254, 'q')}));
    std::string sums;
    while (sums.size() + 6 <= PROFILE_LINE_MAX)
        sums += "9 +9 ";
    F expected(PROFILE_FIELDS, "0X0012");
    EXPECT_EQ(Split(sums.c_str()), expected);
}

struct NumberCase {
    const char *pszField;  // nullptr: absent
    bool valid;
    ULONG ulMsg;
};

const NumberCase numberCases[] = {
    {nullptr, true, 0},
    {"", true, 0},
    {"0", true, 0},
    {"35", true, 35},
    {"0x0023", true, 0x23},
    {"0X1005", true, 0x1005},
    {"0xabcd", true, 0xABCD},
    {"010", true, 8},
    {"0x12345", true, 0x2345},
    {"70000", true, 70000 & 0xFFFF},
    {" 12", true, 12},
    {"+12", true, 12},
    {"-1", true, 0xFFFF},
    {"0x", false, 0},
    {"12abc", false, 0},
    {"0x1000+5", false, 0},
    {"08", false, 0},
    {"abc", false, 0},
    {"12 ", false, 0},
    {" ", false, 0},
    {"99999999999999999999", true, 0xFFFF},
};

TEST(ParseMessageNumber, AcceptsOnlyWholeNumbersAndKeepsTheLow16Bits)
{
    for (const NumberCase &c : numberCases) {
        ULONG ulMsg = 0xDEAD;
        BOOL fValid = ParseMessageNumber(c.pszField, &ulMsg);
        const char *pszShown = c.pszField ? c.pszField : "<absent>";
        EXPECT_EQ(fValid != FALSE, c.valid) << pszShown;
        if (c.valid) {
            EXPECT_EQ(ulMsg, c.ulMsg) << pszShown;
        }
    }
}

struct ColorCase {
    const char *pszField;  // nullptr: absent
    BYTE bExpected;
};

const ColorCase colorCases[] = {
    {nullptr, 4},  // the default
    {"0", 0},
    {"1", 0},
    {"2", 1},
    {"8", 7},
    {"9", COLOR_INVALID},
    {"12", COLOR_INVALID},
    {"255", COLOR_INVALID},
    {"256", 0},
    {"257", 0},
    {"264", 7},
    {"-1", COLOR_INVALID},
    {"3abc", 2},
    {"Control", 0},
    {"", 0},
    {" 5", 4},
    {"+3", 2},
};

TEST(ParseColorField, GivesSlotsForOneToEightAndZeroAndDefaultsWhenAbsent)
{
    for (const ColorCase &c : colorCases)
        EXPECT_EQ(ParseColorField(c.pszField, 4), c.bExpected)
            << (c.pszField ? c.pszField : "<absent>");
    EXPECT_EQ(ParseColorField(nullptr, COLOR_INVALID), COLOR_INVALID);
}

TEST(ProfileLeadingNumber, ReadsTheLeadingDecimalNumberOrZero)
{
    EXPECT_EQ(ProfileLeadingNumber("120"), 120);
    EXPECT_EQ(ProfileLeadingNumber("-40"), -40);
    EXPECT_EQ(ProfileLeadingNumber("300px"), 300);
    EXPECT_EQ(ProfileLeadingNumber("0x20"), 0);
    EXPECT_EQ(ProfileLeadingNumber("wide"), 0);
    EXPECT_EQ(ProfileLeadingNumber(nullptr), 0);
}

}  // namespace
