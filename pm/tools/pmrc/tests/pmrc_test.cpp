// Tests of the script compiler: each statement compiles to the binary form the layer
// decodes, string bundles have the platform's layout byte for byte, and errors carry the
// file and line of their cause.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "resources/resource_formats.h"
#include "script_compiler.h"

using namespace pmrc;
using namespace pm::resfmt;
using namespace std::string_literals;

namespace {

std::string Data(const char *name) {
    return std::string(PMRC_TEST_DATA) + name;
}

std::string Repeat(const std::string &text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Compiles a script named t.rc; files named in `files` come from memory, others from disk.
CompileResult Compile(const std::string &script, std::map<std::string, std::string> files = {}) {
    CompileOptions o;
    o.reader = [files](const std::string &path, std::string &content) {
        auto it = files.find(path);
        if (it == files.end()) return ReadFileFromDisk(path, content);
        content = it->second;
        return ReadStatus::Read;
    };
    return CompileScript("t.rc", script, o);
}

const Resource *Find(const CompileResult &r, uint32_t type, uint32_t id) {
    for (const Resource &res : r.resources)
        if (res.type == type && res.id == id) return &res;
    return nullptr;
}

Bytes Entry(const std::string &text) {
    Bytes b{uint8_t(text.size() + 1)};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

Bytes Bundle(uint16_t codepage, const std::map<unsigned, std::string> &texts) {
    Bytes b{uint8_t(codepage), uint8_t(codepage >> 8)};
    for (unsigned i = 0; i < 16; ++i) {
        auto it = texts.find(i);
        Bytes e = Entry(it == texts.end() ? "" : it->second);
        b.insert(b.end(), e.begin(), e.end());
    }
    return b;
}

ScriptError CompileError(const std::string &script, std::map<std::string, std::string> files = {}) {
    try {
        Compile(script, files);
    } catch (const ScriptError &e) {
        return e;
    }
    return ScriptError{"", 0, "no error"};
}

// A folder of its own for one test, with a FIFO, a folder and files of given sizes in it;
// removed at the end.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string &name)
        : path_(testing::TempDir() + "pmrc_" + std::to_string(getpid()) + "_" + name) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ + "/folder");
        EXPECT_EQ(mkfifo(fifo().c_str(), 0600), 0);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string fifo() const { return path_ + "/fifo"; }
    std::string folder() const { return path_ + "/folder"; }
    // A file of `size` zero bytes that takes no room on disk.
    std::string sparse(const std::string &name, off_t size) const {
        std::string path = path_ + "/" + name;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0) << path;
        EXPECT_EQ(ftruncate(fd, size), 0) << path;
        close(fd);
        return path;
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

TEST(StringTable, BundlesHoldSixteenEntriesWithAbsentIdsAsEmptyEntries) {
    CompileResult r = Compile(
        "STRINGTABLE\nBEGIN\n 0, \"zero\"\n 1 \"one\"\n 2, \"two\"\n"
        " 17, \"seventeen\"\n 31, \"last\"\n 100, \"hun\" \"dred\"\nEND\n");
    ASSERT_EQ(r.resources.size(), 3u);
    // Bundle 1: ids 0 to 2, the last 13 strings absent.
    ASSERT_NE(Find(r, 5, 1), nullptr);
    EXPECT_EQ(Find(r, 5, 1)->data, Bundle(850, {{0, "zero"}, {1, "one"}, {2, "two"}}));
    // Bundle 2: ids 16 to 31, 16 absent, 17 and 31 present.
    ASSERT_NE(Find(r, 5, 2), nullptr);
    EXPECT_EQ(Find(r, 5, 2)->data, Bundle(850, {{1, "seventeen"}, {15, "last"}}));
    // Bundle 7: id 100 is entry 4 of ids 96 to 111; bundles 3 to 6 hold nothing and are absent.
    ASSERT_NE(Find(r, 5, 7), nullptr);
    EXPECT_EQ(Find(r, 5, 7)->data, Bundle(850, {{4, "hundred"}}));
    EXPECT_EQ(Find(r, 5, 3), nullptr);
}

TEST(StringTable, BundleBytesAreExactlyCodePageThenLengthTextZero) {
    CompileResult r = Compile("CODEPAGE 437\nSTRINGTABLE { 1 \"AB\" }");
    ASSERT_EQ(r.resources.size(), 1u);
    Bytes expected = {0xb5, 0x01, 0x01, 0x00, 0x03, 'A', 'B', 0x00};
    for (int i = 2; i < 16; ++i) expected.insert(expected.end(), {0x01, 0x00});
    EXPECT_EQ(r.resources[0].data, expected);
    EXPECT_EQ(StringBundleText(expected.data(), expected.size(), 1).value(), "AB");
    EXPECT_EQ(StringBundleText(expected.data(), expected.size(), 15).value(), "");
}

TEST(StringTable, ByteOrderMarkAndCrLfLinesAreAccepted) {
    CompileResult r = Compile("\xEF\xBB\xBFSTRINGTABLE\r\nBEGIN\r\n 1, \"a\"\r\nEND\r\n");
    const Bytes &b = r.resources.at(0).data;
    EXPECT_EQ(StringBundleText(b.data(), b.size(), 1).value(), "a");
}

TEST(StringTable, LongestTextFitsTheLengthByte) {
    std::string text(254, 'x');
    CompileResult r = Compile("STRINGTABLE BEGIN 3 \"" + text + "\" END");
    const Bytes &b = r.resources.at(0).data;
    EXPECT_EQ(b[2 + 3 * 2], 255);
    EXPECT_EQ(StringBundleText(b.data(), b.size(), 3).value(), text);
}

TEST(StringTable, EscapesAndDefinedIdsAreUnderstood) {
    CompileResult r =
        Compile("#define IDS_TAB 5\nSTRINGTABLE BEGIN IDS_TAB + 1, \"a\\tb\\x41\\\"\" END", {});
    const Bytes &b = r.resources.at(0).data;
    EXPECT_EQ(StringBundleText(b.data(), b.size(), 6).value(), "a\tbA\"");
}

TEST(Menu, ItemsSubmenusCascadesSeparatorsStylesAndAttributes) {
    CompileResult r = Compile(R"(
MENU 1
BEGIN
    SUBMENU "~File", 1100
    BEGIN
        MENUITEM "~Open...\tCtrl+O", 1101
        MENUITEM SEPARATOR
        SUBMENU "~Recent", 1150, MIS_TEXT, MIA_FRAMED
        BEGIN
            MENUITEM "One", 1151, MIS_TEXT, MIA_CHECKED | MIA_DISABLED
        END
        MENUITEM "E~xit", SC_CLOSE, MIS_SYSCOMMAND
    END
    MENUITEM "~Help", 1600, MIS_HELP | MIS_BREAK | NOT MIS_TEXT
END)");
    const Resource *res = Find(r, 3, 1);
    ASSERT_NE(res, nullptr);
    MenuForm m;
    ASSERT_TRUE(DecodeMenu(res->data.data(), res->data.size(), m));
    ASSERT_EQ(m.items.size(), 2u);
    const MenuItemForm &file = m.items[0];
    EXPECT_EQ(file.text, "~File");
    EXPECT_EQ(file.id, 1100);
    EXPECT_EQ(file.style, 0x0011);  // MIS_TEXT | MIS_SUBMENU
    ASSERT_EQ(file.submenu.size(), 4u);
    EXPECT_EQ(file.submenu[0].text, "~Open...\tCtrl+O");
    EXPECT_EQ(file.submenu[0].style, 0x0001);
    EXPECT_EQ(file.submenu[1].style, 0x0004);  // MIS_SEPARATOR
    const MenuItemForm &recent = file.submenu[2];
    EXPECT_EQ(recent.style, 0x0011);
    EXPECT_EQ(recent.attribute, 0x1000);
    ASSERT_EQ(recent.submenu.size(), 1u);
    EXPECT_EQ(recent.submenu[0].attribute, 0x6000);
    EXPECT_EQ(file.submenu[3].id, 0x8004);
    EXPECT_EQ(file.submenu[3].style, 0x0041);
    EXPECT_EQ(m.items[1].style, 0x0480);  // MIS_HELP | MIS_BREAK, MIS_TEXT removed
}

TEST(AccelTable, CharacterAndVirtualKeysWithShiftCtrlAlt) {
    CompileResult r = Compile(R"(
CODEPAGE 437
ACCELTABLE 1
BEGIN
    "o", 1101, CONTROL
    "^X", 1104
    VK_F3, 1104, VIRTUALKEY
    VK_DELETE, 1302, VIRTUALKEY, SHIFT
    "a", 1300, ALT, CHAR
    VK_F1, SC_HELPEXTENDED, VIRTUALKEY, SYSCOMMAND
    0x41, 1400
END)");
    const Resource *res = Find(r, 8, 1);
    ASSERT_NE(res, nullptr);
    AccelTableForm t;
    ASSERT_TRUE(DecodeAccelTable(res->data.data(), res->data.size(), t));
    EXPECT_EQ(t.codepage, 437);
    struct Case {
        uint16_t fs, key, cmd;
    };
    const Case cases[] = {{0x0011, 'o', 1101},  {0x0011, 'X', 1104}, {0x0002, 0x22, 1104},
                          {0x000a, 0x1b, 1302}, {0x0021, 'a', 1300}, {0x0102, 0x20, 0x8014},
                          {0x0001, 0x41, 1400}};
    ASSERT_EQ(t.entries.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.entries[i].fs, cases[i].fs) << i;
        EXPECT_EQ(t.entries[i].key, cases[i].key) << i;
        EXPECT_EQ(t.entries[i].cmd, cases[i].cmd) << i;
    }
    // The form is the ACCELTABLE record: count, code page, then fs/key/cmd words.
    EXPECT_EQ(res->data.size(), 4u + 6u * std::size(cases));
    EXPECT_EQ(res->data[0], std::size(cases));
}

TEST(Dialog, FrameAndControlsWithClassesStylesAndFonts) {
    CompileResult r = Compile(R"(
DLGTEMPLATE 7000
BEGIN
    DIALOG "Note", 7000, 10, 20, 200, 60, WS_VISIBLE | NOT FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU
    FONT "8.Helv"
    BEGIN
        LTEXT "Text:", 7101, 5, 45, 40, 8
        ENTRYFIELD "", 7100, 10, 30, 180, 10, ES_READONLY | NOT ES_AUTOSCROLL
        DEFPUSHBUTTON "OK", DID_OK, 10, 5, 40, 14
        PUSHBUTTON "Cancel", DID_CANCEL, 60, 5, 40, 14, NOT WS_TABSTOP
        LISTBOX 6100, 5, 5, 100, 50, LS_MULTIPLESEL
        ICON 1, 5100, 5, 5, 0, 0
        CONTROL "Custom", 7200, -1, 2, 3, 4, "MyClass"
        CONTROL "", 7201, 1, 2, 3, 4, WC_LISTBOX, WS_VISIBLE | LS_OWNERDRAW
        PRESPARAMS PP_FONTNAMESIZE, "10.Courier"
    END
END)");
    const Resource *res = Find(r, 4, 7000);
    ASSERT_NE(res, nullptr);
    DialogForm d;
    ASSERT_TRUE(DecodeDialog(res->data.data(), res->data.size(), d));
    EXPECT_EQ(d.frame.text, "Note");
    EXPECT_EQ(d.frame.id, 7000);
    EXPECT_EQ(d.frame.classNumber, 0xffff0001u);
    EXPECT_EQ(d.frame.x, 10);
    EXPECT_EQ(d.frame.y, 20);
    EXPECT_EQ(d.frame.cx, 200);
    EXPECT_EQ(d.frame.cy, 60);
    EXPECT_EQ(d.frame.style, 0x80000000u | 0x10 | 0x10000000u | 0x04000000u);
    EXPECT_EQ(d.frame.frameFlags, 3u);
    EXPECT_EQ(d.frame.font, "8.Helv");
    struct Case {
        uint16_t id;
        uint32_t cls;
        const char *text;
        uint32_t style;
        const char *font;
    };
    const Case cases[] = {
        {7101, 0xffff0005, "Text:", 0x80010001, ""},
        {7100, 0xffff0006, "", 0x80020028, ""},
        {1, 0xffff0003, "OK", 0x80020400, ""},
        {2, 0xffff0003, "Cancel", 0x80000000, ""},
        {6100, 0xffff0007, "", 0x80020001, ""},
        {5100, 0xffff0005, "#1", 0x80000003, ""},
        {7200, 0, "Custom", 0, ""},
        {7201, 0xffff0007, "", 0x80000002, "10.Courier"},
    };
    ASSERT_EQ(d.controls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DialogItemForm &c = d.controls[i];
        EXPECT_EQ(c.id, cases[i].id) << i;
        EXPECT_EQ(c.classNumber, cases[i].cls) << i;
        EXPECT_EQ(c.text, cases[i].text) << i;
        EXPECT_EQ(c.style, cases[i].style) << i;
        EXPECT_EQ(c.font, cases[i].font) << i;
    }
    EXPECT_EQ(d.controls[6].className, "MyClass");
    EXPECT_EQ(d.controls[6].x, -1);
    EXPECT_EQ(d.controls[4].cx, 100);
}

TEST(Dialog, RecordsWithShortTextsDecode) {
    // Window records with empty texts are the smallest there are; a template made of them
    // (a one-letter title, unnamed entry fields and list boxes) must still read back.
    CompileResult r = Compile(R"(
DLGTEMPLATE 7000
BEGIN
    DIALOG "e", 3500, 10, 0, 20, 200
    BEGIN
        ENTRYFIELD "", 1, 0, 0, 1, 1
        ENTRYFIELD "", 2, 0, 0, 1, 1
        LISTBOX 3, 0, 0, 1, 1
        LISTBOX 4, 0, 0, 1, 1
        LISTBOX 5, 0, 0, 1, 1
        LISTBOX 6, 0, 0, 1, 1
        LISTBOX 7, 0, 0, 1, 1
        LISTBOX 8, 0, 0, 1, 1
        LISTBOX 9, 0, 0, 1, 1
        LISTBOX 10, 0, 0, 1, 1
        LISTBOX 11, 0, 0, 1, 1
        LISTBOX 12, 0, 0, 1, 1
        LISTBOX 13, 0, 0, 1, 1
        LISTBOX 14, 0, 0, 1, 1
        LISTBOX 15, 0, 0, 1, 1
        LISTBOX 16, 0, 0, 1, 1
    END
END
DLGTEMPLATE 7001 { DIALOG "e", 3501, 10, 0, 20, 200, 6 { } })");
    for (unsigned id : {7000u, 7001u}) {
        const Resource *res = Find(r, 4, id);
        ASSERT_NE(res, nullptr) << id;
        DialogForm d;
        ASSERT_TRUE(DecodeDialog(res->data.data(), res->data.size(), d)) << id;
        EXPECT_EQ(d.frame.text, "e");
        EXPECT_EQ(d.controls.size(), id == 7000u ? 16u : 0u);
        EXPECT_EQ(EncodeDialog(d), res->data) << id;
    }
}

TEST(Pointer, SeveralSizesEachWithItsHotSpotAndPixels) {
    CompileResult r = Compile("POINTER 310 \"" + Data("pointer32.png") + "\" HOTSPOT 1, 30, \"" +
                              Data("pointer40.png") + "\"\nICON 1 \"" + Data("gray4.png") + "\"");
    const Resource *res = Find(r, 1, 310);
    ASSERT_NE(res, nullptr);
    PointerForm p;
    ASSERT_TRUE(DecodePointer(res->data.data(), res->data.size(), p));
    EXPECT_FALSE(p.icon);
    ASSERT_EQ(p.images.size(), 2u);
    const PointerImageForm &a = p.images[0];
    EXPECT_EQ(a.cx, 32);
    EXPECT_EQ(a.cy, 32);
    EXPECT_EQ(a.xHotspot, 1);
    EXPECT_EQ(a.yHotspot, 30);
    // Pixel (x, y) from the top: red x*4, green y*4, blue 32, opaque in the left half.
    EXPECT_EQ(a.pixels[0], 0xff000020u);
    EXPECT_EQ(a.pixels[3 * 32 + 5], 0xff140c20u);
    EXPECT_EQ(a.pixels[3 * 32 + 20] >> 24, 0u);
    const PointerImageForm &b = p.images[1];
    EXPECT_EQ(b.cx, 40);
    EXPECT_EQ(b.xHotspot, 20);  // centre unless given
    EXPECT_EQ(b.yHotspot, 20);
    EXPECT_EQ(b.pixels[39 * 40 + 1], 0xff049c28u);
    EXPECT_EQ(PointerBestImage(p, 40, 40), &p.images[1]);
    EXPECT_EQ(PointerBestImage(p, 36, 36), &p.images[1]);
    EXPECT_EQ(PointerBestImage(p, 16, 16), &p.images[0]);
    EXPECT_EQ(PointerBestImage(p, 64, 64), &p.images[1]);

    const Resource *icon = Find(r, 1, 1);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(DecodePointer(icon->data.data(), icon->data.size(), p));
    EXPECT_TRUE(p.icon);
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].pixels[1 * 4 + 2], 0xff212121u);  // grey 2*16+1, opaque
}

