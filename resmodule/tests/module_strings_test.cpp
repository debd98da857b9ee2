// The strings of the resource module TRAVEX as the program loads and uses them: 100 strings
// in seven complete bundles, walked the way the program's string loader walks them; the
// texts other code relies on; every format's conversions against the arguments its users
// pass; plain texts without conversions; the profile keywords and values; the command-line
// prefixes; and what the formats print with the arguments they are given.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include "format_conversions.h"
#include "pm/testing/desktop.h"
#include "resources/resource_formats.h"

namespace {

using travextest::Conversion;
using travextest::ParseConversions;

constexpr unsigned kStrings = 100;
constexpr unsigned kBundles = 7;

// The kinds of argument a format receives, as its callers pass them: a text, an int (a
// small number or a promoted USHORT, signed or unsigned), an unsigned int, a long (a signed
// 32-bit value widened) and an unsigned long (ULONG and the handles, widened).
enum class Arg { kText, kInt, kUnsigned, kLong, kULong };

bool Accepts(Arg kind, const Conversion &c) {
    const std::string ints = "diouxXc";
    switch (kind) {
        case Arg::kText:
            return c.type == 's' && c.length.empty();
        case Arg::kInt:
            return c.length.empty() && ints.find(c.type) != std::string::npos;
        case Arg::kUnsigned:
            return c.length.empty() && std::string("ouxX").find(c.type) != std::string::npos;
        case Arg::kLong:
            return c.length == "l" && (c.type == 'd' || c.type == 'i');
        case Arg::kULong:
            return c.length == "l" && std::string("ouxX").find(c.type) != std::string::npos;
    }
    return false;
}

const char *KindName(Arg kind) {
    switch (kind) {
        case Arg::kText:
            return "text";
        case Arg::kInt:
            return "int";
        case Arg::kUnsigned:
            return "unsigned";
        case Arg::kLong:
            return "long";
        case Arg::kULong:
            return "unsigned long";
    }
    return "?";
}

using A = Arg;
// Every string the program prints with arguments, and the arguments it passes, in order.
const std::map<unsigned, std::vector<Arg>> &Formats() {
    static const std::map<unsigned, std::vector<Arg>> formats = {
        {5, {A::kInt}},                                               // settings section
        {6, {A::kText, A::kULong, A::kText, A::kText, A::kText}},     // message filter line
        {7, {A::kText}},                                              // excluded group line
        {8, {A::kText}},                                              // included group line
        {9, {A::kUnsigned, A::kUnsigned}},                            // hook library version
        {10, {A::kText, A::kULong, A::kULong}},                       // pointing information
        {11, {A::kULong}},                                            // object window title
        {12, {A::kULong}},                                            // queue title and header
        {13, {}},                                                     // all queues, no argument
        {14, {A::kULong}},                                            // window title and header
        {15, {A::kText, A::kULong, A::kULong, A::kText, A::kULong}},  // traced line
        {16, {A::kText, A::kInt}},                                    // base title
        {17, {A::kULong}},                                            // undefined system message
        {18, {A::kULong}},                                            // undefined user message
        {31, {A::kInt, A::kInt, A::kText}},
        {32, {A::kText, A::kText}},
        {33, {A::kText, A::kText}},
        {34, {A::kText, A::kText}},
        {35, {A::kText, A::kText}},
        {36, {A::kText, A::kText}},
        {37, {A::kText, A::kText}},
        {40, {A::kText, A::kText}},
        {41, {A::kText, A::kLong, A::kText}},
        {42, {A::kText, A::kText, A::kText}},
        {43, {A::kText, A::kText, A::kText, A::kText, A::kText}},
        {44, {A::kText, A::kInt, A::kText, A::kText}},
        {45, {A::kText, A::kText, A::kULong, A::kText}},
        {46, {A::kText, A::kText, A::kULong, A::kInt, A::kText}},
        {47, {A::kText, A::kText, A::kText}},
        {48, {A::kText, A::kText, A::kText, A::kInt, A::kText}},
        {49, {A::kText, A::kText, A::kText}},
        {80, {A::kUnsigned}},                                // no free monitor slot
        {81, {A::kULong, A::kULong, A::kULong, A::kULong}},  // allocation failed
        {82, {A::kText}},                                    // replace the profile?
        {83, {A::kText}},                                    // replace the log file?
        {89, {A::kText}},                                    // the log file cannot be created
        {84, {A::kULong, A::kULong, A::kULong, A::kULong}},  // release of no block
        {85, {A::kULong, A::kULong, A::kULong, A::kText}},   // no help instance
        {86, {A::kULong, A::kULong}},                        // help not associated
        {87, {A::kULong, A::kULong, A::kULong, A::kULong}},  // help manager error
        {88, {}},                                            // all queues question
    };
    return formats;
}

// The profile keywords: compared with field 1 without regard to case.
const std::vector<unsigned> kKeywords = {50, 51, 52, 53, 54, 57, 58, 59,
                                         60, 61, 62, 63, 64, 65, 66};
// The keyword values, compared exactly.
const std::vector<unsigned> kValues = {55, 56, 67, 68, 69};

class ModuleStrings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        CHAR failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
        ASSERT_TRUE(LoadTable()) << "a bundle of strings 0 to 99 is missing";
    }
    void TearDown() override {
        for (PVOID p : bundles) DosFreeResource(p);
        if (hmod) DosFreeModule(hmod);
    }
    // The program's string loader: bundle i / 16 + 1 for each multiple of 16, its code page
    // skipped, then one entry after the other, each a length byte and its text.
    bool LoadTable() {
        const BYTE *pb = nullptr;
        for (unsigned i = 0; i < kStrings; ++i) {
            if (i % 16 == 0) {
                PVOID p = nullptr;
                if (DosGetResource(hmod, RT_STRING, i / 16 + 1, &p) != 0) return false;
                bundles.push_back(p);
                pb = static_cast<const BYTE *>(p) + 2;
            }
            table[i] = reinterpret_cast<const char *>(pb + 1);
            pb += 1 + *pb;
        }
        return true;
    }
    std::string S(unsigned id) const { return table[id]; }

    pm::testing::Desktop desk;
    HMODULE hmod = 0;
    std::vector<PVOID> bundles;
    const char *table[kStrings] = {};
};

