// Resource access: the resources compiled into this test program (every statement of the
// script language) are read back with DosGetResource and decoded; string tables load the
// way programs load them; a module's resources stay the module's.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <iterator>

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include "resources/resource_formats.h"
#include "resources/resource_load.h"
#include "dos/tests/dos_test_support.h"

using namespace pm::resfmt;

namespace {

struct Got {
    const uint8_t *data = nullptr;
    ULONG size = 0;
};

Got Get(ULONG type, ULONG id, HMODULE hmod = 0) {
    Got g;
    PVOID p = nullptr;
    EXPECT_EQ(DosGetResource(hmod, type, id, &p), NO_ERROR) << type << "/" << id;
    EXPECT_EQ(DosQueryResourceSize(hmod, type, id, &g.size), NO_ERROR);
    g.data = static_cast<const uint8_t *>(p);
    return g;
}

void Free(const Got &g) {
    EXPECT_EQ(DosFreeResource(const_cast<uint8_t *>(g.data)), NO_ERROR);
}

std::string FileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Loads `count` strings of a module the way a program does: bundle by bundle, walking
// each bundle's entries in order after its code page.
bool LoadStringTable(HMODULE hmod, unsigned count, std::vector<const char *> &table) {
    table.assign(count, nullptr);
    const uint8_t *p = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        if (i % 16 == 0) {
            PVOID bundle = nullptr;
            if (DosGetResource(hmod, RT_STRING, i / 16 + 1, &bundle) != NO_ERROR) return false;
            p = static_cast<const uint8_t *>(bundle) + 2;
        }
        table[i] = reinterpret_cast<const char *>(p + 1);
        p += 1 + *p;
    }
    return true;
}

}  // namespace

TEST(ProgramResources, StringTableOfHundredStringsLoadsWithEveryBundleComplete) {
    std::vector<const char *> table;
    ASSERT_TRUE(LoadStringTable(0, 100, table));
    for (unsigned i = 0; i < 100; ++i) {
        std::string expected =
            (i == 5 || (i >= 40 && i <= 47)) ? "" : "string " + std::to_string(i);
        EXPECT_EQ(table[i], expected) << i;
    }
    // Bundle 7 holds ids 96 to 111: 96 to 99 present, the last twelve absent but there.
    Got b = Get(RT_STRING, 7);
    ASSERT_NE(b.data, nullptr);
    std::array<std::optional<std::string>, 16> texts;
    for (unsigned i = 0; i < 4; ++i) texts[i] = "string " + std::to_string(96 + i);
    Bytes expected = EncodeStringBundle(850, texts);
    ASSERT_EQ(b.size, expected.size());
    EXPECT_EQ(Bytes(b.data, b.data + b.size), expected);
    EXPECT_EQ(b.data[b.size - 2], 1);  // entry 111: length 1, the zero byte alone
    Free(b);
    // Bundle 3 (ids 32 to 47) holds 32 to 39 and then eight absent ones.
    Got b3 = Get(RT_STRING, 3);
    for (unsigned i = 8; i < 16; ++i)
        EXPECT_EQ(StringBundleText(b3.data, b3.size, i).value(), "") << i;
    Free(b3);
    for (unsigned i = 0; i < 7; ++i) {
        PVOID p = nullptr;
        // One DosGetResource per bundle was made by LoadStringTable; give each back.
        EXPECT_EQ(DosGetResource(0, RT_STRING, i + 1, &p), NO_ERROR);
        EXPECT_EQ(DosFreeResource(p), NO_ERROR);
        EXPECT_EQ(DosFreeResource(p), NO_ERROR);
    }
}

TEST(ProgramResources, CodePageOfABundleIsTheOneInForce) {
    Got b = Get(RT_STRING, 200 / 16 + 1);
    ASSERT_GE(b.size, 2u);
    EXPECT_EQ(b.data[0] | (b.data[1] << 8), 437);
    EXPECT_EQ(StringBundleText(b.data, b.size, 200 % 16).value(), "code page 437");
    Free(b);
}

TEST(ProgramResources, MenuReadsBackWithItsCascade) {
    Got g = Get(RT_MENU, 1);
    MenuForm m;
    ASSERT_TRUE(DecodeMenu(g.data, g.size, m));
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[0].id, 1100);
    EXPECT_EQ(m.items[0].style, MIS_TEXT | MIS_SUBMENU);
    ASSERT_EQ(m.items[0].submenu.size(), 4u);
    EXPECT_EQ(m.items[0].submenu[1].style, MIS_SEPARATOR);
    EXPECT_EQ(m.items[0].submenu[2].submenu.at(0).attribute, MIA_CHECKED);
    EXPECT_EQ(m.items[0].submenu[3].attribute, MIA_DISABLED);
    EXPECT_EQ(m.items[1].style, MIS_TEXT | MIS_HELP);
    Free(g);
}