TEST(HelpTables, ItemsAndSubitemsInOrderEndedByZero) {
    CompileResult r = Compile(R"(
HELPTABLE 1600
BEGIN
    HELPITEM 1, 1, 20100
    HELPITEM 2000, 20000, 2000
END
HELPSUBTABLE 1
BEGIN
    HELPSUBITEM 1500, 1500
    HELPSUBITEM SC_HELPEXTENDED, 1611
END
HELPSUBTABLE 20000 SUBITEMSIZE 2
BEGIN
END)");
    const Resource *t = Find(r, 18, 1600);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data, (Bytes{1, 0, 1, 0, 0x84, 0x4e, 0xd0, 0x07, 0x20, 0x4e, 0xd0, 0x07, 0, 0}));
    HelpTableForm ht;
    ASSERT_TRUE(DecodeHelpTable(t->data.data(), t->data.size(), ht));
    ASSERT_EQ(ht.items.size(), 2u);
    EXPECT_EQ(ht.items[1].extendedPanel, 2000);
    const Resource *s = Find(r, 19, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->data, (Bytes{2, 0, 0xdc, 0x05, 0xdc, 0x05, 0x14, 0x80, 0x4b, 0x06, 0, 0}));
    const Resource *empty = Find(r, 19, 20000);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->data, (Bytes{2, 0, 0, 0}));
    HelpSubtableForm st;
    ASSERT_TRUE(DecodeHelpSubtable(empty->data.data(), empty->data.size(), st));
    EXPECT_TRUE(st.items.empty());
}