TEST_F(ModuleStrings, SevenCompleteBundlesHoldTheHundredStrings) {
    for (unsigned n = 1; n <= kBundles; ++n) {
        PVOID p = nullptr;
        ULONG cb = 0;
        ASSERT_EQ(DosGetResource(hmod, RT_STRING, n, &p), 0u) << "bundle " << n;
        ASSERT_EQ(DosQueryResourceSize(hmod, RT_STRING, n, &cb), 0u);
        // Each bundle decodes with all 16 entries; the loader's walk lands on the same texts.
        size_t walked = 2;
        const BYTE *pb = static_cast<const BYTE *>(p);
        for (unsigned i = 0; i < pm::resfmt::kStringsPerBundle; ++i) {
            auto text = pm::resfmt::StringBundleText(p, cb, i);
            ASSERT_TRUE(text.has_value()) << "bundle " << n << " entry " << i;
            unsigned id = (n - 1) * 16 + i;
            if (id < kStrings) {
                EXPECT_EQ(std::string(*text), S(id)) << "string " << id;
                EXPECT_FALSE(text->empty()) << "string " << id << " has no text";
            } else {
                EXPECT_TRUE(text->empty()) << "id " << id << " lies past the program's strings";
            }
            ASSERT_LT(walked, cb);
            walked += 1 + pb[walked];
        }
        EXPECT_EQ(walked, cb) << "bundle " << n << " holds more than its 16 entries";
        DosFreeResource(p);
    }
    PVOID beyond = nullptr;
    EXPECT_NE(DosGetResource(hmod, RT_STRING, kBundles + 1, &beyond), 0u)
        << "a bundle past id 111 would hold strings nobody loads";
}

