// Tests of the built-in default profile text: the committed default.pro is the generator's
// output, and the text has its line ends, Ctrl-Z, sections and column layout.
#include "resources/default_profile_text.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Generated()
{
    char *pBuffer = nullptr;
    size_t cb = 0;
    FILE *pFile = open_memstream(&pBuffer, &cb);
    WriteDefaultProfileText(pFile);
    fclose(pFile);
    std::string text(pBuffer, cb);
    free(pBuffer);
    return text;
}

std::string Committed()
{
    std::ifstream in(DEFAULT_PROFILE_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines without their CR LF; the Ctrl-Z after the last line is not a line.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t pos = 0, end;
    while ((end = text.find("\r\n", pos)) != std::string::npos) {
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST(DefaultProfileText, CommittedFileIsTheGeneratorsOutput)
{
    std::string committed = Committed();
    ASSERT_FALSE(committed.empty()) << DEFAULT_PROFILE_FILE;
    EXPECT_TRUE(committed == Generated())
        << "regenerate with: make_default_profile app/resources/default.pro";
}

TEST(DefaultProfileText, Has521CrLfLinesThenCtrlZ)
{
    std::string text = Generated();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.back(), '\x1A');
    EXPECT_EQ(text.substr(text.size() - 3, 2), "\r\n");
    EXPECT_EQ(Lines(text).size(), 521u);
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    EXPECT_EQ(text.find('\x1A'), text.size() - 1);
}

TEST(DefaultProfileText, SectionsAndColumnsAreAsLaidOut)
{
    std::vector<std::string> lines = Lines(Generated());
    ASSERT_EQ(lines.size(), 521u);
    EXPECT_NE(lines[0].find("TRAVEX default profile"), std::string::npos);
    EXPECT_EQ(lines[0].substr(0, 3), "/* ");
    EXPECT_EQ(lines[2].substr(0, 3), "/* ");
    EXPECT_EQ(lines[4], "/* Color Definitions */");
    const char *apszColors[] = {"SYSCLR_WINDOWTEXT",
                                "SYSCLR_ACTIVETITLE",
                                "SYSCLR_WINDOWSTATICTEXT",
                                "CLR_RED",
                                "CLR_PINK",
                                "CLR_DARKGREEN",
                                "CLR_DARKCYAN",
                                "CLR_BLUE"};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(lines[6 + i], "Color   " + std::to_string(i + 1) + " " + apszColors[i]);

    int cGroups = 0, cDefines = 0;
    for (const std::string &line : lines) {
        if (line.rfind("Group", 0) == 0) {
            cGroups++;
            ASSERT_EQ(line.size(), 40u) << line;
            EXPECT_EQ(line.substr(5, 3), "   ") << line;
            EXPECT_NE(line[8], ' ') << line;
            EXPECT_EQ(line[38], ' ') << line;
            EXPECT_EQ(line[39], '1') << line;
        } else if (line.rfind(" Define ", 0) == 0) {
            cDefines++;
            ASSERT_EQ(line.size(), 45u) << line;
            EXPECT_NE(line[8], ' ') << line;
            EXPECT_EQ(line[38], ' ') << line;
            EXPECT_EQ(line.substr(39, 2), "0x") << line;
            for (int k = 41; k < 45; k++)
                EXPECT_TRUE(isdigit((unsigned char)line[k]) || (line[k] >= 'A' && line[k] <= 'F'))
                    << line;
        }
    }
    EXPECT_EQ(cGroups, 32);
    EXPECT_EQ(cDefines, 403);
    EXPECT_EQ(lines[153], "Group   Static Control                 1");

    std::vector<std::string> tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "/* Standard message status */", "",
                                              "Include All", "", "Exclude MouseMovement", "",
                                              "Exclude WM_QUERYFOCUSCHAIN"}));
}

}  // namespace