TEST(RawResource, FileBytesOfAnyTypeAndId) {
    std::string bytes("line one\r\n\0\xff", 12);
    CompileResult r = Compile("RESOURCE 256 1 \"data.bin\"\nRESOURCE RT_RCDATA, 7, \"empty\"",
                              {{"data.bin", bytes}, {"empty", ""}});
    ASSERT_NE(Find(r, 256, 1), nullptr);
    EXPECT_EQ(std::string(Find(r, 256, 1)->data.begin(), Find(r, 256, 1)->data.end()), bytes);
    ASSERT_NE(Find(r, 9, 7), nullptr);
    EXPECT_TRUE(Find(r, 9, 7)->data.empty());
    ASSERT_EQ(r.dependencies.size(), 2u);
}

TEST(Includes, HeadersGiveTheirDefinesAndNothingElse) {
    CompileResult r = Compile(
        "#include \"ids.h\"\n#include <os2.h>\nSTRINGTABLE BEGIN IDS_A \"a\" IDS_B \"b\" END",
        {{"ids.h",
          "#ifndef IDS_H\n#define IDS_H\n#define IDS_A 0x10 /* first */\n"
          "#define IDS_B (IDS_A + 1) // second\n#define MACRO(x) x\n"
          "int function(void);\n#endif\n"}});
    const Resource *b = Find(r, 5, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(StringBundleText(b->data.data(), b->data.size(), 0).value(), "a");
    EXPECT_EQ(StringBundleText(b->data.data(), b->data.size(), 1).value(), "b");
    EXPECT_EQ(r.dependencies, std::vector<std::string>{"ids.h"});
}

TEST(Errors, ReportTheLineOfTheirCause) {
    struct Case {
        std::string script;
        int line;
        const char *message;
    };
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\nEND\nBOGUS 1\n", 4, "unknown statement BOGUS"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n\n 1 \"b\"\nEND\n", 5, "duplicate string id 1"},
        {"MENU 1\nBEGIN\nMENUITEM \"a\", 1\nEND\nMENU 1\nBEGIN\nEND\n", 5,
         "duplicate resource type 3 id 1"},
        {"\nRESOURCE 256 1 \"missing.bin\"\n", 2, "cannot read file missing.bin"},
        {"\n\nPOINTER 1 \"missing.png\"\n", 3, "cannot read file missing.png"},
        {"STRINGTABLE BEGIN\n 1 \"unterminated\nEND\n", 2, "string not closed"},
        {"MENU 1\nBEGIN\n MENUITEM \"a\" 5\nEND", 3, "expected ,"},
        {"ACCELTABLE 1\nBEGIN\n \"ab\", 5\nEND", 3, "one character"},
        {"ACCELTABLE 1\nBEGIN\n VK_F1, 5, CHAR, VIRTUALKEY\nEND", 3, "one of CHAR"},
        {"ACCELTABLE 1\nBEGIN\n \"a\", 5, BOGUS\nEND", 3, "unknown accelerator option"},
        {"DLGTEMPLATE 1\nBEGIN\n DIALOG \"x\", 1, 0, 0, 10, 10\n BEGIN\n  SLIDER \"a\", 1, 0, 0, "
         "1, 1\n END\nEND",
         5, "unknown control SLIDER"},
        {"STRINGTABLE BEGIN\n UNKNOWN_ID \"a\"\nEND", 2, "unknown name UNKNOWN_ID"},
        {"STRINGTABLE BEGIN\n 70000 \"a\"\nEND", 2, "out of range"},
        {"HELPTABLE 1\nBEGIN\n HELPITEM 0, 1, 2\nEND", 3, "cannot be 0"},
        {"HELPSUBTABLE 1\nBEGIN\n HELPSUBITEM 1, 2, 3\nEND", 3, "needs 2 numbers"},
        {"\n#bogus\n", 2, "unknown directive #bogus"},
        {"#include \"nothere.h\"\n", 1, "cannot read file nothere.h"},
        {"MENU 1\nBEGIN\n MENUITEM \"a\", 1\n", 4, "END missing"},
        {"RESOURCE 5 1 \"x\"", 1, "STRINGTABLE"},
        {"/* open comment\n\n", 1, "comment not closed"},
        {"STRINGTABLE BEGIN 1 \"a\\0b\" END", 1, "zero byte"},
        {"STRINGTABLE BEGIN\n 1 \"a\0b\"\nEND"s, 2, "zero byte"},
        {"MENU 1\nBEGIN\n\n MENUITEM \"\0\", 1\nEND"s, 4, "zero byte"},
    };
    for (const Case &c : cases) {
        ScriptError e = CompileError(c.script);
        EXPECT_EQ(e.file, "t.rc") << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << c.script << " -> " << e.message;
    }
}