TEST_F(ModuleStrings, FixedTextsAreThoseTheBuiltInProfileIsWrittenWith) {
    const std::map<unsigned, std::string> fixed = {{59, "Color"},   {60, "Define"},  {61, "Group"},
                                                   {62, "Include"}, {63, "Exclude"}, {69, "All"}};
    for (const auto &[id, text] : fixed) EXPECT_EQ(S(id), text) << "string " << id;
    // The field separator is the first character of string 30: the blank.
    ASSERT_FALSE(S(30).empty());
    EXPECT_EQ(S(30)[0], ' ');
    EXPECT_EQ(S(0), "TRAVEX");
}

TEST_F(ModuleStrings, EveryFormatTakesExactlyTheArgumentsItsCallersPass) {
    for (const auto &[id, kinds] : Formats()) {
        std::vector<Conversion> conv;
        ASSERT_TRUE(ParseConversions(S(id), conv))
            << "string " << id << " has a conversion formatted printing cannot take: " << S(id);
        ASSERT_EQ(conv.size(), kinds.size())
            << "string " << id << " \"" << S(id) << "\" takes a different number of arguments";
        for (size_t i = 0; i < kinds.size(); ++i)
            EXPECT_TRUE(Accepts(kinds[i], conv[i]))
                << "string " << id << " \"" << S(id) << "\": argument " << i + 1 << " is a "
                << KindName(kinds[i]) << ", printed with %" << conv[i].length << conv[i].type;
    }
}

TEST_F(ModuleStrings, PlainTextsHoldNoConversionAtAll) {
    // Status lines, markers, titles, keywords and dump delimiters are used as they are, and
    // some of them go through formatted printing on the way to the log: no '%' may appear.
    for (unsigned id = 0; id < kStrings; ++id) {
        if (Formats().count(id)) continue;
        EXPECT_EQ(S(id).find('%'), std::string::npos) << "string " << id << ": " << S(id);
    }
}

TEST_F(ModuleStrings, KeywordsAreDistinctWordsWithoutBlanksAndValuesTooWithinTheirRoles) {
    std::set<std::string> seen;
    for (unsigned id : kKeywords) {
        std::string word = S(id);
        ASSERT_FALSE(word.empty()) << "string " << id;
        EXPECT_EQ(word.find_first_of(" \t"), std::string::npos) << "keyword " << id << ": " << word;
        EXPECT_EQ(word.find('"'), std::string::npos) << "keyword " << id << " would read as quoted";
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(word[0])))
            << "keyword " << id << " would read as a number field";
        std::string folded;
        for (char c : word)
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(folded).second)
            << "keyword " << id << " (" << word << ") equals another one without regard to case";
    }
    for (unsigned id : kValues) {
        EXPECT_FALSE(S(id).empty()) << "string " << id;
        EXPECT_EQ(S(id).find_first_of(" \t"), std::string::npos) << "value " << id << ": " << S(id);
    }
    EXPECT_NE(S(55), S(56)) << "the two target-mode words";
    EXPECT_NE(S(67), S(68)) << "the thaw and freeze words";
}

TEST_F(ModuleStrings, CommandLinePrefixesMatchUpperCasedArgumentsAndEachOther) {
    std::string replace = S(70), merge = S(71);
    ASSERT_FALSE(replace.empty());
    EXPECT_EQ(replace.size(), merge.size()) << "the file name starts after the length of 71";
    EXPECT_NE(replace, merge);
    for (const std::string &prefix : {replace, merge}) {
        for (char c : prefix) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << prefix;
        EXPECT_EQ(prefix.find(' '), std::string::npos) << "an argument holds no blank: " << prefix;
    }
    // An argument typed in lower case is upper-cased before the comparison, so it still
    // carries its prefix, and only that one.
    for (const std::string &prefix : {replace, merge}) {
        std::string arg = prefix + "my.pro";
        for (char &c : arg) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char &c : arg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(arg.compare(0, prefix.size(), prefix), 0) << arg;
        const std::string &other = prefix == replace ? merge : replace;
        EXPECT_NE(arg.compare(0, other.size(), other), 0) << arg;
    }
}