TEST(ProgramResources, AccelTableIsTheAccelTableRecord) {
    Got g = Get(RT_ACCELTABLE, 1);
    ASSERT_GE(g.size, 4u);
    const auto *t = reinterpret_cast<const ACCELTABLE *>(g.data);
    ASSERT_EQ(t->cAccel, 4);
    EXPECT_EQ(t->codepage, 437);
    ASSERT_EQ(g.size, 4u + 4 * sizeof(ACCEL));
    EXPECT_EQ(t->aaccel[0].fs, AF_CHAR | AF_CONTROL);
    EXPECT_EQ(t->aaccel[0].key, 'o');
    EXPECT_EQ(t->aaccel[0].cmd, 1101);
    EXPECT_EQ(t->aaccel[2].fs, AF_VIRTUALKEY | AF_SHIFT);
    EXPECT_EQ(t->aaccel[3].fs, AF_CHAR | AF_ALT);
    Free(g);
}

TEST(ProgramResources, DialogTemplateReadsBackWithItsControls) {
    Got g = Get(RT_DIALOG, 7000);
    DialogForm d;
    ASSERT_TRUE(DecodeDialog(g.data, g.size, d));
    EXPECT_EQ(d.frame.text, "Note");
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER);
    EXPECT_TRUE(d.frame.style & WS_VISIBLE);
    EXPECT_EQ(d.frame.font, "8.Helv");
    ASSERT_EQ(d.controls.size(), 9u);
    EXPECT_EQ(d.controls[1].id, 7100);
    EXPECT_EQ(d.controls[1].classNumber, uint32_t(uintptr_t(WC_ENTRYFIELD)));
    EXPECT_EQ(d.controls[2].style & BS_PRIMARYSTYLES, BS_AUTOCHECKBOX);
    EXPECT_EQ(d.controls[3].style & 0xf, SS_GROUPBOX);
    EXPECT_TRUE(d.controls[4].style & LS_MULTIPLESEL);
    EXPECT_EQ(d.controls[5].text, "#1");
    EXPECT_TRUE(d.controls[6].style & BS_DEFAULT);
    EXPECT_EQ(d.controls[6].id, 1);
    EXPECT_EQ(d.controls[7].id, 2);
    EXPECT_EQ(d.controls[8].style, SS_TEXT | WS_VISIBLE);
    Free(g);
}

TEST(ProgramResources, PointerAndIconReadBackWithSizesAndHotSpots) {
    Got g = Get(RT_POINTER, 310);
    PointerForm p;
    ASSERT_TRUE(DecodePointer(g.data, g.size, p));
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].xHotspot, 0);
    EXPECT_EQ(p.images[0].yHotspot, 31);
    Free(g);
    Got icon = Get(RT_POINTER, 1);
    ASSERT_TRUE(DecodePointer(icon.data, icon.size, p));
    EXPECT_TRUE(p.icon);
    ASSERT_EQ(p.images.size(), 2u);
    EXPECT_EQ(p.images[0].cx, 32);
    EXPECT_EQ(p.images[1].cx, 40);
    EXPECT_EQ(p.images[1].pixels.size(), 1600u);
    Free(icon);
}

TEST(ProgramResources, HelpTableAndSubtablesReadBack) {
    Got t = Get(RT_HELPTABLE, 1600);
    HelpTableForm ht;
    ASSERT_TRUE(DecodeHelpTable(t.data, t.size, ht));
    ASSERT_EQ(ht.items.size(), 2u);
    EXPECT_EQ(ht.items[0].window, 1);
    EXPECT_EQ(ht.items[0].subtable, 1);
    EXPECT_EQ(ht.items[0].extendedPanel, 20100);
    Free(t);
    Got s = Get(RT_HELPSUBTABLE, 1);
    HelpSubtableForm st;
    ASSERT_TRUE(DecodeHelpSubtable(s.data, s.size, st));
    ASSERT_EQ(st.items.size(), 2u);
    EXPECT_EQ(st.items[1], (std::vector<uint16_t>{0x8014, 1611}));
    Free(s);
    Got e = Get(RT_HELPSUBTABLE, 20000);
    ASSERT_TRUE(DecodeHelpSubtable(e.data, e.size, st));
    EXPECT_EQ(st.wordsPerItem, 2);
    EXPECT_TRUE(st.items.empty());
    Free(e);
}