TEST(Errors, FilesThatAreNotRegularOrTooLargeAreRefusedAtTheirLine) {
    ScratchDir dir("special");
    std::string limit = dir.sparse("limit", off_t(kMaxFileSize));
    std::string over = dir.sparse("over", off_t(kMaxFileSize) + 1);
    std::string huge = dir.sparse("huge", off_t(1) << 36);
    const std::string notRegular = ": not a regular file", tooLarge = ": larger than 64 MiB";
    struct Case {
        std::string script;
        std::map<std::string, std::string> files;
        const char *file;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"\nRESOURCE 300, 1, \"/dev/zero\"\n", {}, "t.rc", 2, "/dev/zero" + notRegular},
        {"#include \"/dev/zero\"\n", {}, "t.rc", 1, "/dev/zero" + notRegular},
        {"\n\nICON 1 \"/dev/urandom\"\n", {}, "t.rc", 3, "/dev/urandom" + notRegular},
        {"POINTER 1 \"/dev/urandom\"", {}, "t.rc", 1, "/dev/urandom" + notRegular},
        {"RESOURCE 300 1 \"" + dir.folder() + "\"", {}, "t.rc", 1, dir.folder() + notRegular},
        {"ICON 1\n \"" + dir.folder() + "\"", {}, "t.rc", 2, dir.folder() + notRegular},
        {"RESOURCE 300 1 \"" + dir.fifo() + "\"", {}, "t.rc", 1, dir.fifo() + notRegular},
        {"#include <" + dir.fifo() + ">", {}, "t.rc", 1, dir.fifo() + notRegular},
        {"#include \"a.h\"",
         {{"a.h", "#define A 1\n#include \"/dev/zero\"\n"}},
         "a.h",
         2,
         "/dev/zero" + notRegular},
        {"RESOURCE 300 1 \"" + over + "\"", {}, "t.rc", 1, over + tooLarge},
        {"\nICON 1 \"" + huge + "\"", {}, "t.rc", 2, huge + tooLarge},
        {"#include \"" + huge + "\"", {}, "t.rc", 1, huge + tooLarge},
        {"RESOURCE 300 1 \"big\"",
         {{"big", std::string(kMaxFileSize + 1, 'x')}},
         "t.rc",
         1,
         "big" + tooLarge},
    };
    for (const Case &c : cases) {
        ScriptError e = CompileError(c.script, c.files);
        EXPECT_EQ(e.file, c.file) << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.message, "cannot read file " + c.message) << c.script;
    }
    // A file of exactly the largest size is read whole.
    CompileResult r = Compile("RESOURCE 300 1 \"" + limit + "\"");
    ASSERT_NE(Find(r, 300, 1), nullptr);
    EXPECT_EQ(Find(r, 300, 1)->data.size(), kMaxFileSize);
}

