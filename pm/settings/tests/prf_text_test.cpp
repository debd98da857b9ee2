// The text form of settings files: any bytes round-trip, and damaged or foreign text reads
// as whatever of it can be parsed.
#include <gtest/gtest.h>

#include "settings/prf_text.h"

using namespace pm;

TEST(ProfileText, EveryByteRoundTripsInNamesAndValues) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    std::string withZero = std::string("a\0b", 3) + all + std::string(1, '\0');
    ProfileData d;
    d["[sec]=#;\\ \xff"]["key=[x]\n#"] = withZero;
    d["plain"]["k"] = "";
    d["plain"][all] = all;
    std::string text = FormatProfileText(d);
    for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    EXPECT_EQ(ParseProfileText(text), d);
}

TEST(ProfileText, WrittenFormIsSectionsAndKeyLines) {
    ProfileData d;
    d["TRAVEX 1"]["FONT"] = std::string("10.System Monospaced\0", 21);
    d["TRAVEX 1"]["POS_X"] = std::string("12\0", 3);
    std::string text = FormatProfileText(d);
    EXPECT_NE(text.find("\n[TRAVEX 1]\nFONT=10.System Monospaced\\x00\nPOS_X=12\\x00\n"),
              std::string::npos)
        << text;
}

TEST(ProfileText, DamagedPartsAreAbsentAndTheRestIsKept) {
    struct Case {
        std::string text;
        ProfileData expected;
    };
    const Case cases[] = {
        {"", {}},
        {"garbage without structure\n\x01\x02\x03", {}},
        {"k=v\n[a]\nk=v\n", {{"a", {{"k", "v"}}}}},                  // keys before any section
        {"[a]\r\nk=v\r\n", {{"a", {{"k", "v"}}}}},                   // foreign line ends
        {"[a]\nk=bad\\q\nj=ok\n", {{"a", {{"j", "ok"}}}}},           // malformed escape
        {"[a]\nk=\\x4\n[b]\nk=\\x41\n", {{"b", {{"k", "A"}}}}},      // cut escape at end
        {"[bad\\z]\nk=v\n[good]\nk=v\n", {{"good", {{"k", "v"}}}}},  // unreadable section
        {"[a\nk=v\n", {}},                                           // header not closed
        {"[a]\n=v\nnoequals\n#c\n;c\n\nk=v=w\n", {{"a", {{"k", "v=w"}}}}},
        {"[a]\nk=1\n[a]\nk=2\nj=3\n", {{"a", {{"k", "2"}, {"j", "3"}}}}},  // repeated section
        {"[empty]\n[a]\nk=v", {{"a", {{"k", "v"}}}}},                      // no final newline
        {std::string("[a]\nk=v\0w\n", 10), {{"a", {{"k", std::string("v\0w", 3)}}}}},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseProfileText(c.text), c.expected) << c.text;
}