TEST(ProgramResources, RawResourceHoldsTheFileBytes) {
    Got g = Get(256, 1);
    std::string file = FileBytes(std::string(RESOURCE_TEST_DATA) + "profile.txt");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(g.data), g.size), file);
    Free(g);
}

TEST(ProgramResources, MissingResourcesAndBadArgumentsFail) {
    PVOID p = reinterpret_cast<PVOID>(1);
    EXPECT_NE(DosGetResource(0, RT_STRING, 8, &p), NO_ERROR);  // ids 112 to 127: no strings
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(DosGetResource(0, RT_MENU, 2, &p), NO_ERROR);
    EXPECT_NE(DosGetResource(0, 999, 1, &p), NO_ERROR);
    EXPECT_NE(DosGetResource(0, RT_MENU, 1, nullptr), NO_ERROR);
    ULONG size = 77;
    EXPECT_NE(DosQueryResourceSize(0, RT_DIALOG, 1, &size), NO_ERROR);
    EXPECT_EQ(size, 0u);
    EXPECT_NE(DosQueryResourceSize(0, RT_DIALOG, 7000, nullptr), NO_ERROR);
    EXPECT_EQ(DosGetResource(12345, RT_MENU, 1, &p), ERROR_INVALID_HANDLE);
}

TEST(ProgramResources, FreeGivesBackOnlyWhatWasHandedOut) {
    PVOID a = nullptr, b = nullptr;
    ASSERT_EQ(DosGetResource(0, RT_MENU, 1, &a), NO_ERROR);
    ASSERT_EQ(DosGetResource(0, RT_MENU, 1, &b), NO_ERROR);
    EXPECT_EQ(a, b);
    EXPECT_EQ(DosFreeResource(a), NO_ERROR);
    EXPECT_EQ(DosFreeResource(b), NO_ERROR);
    EXPECT_NE(DosFreeResource(a), NO_ERROR);
    int local = 0;
    EXPECT_NE(DosFreeResource(&local), NO_ERROR);
    EXPECT_NE(DosFreeResource(nullptr), NO_ERROR);
}