TEST(Reader, ReadsRegularFilesUpToTheLimitAndStopsOnePastIt) {
    ScratchDir dir("reader");
    std::ofstream(dir.path() + "/text") << "#define A 1\n";
    struct Case {
        std::string path;
        ReadStatus status;
        size_t size;
    };
    const Case cases[] = {
        {dir.path() + "/text", ReadStatus::Read, 12},
        {dir.sparse("empty", 0), ReadStatus::Read, 0},
        {dir.sparse("limit", off_t(kMaxFileSize)), ReadStatus::Read, kMaxFileSize},
        {dir.sparse("over", off_t(kMaxFileSize) + 1), ReadStatus::TooLarge, 0},
        {dir.sparse("huge", off_t(1) << 40), ReadStatus::TooLarge, 0},
        {dir.path() + "/none", ReadStatus::Missing, 0},
        {dir.path() + "/text/below", ReadStatus::Missing, 0},
        {dir.path() + "/text\0more"s, ReadStatus::Missing, 0},
        {dir.fifo(), ReadStatus::NotRegular, 0},
        {dir.folder(), ReadStatus::NotRegular, 0},
        {"/dev/zero", ReadStatus::NotRegular, 0},
        {"/dev/urandom", ReadStatus::NotRegular, 0},
    };
    for (const Case &c : cases) {
        std::string content = "left over";
        EXPECT_EQ(ReadFileFromDisk(c.path, content), c.status) << c.path;
        EXPECT_EQ(content.size(), c.size) << c.path;
    }
}

