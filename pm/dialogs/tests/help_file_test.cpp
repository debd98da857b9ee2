// The help file reader and pmhelpc: a good file read into panels, blocks and resolved
// links; a table of faulty files, each with the line and message the checker reports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "dialogs/help_file.h"

using namespace pm::help;

namespace {

TEST(HelpFile, ReadsPanelsBlocksAndLinks) {
    const char *text =
        "; the sample's help\n"
        ".panel 100 main Main window\n"
        "The main window shows\n"
        "  the [keys](keys) and [more](300).\n"
        "\n"
        "- first item\n"
        "  goes on\n"
        "- second \\[not a link\\]\n"
        "After the list.\n"
        ".panel 200 keys Keys\n"
        "Back to [the main window](main).\n"
        ".panel 300 more More\n"
        "Nothing.\n";
    HelpFile f;
    std::vector<Fault> faults;
    ASSERT_TRUE(ReadHelpFile(text, f, faults)) << (faults.empty() ? "" : faults[0].message);
    ASSERT_EQ(f.panels.size(), 3u);
    const Panel &p = f.panels[0];
    EXPECT_EQ(p.id, 100);
    EXPECT_EQ(p.name, "main");
    EXPECT_EQ(p.title, "Main window");
    EXPECT_EQ(p.line, 2);
    ASSERT_EQ(p.blocks.size(), 4u);
    EXPECT_EQ(p.blocks[0].kind, Block::kParagraph);
    ASSERT_EQ(p.blocks[0].runs.size(), 5u);
    EXPECT_EQ(p.blocks[0].runs[0].text, "The main window shows the ");
    EXPECT_EQ(p.blocks[0].runs[1].text, "keys");
    EXPECT_EQ(p.blocks[0].runs[1].link, 1);
    EXPECT_EQ(p.blocks[0].runs[3].text, "more");
    EXPECT_EQ(p.blocks[0].runs[3].link, 2);
    EXPECT_EQ(p.blocks[1].kind, Block::kListItem);
    EXPECT_EQ(p.blocks[1].runs[0].text, "first item goes on");
    EXPECT_EQ(p.blocks[2].runs[0].text, "second [not a link]");
    EXPECT_EQ(p.blocks[3].kind, Block::kParagraph);
    EXPECT_EQ(f.panels[1].blocks[0].runs[1].link, 0);
    EXPECT_EQ(f.FindId(300), 2);
    EXPECT_EQ(f.FindName("keys"), 1);
    EXPECT_EQ(f.FindName("none"), -1);
}

struct FaultCase {
    const char *name;
    const char *text;
    int line;
    const char *message;
};

const FaultCase kFaults[] = {
    {"UnknownLinkName", ".panel 1 a A\nsee [b](b)\n", 2, "unknown link target 'b'"},
    {"UnknownLinkNumber", ".panel 1 a A\n\nsee [two](2)\n", 3, "unknown link target '2'"},
    {"DuplicateNumber", ".panel 1 a A\n.panel 1 b B\n", 2,
     "duplicate panel number 1 (first at line 1)"},
    {"DuplicateName", ".panel 1 a A\ntext\n.panel 2 a B\n", 3,
     "duplicate panel name 'a' (first at line 1)"},
    {"UnterminatedLink", ".panel 1 a A\nsee [here\n", 2, "unterminated link: '[' without ']'"},
    {"NestedBracket", ".panel 1 a A\nsee [x [y](a)\n", 2, "unterminated link: '[' without ']'"},
    {"UnterminatedTarget", ".panel 1 a A\nsee [here](a\n", 2,
     "unterminated link target: '(' without ')'"},
    {"LinkWithoutTarget", ".panel 1 a A\nsee [here] now\n", 2,
     "link without a target: ']' not followed by '('"},
    {"StrayBracket", ".panel 1 a A\nsee ] now\n", 2, "']' outside a link"},
    {"EmptyLinkText", ".panel 1 a A\nsee [ ](a)\n", 2, "link with no text"},
    {"BadLinkTarget", ".panel 1 a A\nsee [x](a b)\n", 2,
     "link target must be a panel number or name"},
    {"TextBeforePanel", "hello\n.panel 1 a A\n", 1, "text outside a panel"},
    {"UnknownDirective", ".panel 1 a A\n.pannel 2 b B\n", 2, "unknown directive '.pannel'"},
    {"PanelNumberZero", ".panel 0 a A\n", 1, "panel number must be 1 to 65535"},
    {"PanelNumberTooBig", ".panel 70000 a A\n", 1, "panel number must be 1 to 65535"},
    {"PanelNumberMissing", ".panel a A\n", 1, "panel number must be 1 to 65535"},
    {"PanelNameBad", ".panel 3 9x A\n", 1, "panel name missing or not a name"},
    {"PanelTitleMissing", ".panel 3 x\n", 1, "panel x has no title"},
    {"ControlCharacter", ".panel 1 a A\nbell\a\n", 2, "control character in text"},
    {"Empty", "; nothing\n", 0, "no panels"},
};

class HelpFileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HelpFileFaults, ReaderReportsTheFaultAtItsLine) {
    const FaultCase &c = GetParam();
    HelpFile f;
    std::vector<Fault> faults;
    EXPECT_FALSE(ReadHelpFile(c.text, f, faults));
    ASSERT_EQ(faults.size(), 1u) << faults[0].message;
    EXPECT_EQ(faults[0].line, c.line);
    EXPECT_EQ(faults[0].message, c.message);
}

// Runs bin/pmhelpc on `args`; its standard output and exit status.
int RunChecker(const std::vector<std::string> &args, std::string &out) {
    std::string cmd = "\"" + std::string(PMHELPC) + "\"";
    for (const std::string &a : args) cmd += " \"" + a + "\"";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    out.clear();
    while (fgets(buf, sizeof buf, p)) out += buf;
    int st = pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string WriteTemp(const std::string &name, const std::string &text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST_P(HelpFileFaults, CheckerPrintsFileLineMessageAndFails) {
    const FaultCase &c = GetParam();
    std::string path = WriteTemp(std::string(c.name) + ".hlp", c.text);
    std::string out;
    EXPECT_EQ(RunChecker({path}, out), 1);
    EXPECT_EQ(out, path + ":" + std::to_string(c.line) + ": " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, HelpFileFaults, ::testing::ValuesIn(kFaults),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(HelpFileChecker, ReportsEveryFaultOfEveryFileAndCopiesOnlyCleanFiles) {
    std::string bad = WriteTemp("two_faults.hlp", ".panel 1 a A\nsee [b](b)\n.panel 1 c C\n");
    std::string good = WriteTemp("good.hlp", ".panel 1 a A\nsee [a](a)\n");
    std::string out;
    EXPECT_EQ(RunChecker({good, bad}, out), 1);
    EXPECT_EQ(out, bad + ":3: duplicate panel number 1 (first at line 1)\n" + bad +
                       ":2: unknown link target 'b'\n");
    std::string copy = ::testing::TempDir() + "copied.hlp";
    std::remove(copy.c_str());
    EXPECT_EQ(RunChecker({"-o", copy, good}, out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(access(copy.c_str(), R_OK), 0);
    EXPECT_EQ(RunChecker({"-o", copy, bad}, out), 1);
    EXPECT_NE(access(copy.c_str(), F_OK), 0);
    EXPECT_EQ(RunChecker({::testing::TempDir() + "missing.hlp"}, out), 1);
    EXPECT_EQ(out, ::testing::TempDir() + "missing.hlp:0: cannot open the file\n");
}

}  // namespace