TEST(ModuleResources, ALoadedModulesResourcesAreNotTheProgramsAndLeaveWithIt) {
    PVOID p = nullptr;
    ASSERT_NE(DosGetResource(0, 300, 1, &p), NO_ERROR);
    void *module = dlopen(RESOURCE_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // The module registered its directory, but it is the module's, not the program file's.
    EXPECT_NE(DosGetResource(0, 300, 1, &p), NO_ERROR);
    std::vector<const char *> table;
    ASSERT_TRUE(LoadStringTable(0, 16, table));
    EXPECT_STREQ(table[0], "string 0");
    dlclose(module);
    ASSERT_TRUE(LoadStringTable(0, 16, table));
    EXPECT_STREQ(table[15], "string 15");
}

TEST(ProgramResources, DecodedFormsLoadInOneStepAndLeaveNothingHandedOut) {
    pm::resfmt::MenuForm menu;
    ASSERT_TRUE(pm::LoadMenuResource(0, 1, menu));
    EXPECT_EQ(menu.items.at(0).submenu.at(0).text, "~Open...\tCtrl+O");
    pm::resfmt::AccelTableForm accel;
    ASSERT_TRUE(pm::LoadAccelTableResource(0, 1, accel));
    EXPECT_EQ(accel.entries.size(), 4u);
    pm::resfmt::DialogForm dialog;
    ASSERT_TRUE(pm::LoadDialogResource(0, 7000, dialog));
    EXPECT_EQ(dialog.controls.size(), 9u);
    pm::resfmt::PointerForm pointer;
    ASSERT_TRUE(pm::LoadPointerResource(0, 310, pointer));
    pm::resfmt::HelpTableForm help;
    ASSERT_TRUE(pm::LoadHelpTableResource(0, 1600, help));
    pm::resfmt::HelpSubtableForm sub;
    ASSERT_TRUE(pm::LoadHelpSubtableResource(0, 1, sub));
    // Missing resources give no form.
    EXPECT_FALSE(pm::LoadMenuResource(0, 2, menu));
    EXPECT_FALSE(pm::LoadDialogResource(0, 1, dialog));
    PVOID p = nullptr;
    ASSERT_EQ(DosGetResource(0, RT_MENU, 1, &p), NO_ERROR);
    EXPECT_EQ(DosFreeResource(p), NO_ERROR);
    EXPECT_NE(DosFreeResource(p), NO_ERROR);  // the loads gave theirs back
}

namespace {
// Loads the test module in a private session of the test's own.
class ModuleByHandle : public dostest::SessionTest {};
}  // namespace

TEST_F(ModuleByHandle, AModuleLoadedByNameGivesItsOwnResourcesThroughItsHandle) {
    HMODULE hmod = 0;
    ASSERT_EQ(DosLoadModule(nullptr, 0, "RESTESTM", &hmod), NO_ERROR);
    std::vector<const char *> table;
    ASSERT_TRUE(LoadStringTable(hmod, 16, table));
    EXPECT_STREQ(table[0], "module string 0");
    EXPECT_STREQ(table[1], "");
    EXPECT_STREQ(table[15], "module string 15");
    // The entry of id 0 follows the code page and its length byte.
    PVOID moduleBundle = const_cast<char *>(table[0] - 3);
    PVOID p = nullptr;
    EXPECT_NE(DosGetResource(hmod, RT_STRING, 2, &p), NO_ERROR);
    EXPECT_NE(DosGetResource(hmod, RT_MENU, 1, &p), NO_ERROR);  // the program's, not the module's
    Got raw = Get(300, 1, hmod);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(raw.data), raw.size),
              FileBytes(std::string(RESOURCE_TEST_DATA) + "profile.txt"));
    Free(raw);
    // Every other kind of resource of the module reads back through the handle.
    pm::resfmt::MenuForm menu;
    ASSERT_TRUE(pm::LoadMenuResource(hmod, 2, menu));
    EXPECT_EQ(menu.items.at(0).submenu.at(0).attribute, MIA_CHECKED);
    pm::resfmt::AccelTableForm accel;
    ASSERT_TRUE(pm::LoadAccelTableResource(hmod, 2, accel));
    ASSERT_EQ(accel.entries.size(), 1u);
    EXPECT_EQ(accel.entries[0].fs, AF_VIRTUALKEY | AF_CONTROL);
    pm::resfmt::DialogForm dialog;
    ASSERT_TRUE(pm::LoadDialogResource(hmod, 2000, dialog));
    EXPECT_EQ(dialog.frame.text, "Module dialog");
    ASSERT_EQ(dialog.controls.size(), 1u);
    EXPECT_EQ(dialog.controls[0].id, 2001);
    pm::resfmt::PointerForm pointer;
    ASSERT_TRUE(pm::LoadPointerResource(hmod, 2, pointer));
    EXPECT_EQ(pointer.images.at(0).cx, 40);
    EXPECT_EQ(pointer.images.at(0).xHotspot, 39);
    ASSERT_TRUE(pm::LoadPointerResource(hmod, 3, pointer));
    EXPECT_TRUE(pointer.icon);
    pm::resfmt::HelpTableForm help;
    ASSERT_TRUE(pm::LoadHelpTableResource(hmod, 2, help));
    EXPECT_EQ(help.items.at(0).subtable, 2);
    pm::resfmt::HelpSubtableForm sub;
    ASSERT_TRUE(pm::LoadHelpSubtableResource(hmod, 2, sub));
    EXPECT_EQ(sub.items.at(0), (std::vector<uint16_t>{2101, 2101, 7}));
    EXPECT_FALSE(pm::LoadDialogResource(0, 2000, dialog));  // not in the program file
    // The program file's resources stay its own.
    ASSERT_TRUE(LoadStringTable(0, 16, table));
    EXPECT_STREQ(table[0], "string 0");
    EXPECT_NE(DosGetResource(0, 300, 1, &p), NO_ERROR);
    // LoadStringTable took the module's bundle 1 once: it is given back once.
    EXPECT_EQ(DosFreeResource(moduleBundle), NO_ERROR);
    EXPECT_NE(DosFreeResource(moduleBundle), NO_ERROR);
    EXPECT_EQ(DosFreeResource(const_cast<char *>(table[0] - 3)), NO_ERROR);
    ASSERT_EQ(DosFreeModule(hmod), NO_ERROR);
    EXPECT_EQ(DosGetResource(hmod, RT_STRING, 1, &p), ERROR_INVALID_HANDLE);
}

TEST(ProgramResources, ResourcesOfASecondScriptJoinTheFirst) {
    Got first = Get(256, 1);
    Got second = Get(257, 1);
    ASSERT_NE(second.data, nullptr);
    EXPECT_NE(second.data, first.data);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(second.data), second.size),
              std::string(reinterpret_cast<const char *>(first.data), first.size));
    Free(first);
    Free(second);
}