TEST(Includes, OneCompileReadsAtMostAThousandIncludeLinesAndSixtyFourMiBOfHeaders) {
    ScratchDir dir("budget");
    // Seven levels of headers, each including the next ten times: ten million lines.
    std::map<std::string, std::string> fanOut = {{"h8", "#define LEAF 1\n"}};
    for (int level = 1; level < 8; ++level) {
        std::string text;
        for (int i = 0; i < 10; ++i) text += "#include \"h" + std::to_string(level + 1) + "\"\n";
        fanOut["h" + std::to_string(level)] = text;
    }
    // One header with n lines that include a leaf: with the script's line, n + 1 in all.
    auto wide = [](int n) {
        return std::map<std::string, std::string>{{"wide.h", Repeat("#include \"leaf.h\"\n", n)},
                                                  {"leaf.h", "#define L 1\n"}};
    };
    std::string half = dir.sparse("half.h", off_t(32) << 20);
    std::string more = dir.sparse("more.h", (off_t(32) << 20) + 1);
    const std::string tooMany = "too many #include lines (at most 1000 in one compile)";
    const std::string tooMuch = "too much included text (at most 64 MiB in one compile)";
    struct Case {
        const char *name;
        std::string script;
        std::map<std::string, std::string> files;
        const char *file;  // nullptr: the script compiles
        int line;
        std::string message;
    };
    const Case cases[] = {
        // Depth first, the 1001st line is the 7th of the 91st h7.
        {"fan-out", "#include \"h1\"\n", fanOut, "h7", 7, tooMany},
        {"wide at the limit", "#include \"wide.h\"\nSTRINGTABLE { L \"a\" }", wide(999), nullptr, 0,
         ""},
        {"wide past the limit", "#include \"wide.h\"\n", wide(1200), "wide.h", 1000, tooMany},
        {"system headers at the limit", Repeat("#include <none.h>\n", 1000), {}, nullptr, 0, ""},
        {"system headers past the limit",
         Repeat("#include <none.h>\n", 1001),
         {},
         "t.rc",
         1001,
         tooMany},
        {"bytes at the limit",
         "#include \"" + half + "\"\n#include \"" + half + "\"\n",
         {},
         nullptr,
         0,
         ""},
        {"bytes past the limit",
         "#include \"" + half + "\"\n#include \"" + more + "\"\n",
         {},
         "t.rc",
         2,
         tooMuch},
    };
    for (const Case &c : cases) {
        ScriptError e = CompileError(c.script, c.files);
        if (!c.file) {
            EXPECT_EQ(e.message, "no error") << c.name;
            continue;
        }
        EXPECT_EQ(e.file, c.file) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
    }
}