TEST_F(ModuleStrings, FormattedNamesAndTitlesFitTheirBuffers) {
    // The settings section: 32 bytes, distinct per instance.
    std::set<std::string> sections;
    for (int instance = 1; instance <= 8; ++instance) {
        char buf[256];
        int n = std::snprintf(buf, sizeof buf, S(5).c_str(), instance);
        EXPECT_GT(n, 0);
        EXPECT_LE(n, 31) << buf;
        sections.insert(buf);
        // The base title: the window-list entry's 64 bytes, with the instance number in it.
        n = std::snprintf(buf, sizeof buf, S(16).c_str(), S(0).c_str(), instance);
        EXPECT_LE(n, 63) << buf;
        EXPECT_NE(std::string(buf).find(std::to_string(instance)), std::string::npos) << buf;
        EXPECT_NE(std::string(buf).find(S(0)), std::string::npos) << buf;
    }
    EXPECT_EQ(sections.size(), 8u);
    // A traced line of a long name and the widest numbers still fits the 256 characters the
    // list keeps and shows the numbers in hexadecimal.
    char line[512];
    int n = std::snprintf(line, sizeof line, S(15).c_str(), "WM_QUERYFRAMECTLCOUNT", 0xFFFFFFFFul,
                          0x12345678ul, S(22).c_str(), 0x8000001Aul);
    EXPECT_LE(n, 256) << line;
    EXPECT_NE(std::string(line).find("12345678"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find("8000001A"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find(S(22)), std::string::npos) << line;
    EXPECT_NE(S(22), S(23)) << "posted and sent messages are told apart";
    // Undefined names show the message number.
    std::snprintf(line, sizeof line, S(17).c_str(), 0x0FFFul);
    EXPECT_NE(std::string(line).find("FFF"), std::string::npos) << line;
    std::snprintf(line, sizeof line, S(18).c_str(), 0x1000ul);
    EXPECT_NE(std::string(line).find("1000"), std::string::npos) << line;
}

// The lines the writer's formats produce for the arguments it passes.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstField(const std::string &line) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool SameWord(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TEST_F(ModuleStrings, WriterHeadingsReadBackAsCommentsOrBlankLines) {
    // Headings and the first and last line are whole lines that the reader ignores: blank,
    // or led by a word that is no keyword with an action (the comment words are allowed).
    const std::vector<unsigned> actionKeywords = {50, 51, 52, 53, 54, 57, 58,
                                                  59, 60, 61, 62, 63, 66};
    struct Heading {
        unsigned id;
        std::string text;
    };
    char buf[512];
    std::vector<Heading> headings;
    std::snprintf(buf, sizeof buf, S(31).c_str(), 1, 10, "\n");
    headings.push_back({31, buf});
    for (unsigned id : {32u, 33u, 34u, 35u, 36u}) {
        std::snprintf(buf, sizeof buf, S(id).c_str(), "\n", "\n\n");
        headings.push_back({id, buf});
    }
    for (unsigned id : {37u, 40u}) {
        std::snprintf(buf, sizeof buf, S(id).c_str(), "\n", "\n");
        headings.push_back({id, buf});
    }
    EXPECT_NE(headings[0].text.find("1.10"), std::string::npos) << headings[0].text;
    for (const Heading &h : headings) {
        ASSERT_FALSE(h.text.empty());
        EXPECT_EQ(h.text.back(), '\n') << "string " << h.id << " must end its line";
        for (const std::string &line : Lines(h.text)) {
            std::string first = FirstField(line);
            for (unsigned kw : actionKeywords)
                EXPECT_FALSE(SameWord(first, S(kw)))
                    << "string " << h.id << " gives a line read as keyword " << kw << ": " << line;
        }
    }
}

TEST_F(ModuleStrings, WriterLinesPutTheKeywordFirstAndTheFieldsInReadingOrder) {
    char buf[512];
    struct Case {
        unsigned id;
        std::string text;
        std::vector<std::string> fields;  // as the reader splits them, quotes removed
    };
    std::vector<Case> cases;
    std::snprintf(buf, sizeof buf, S(41).c_str(), S(50).c_str(), -12l, "\n");
    cases.push_back({41, buf, {S(50), "-12"}});
    std::snprintf(buf, sizeof buf, S(42).c_str(), S(54).c_str(), S(56).c_str(), "\n");
    cases.push_back({42, buf, {S(54), S(56)}});
    std::snprintf(buf, sizeof buf, S(43).c_str(), S(58).c_str(), "\"", "10.System Monospaced", "\"",
                  "\n");
    cases.push_back({43, buf, {S(58), "10.System Monospaced"}});
    std::snprintf(buf, sizeof buf, S(44).c_str(), S(59).c_str(), 3, "CLR_RED", "\n");
    cases.push_back({44, buf, {S(59), "3", "CLR_RED"}});
    std::snprintf(buf, sizeof buf, S(45).c_str(), S(60).c_str(), "WM my name", 0x1005ul, "\n");
    cases.push_back({45, buf, {S(60), "WM my name", "0x1005"}});
    std::snprintf(buf, sizeof buf, S(46).c_str(), S(60).c_str(), "WM_X", 0x12ul, 8, "\n");
    cases.push_back({46, buf, {S(60), "WM_X", "0x12", "8"}});
    std::snprintf(buf, sizeof buf, S(47).c_str(), S(63).c_str(), "Mouse Movement", "\n");
    cases.push_back({47, buf, {S(63), "Mouse Movement"}});
    std::snprintf(buf, sizeof buf, S(48).c_str(), "\n", S(61).c_str(), "Static Control", 2, "\n\n");
    cases.push_back({48, buf, {S(61), "Static Control", "2"}});
    std::string thaw = S(67) + " ";
    std::snprintf(buf, sizeof buf, S(49).c_str(), S(66).c_str(), "WM_PAINT", thaw.c_str());
    cases.push_back({49, buf, {S(66), "WM_PAINT", S(67)}});

    for (const Case &c : cases) {
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(c.text.back(), '\n') << "string " << c.id << " must end its line";
        // The one line that is not blank holds the fields, split as the reader splits them.
        std::vector<std::string> lines;
        for (const std::string &line : Lines(c.text))
            if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << "string " << c.id << ": " << c.text;
        const std::string &line = lines[0];
        std::vector<std::string> fields;
        size_t i = 0;
        while (fields.size() < 6) {
            while (i < line.size() && line[i] == ' ') ++i;
            if (i >= line.size()) break;
            size_t end;
            if (line[i] == '"') {
                end = line.find('"', i + 1);
                fields.push_back(line.substr(i + 1, end == std::string::npos ? end : end - i - 1));
                i = end == std::string::npos ? line.size() : end + 1;
            } else {
                end = line.find(' ', i);
                fields.push_back(line.substr(i, end == std::string::npos ? end : end - i));
                i = end == std::string::npos ? line.size() : end + 1;
            }
        }
        ASSERT_GE(fields.size(), c.fields.size()) << "string " << c.id << ": " << line;
        for (size_t f = 0; f < c.fields.size(); ++f) {
            if (c.fields[f].rfind("0x", 0) == 0)
                EXPECT_EQ(std::stoul(fields[f], nullptr, 0), std::stoul(c.fields[f], nullptr, 0))
                    << "string " << c.id << " field " << f + 1 << ": " << line;
            else
                EXPECT_EQ(fields[f], c.fields[f]) << "string " << c.id << " field " << f + 1;
        }
    }
}

}  // namespace