TEST(Errors, AHeaderIncludingAMissingFileIsReportedAtItsOwnLine) {
    ScriptError e =
        CompileError("\n#include \"a.h\"\n", {{"a.h", "#define A 1\n\n#include \"gone.h\"\n"}});
    EXPECT_EQ(e.file, "a.h");
    EXPECT_EQ(e.line, 3);
    EXPECT_NE(e.message.find("cannot read file gone.h"), std::string::npos) << e.message;
}

TEST(Errors, TextTooLongForTheLengthByte) {
    ScriptError e =
        CompileError("STRINGTABLE\nBEGIN\n 1\n \"" + std::string(255, 'y') + "\"\nEND\n");
    EXPECT_EQ(e.line, 4);
    EXPECT_NE(e.message.find("too long"), std::string::npos) << e.message;
    // Texts of menus and dialogs have 16-bit lengths.
    e = CompileError("MENU 1\nBEGIN\n MENUITEM \"" + std::string(65536, 'm') + "\", 1\nEND\n");
    EXPECT_EQ(e.line, 3);
    EXPECT_NE(e.message.find("item text is too long"), std::string::npos) << e.message;
}

TEST(Errors, DamagedImagesAndDuplicateSizes) {
    ScriptError e = CompileError("\nPOINTER 1 \"" + Data("broken.png") + "\"");
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(e.message.find("PNG"), std::string::npos) << e.message;
    e = CompileError("ICON 1 \"" + Data("pointer32.png") + "\",\n \"" + Data("pointer32.png") +
                     "\"");
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(e.message.find("two images of size 32x32"), std::string::npos) << e.message;
    e = CompileError("POINTER 1 \"" + Data("pointer32.png") + "\" HOTSPOT 32, 0");
    EXPECT_NE(e.message.find("out of range"), std::string::npos) << e.message;
}

namespace {

struct PmrcRun {
    int status;
    std::string output;
};

// Runs pmrc on the script file at `path`, writing its output beside `base`.
PmrcRun RunPmrcOn(const std::string &path, const std::string &base) {
    std::string cmd =
        std::string(PMRC_PROGRAM) + " -o " + base + ".cpp -d " + base + ".d " + path + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    PmrcRun run{-1, {}};
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) run.output += buf;
    int st = p ? pclose(p) : -1;
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    run.output += "|" + path;
    return run;
}

PmrcRun RunPmrc(const std::string &script, const std::string &name) {
    std::string base = testing::TempDir() + "pmrc_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(base + ".rc") << script;
    return RunPmrcOn(base + ".rc", base);
}

}  // namespace

TEST(Program, ScriptErrorIsFileLineMessageWithNonZeroExit) {
    PmrcRun run = RunPmrc("STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "dup");
    std::string path = run.output.substr(run.output.rfind('|') + 1);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output.substr(0, run.output.rfind('|')), path + ":4: duplicate string id 1\n");
}

TEST(Program, WritesTheSourceAndItsDependencies) {
    PmrcRun run =
        RunPmrc("STRINGTABLE { 1 \"a\" }\nRESOURCE 300 2 \"" + Data("gray4.png") + "\"\n", "ok");
    EXPECT_EQ(run.status, 0) << run.output;
    std::string base = run.output.substr(run.output.rfind('|') + 1);
    base.resize(base.size() - 3);
    std::ifstream src(base + ".cpp");
    std::string text((std::istreambuf_iterator<char>(src)), {});
    EXPECT_NE(text.find("PmRegisterResources(&kDirectory)"), std::string::npos);
    EXPECT_NE(text.find("{5u, 1u, 35u, kData0}"), std::string::npos) << text;
    EXPECT_NE(text.find("{300u, 2u, 85u, kData1}"), std::string::npos) << text;
    std::ifstream dep(base + ".d");
    std::string deps((std::istreambuf_iterator<char>(dep)), {});
    EXPECT_NE(deps.find(Data("gray4.png")), std::string::npos) << deps;
}

TEST(Program, FilesThatCannotBeReadEndItWithStatusOneAndTheirLine) {
    ScratchDir dir("program");
    std::string base = dir.path() + "/out";
    struct Case {
        std::string script;  // the script's text, or "" to give `path` as the script
        std::string path;
        std::string output;  // after the script's path
    };
    const Case cases[] = {
        {"STRINGTABLE { 1 \"a\" }\n\nRESOURCE 300 2 \"" + dir.folder() + "\"\n", "",
         ":3: cannot read file " + dir.folder() + ": not a regular file\n"},
        {"#include \"" + dir.fifo() + "\"\n", "",
         ":1: cannot read file " + dir.fifo() + ": not a regular file\n"},
        {"", "/dev/zero", ": cannot read the script: not a regular file\n"},
        {"", dir.fifo(), ": cannot read the script: not a regular file\n"},
        {"", dir.folder(), ": cannot read the script: not a regular file\n"},
        {"", dir.sparse("huge.rc", off_t(1) << 40),
         ": cannot read the script: larger than 64 MiB\n"},
        {"", dir.path() + "/none.rc", ": cannot read the script\n"},
    };
    for (const Case &c : cases) {
        std::string path = c.path;
        if (path.empty()) {
            path = dir.path() + "/script.rc";
            std::ofstream(path) << c.script;
        }
        PmrcRun run = RunPmrcOn(path, base);
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.output, path + c.output + "|" + path);
        EXPECT_NE(access((base + ".cpp").c_str(), F_OK), 0) << path;
    }
}
