// The dialog templates of the resource module TRAVEX as the dialog procedures rely on
// them: each template is read from the loaded module and decoded, and every control the
// code addresses is there with its class and the style bits that make its kind (multiple or
// single selection, automatic check box, push button, static text), the tab order and the
// arrow-key groups keep lists apart from buttons, mnemonics are unique, labels hand the
// focus to what they label, and the texts used as formats take the documented arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include "automation/automation.h"
#include "dialog_ids.h"
#include "format_conversions.h"
#include "pm/testing/desktop.h"
#include "resources/resource_formats.h"
// The program code includes the id headers together: their names must not clash.
#include "shell/shell.h"
#include "travex_ids.h"

namespace {

using pm::testing::Desktop;
using travextest::Conversion;
using travextest::IsIntegerConversion;
using travextest::ParseConversions;

enum class Kind { kText, kIconText, kMultiList, kSingleList, kPushButton, kCheckBox, kEntry };

struct ControlCase {
    USHORT id;
    Kind kind;
};

struct DialogCase {
    const char *name;
    USHORT id;
    USHORT defaultButton;
    std::vector<ControlCase> controls;
    // Mnemonic labels and the control each hands the focus to (the next one in the template).
    std::vector<std::pair<USHORT, USHORT>> labels;
};

const std::vector<DialogCase> &Dialogs() {
    static const std::vector<DialogCase> cases = {
        {"MessageFilter",
         IDD_MESSAGEFILTER,
         DID_CANCEL,
         {{IDL_MESSAGES, Kind::kMultiList},
          {IDL_COLORS, Kind::kSingleList},
          {IDB_INCLUDE, Kind::kPushButton},
          {IDB_EXCLUDE, Kind::kPushButton},
          {IDB_FREEZETRIGGER, Kind::kPushButton},
          {IDB_THAWTRIGGER, Kind::kPushButton},
          {IDB_NOTRIGGER, Kind::kPushButton},
          {IDB_RESETCOUNT, Kind::kPushButton},
          {IDB_DELETEMESSAGE, Kind::kPushButton},
          {DID_CANCEL, Kind::kPushButton}},
         {{IDT_MESSAGES, IDL_MESSAGES}, {IDT_COLORS, IDL_COLORS}}},
        {"GroupFilter",
         IDD_GROUPFILTER,
         DID_CANCEL,
         {{IDL_GROUPS, Kind::kMultiList},
          {IDL_COLORS, Kind::kSingleList},
          {IDB_INCLUDEGROUP, Kind::kPushButton},
          {IDB_EXCLUDEGROUP, Kind::kPushButton},
          {IDB_DELETEGROUP, Kind::kPushButton},
          {DID_CANCEL, Kind::kPushButton}},
         {{IDT_GROUPS, IDL_GROUPS}, {IDT_COLORS, IDL_COLORS}}},
        {"About",
         IDD_ABOUT,
         DID_OK,
         {{IDT_ABOUTICON, Kind::kIconText}, {DID_OK, Kind::kPushButton}},
         {}},
        {"WindowList",
         IDD_WINDOWLIST,
         IDB_TRACEWINDOW,
         {{IDL_WINDOWS, Kind::kSingleList},
          {IDT_WINDOWCOUNT, Kind::kText},
          {IDC_DESKTOPTREE, Kind::kCheckBox},
          {IDC_OBJECTTREE, Kind::kCheckBox},
          {IDB_LISTAGAIN, Kind::kPushButton},
          {IDB_TRACEWINDOW, Kind::kPushButton},
          {IDB_TRACEQUEUE, Kind::kPushButton},
          {DID_CANCEL, Kind::kPushButton}},
         {{IDT_WINDOWS, IDL_WINDOWS}}},
        {"Note",
         IDD_NOTE,
         DID_OK,
         {{IDE_NOTE, Kind::kEntry}, {DID_OK, Kind::kPushButton}, {DID_CANCEL, Kind::kPushButton}},
         {{IDT_NOTE, IDE_NOTE}}},
        {"Font",
         IDD_FONT,
         DID_OK,
         {{IDL_FONTS, Kind::kSingleList},
          {DID_OK, Kind::kPushButton},
          {DID_CANCEL, Kind::kPushButton}},
         {{IDT_FONTS, IDL_FONTS}}},
        {"Detail",
         IDD_DETAIL,
         DID_OK,
         {{IDT_MSGNUMBER, Kind::kText},
          {IDT_COUNTS, Kind::kText},
          {IDL_MP1FORMAT, Kind::kSingleList},
          {IDT_MP1VALUE, Kind::kText},
          {IDL_MP2FORMAT, Kind::kSingleList},
          {IDT_MP2VALUE, Kind::kText},
          {DID_OK, Kind::kPushButton}},
         {{IDT_MP1FORMAT, IDL_MP1FORMAT}, {IDT_MP2FORMAT, IDL_MP2FORMAT}}},
    };
    return cases;
}

constexpr uint32_t ClassNumber(PCSZ wc) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(wc));
}
constexpr ULONG kStaticKindMask = 0x3F;

bool IsInteractive(const pm::resfmt::DialogItemForm &c) {
    return c.classNumber != ClassNumber(WC_STATIC);
}

// The mnemonic character of a text ('~' and the character after it), or 0.
char Mnemonic(const std::string &text) {
    size_t at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size()) return 0;
    char c = text[at + 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

class DialogTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        char failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
    }
    void TearDown() override {
        if (hmod) DosFreeModule(hmod);
    }

    // The decoded template `id` of the module.
    bool Load(USHORT id, pm::resfmt::DialogForm &form) {
        PVOID p = nullptr;
        if (DosGetResource(hmod, RT_DIALOG, id, &p) != 0) return false;
        ULONG size = 0;
        bool ok = DosQueryResourceSize(hmod, RT_DIALOG, id, &size) == 0 &&
                  pm::resfmt::DecodeDialog(p, size, form);
        DosFreeResource(p);
        return ok;
    }

    Desktop desk;
    HMODULE hmod = 0;
};

const pm::resfmt::DialogItemForm *Find(const pm::resfmt::DialogForm &f, USHORT id) {
    for (const auto &c : f.controls)
        if (c.id == id) return &c;
    return nullptr;
}

TEST_F(DialogTemplatesTest, EveryControlTheCodeUsesHasItsClassAndKind) {
    for (const DialogCase &d : Dialogs()) {
        SCOPED_TRACE(d.name);
        pm::resfmt::DialogForm form;
        ASSERT_TRUE(Load(d.id, form));
        EXPECT_EQ(form.frame.id, d.id);
        EXPECT_EQ(form.frame.frameFlags & (FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER),
                  FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER);
        // Hidden until WM_INITDLG has centred it and WinProcessDlg shows it.
        EXPECT_EQ(form.frame.style & WS_VISIBLE, 0u);

        std::set<USHORT> ids;
        for (const auto &c : form.controls) {
            EXPECT_TRUE(ids.insert(c.id).second) << "control id " << c.id << " given twice";
            EXPECT_NE(c.style & WS_VISIBLE, 0u) << "control " << c.id;
            EXPECT_EQ(c.style & WS_DISABLED, 0u) << "control " << c.id;
            EXPECT_EQ(c.font, "") << "control " << c.id << " has a font of its own";
        }

        for (const ControlCase &want : d.controls) {
            SCOPED_TRACE(want.id);
            const auto *c = Find(form, want.id);
            ASSERT_NE(c, nullptr) << "no control " << want.id;
            ULONG s = c->style;
            switch (want.kind) {
                case Kind::kText:
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_STATIC));
                    EXPECT_EQ(s & kStaticKindMask, SS_TEXT);
                    EXPECT_EQ(s & DT_WORDBREAK, 0u);
                    break;
                case Kind::kIconText:
                    // The About dialog sets the SS_ICON bits in the style at WM_INITDLG.
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_STATIC));
                    EXPECT_EQ((s | SS_ICON) & kStaticKindMask, SS_ICON);
                    break;
                case Kind::kMultiList:
                case Kind::kSingleList:
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_LISTBOX));
                    EXPECT_EQ((s & LS_MULTIPLESEL) != 0, want.kind == Kind::kMultiList);
                    EXPECT_EQ(s & (LS_EXTENDEDSEL | LS_OWNERDRAW), 0u);
                    EXPECT_NE(s & WS_TABSTOP, 0u);
                    break;
                case Kind::kPushButton:
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_BUTTON));
                    EXPECT_EQ(s & BS_PRIMARYSTYLES, BS_PUSHBUTTON);
                    EXPECT_EQ(s & (BS_HELP | BS_SYSCOMMAND), 0u);
                    EXPECT_NE(s & WS_TABSTOP, 0u);
                    break;
                case Kind::kCheckBox:
                    // The window list reads the state the box gave itself (BM_QUERYCHECK).
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_BUTTON));
                    EXPECT_EQ(s & BS_PRIMARYSTYLES, BS_AUTOCHECKBOX);
                    EXPECT_NE(s & WS_TABSTOP, 0u);
                    break;
                case Kind::kEntry:
                    EXPECT_EQ(c->classNumber, ClassNumber(WC_ENTRYFIELD));
                    EXPECT_EQ(s & ES_READONLY, 0u);
                    EXPECT_NE(s & WS_TABSTOP, 0u);
                    break;
            }
        }

        std::vector<USHORT> defaults;
        for (const auto &c : form.controls)
            if (c.classNumber == ClassNumber(WC_BUTTON) &&
                (c.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON && (c.style & BS_DEFAULT))
                defaults.push_back(c.id);
        EXPECT_EQ(defaults, std::vector<USHORT>{d.defaultButton});
    }
}

TEST_F(DialogTemplatesTest, TabStopsGroupsAndMnemonicsLeadWhereTheLabelsSay) {
    for (const DialogCase &d : Dialogs()) {
        SCOPED_TRACE(d.name);
        pm::resfmt::DialogForm form;
        ASSERT_TRUE(Load(d.id, form));
        const auto &cs = form.controls;
        ASSERT_FALSE(cs.empty());
        EXPECT_NE(cs.front().style & WS_GROUP, 0u) << "the first control starts a group";

        // Every interactive control is reached by Tab; statics never are.
        for (const auto &c : cs)
            EXPECT_EQ((c.style & WS_TABSTOP) != 0, IsInteractive(c)) << "control " << c.id;

        // Arrow keys move within a WS_GROUP group: a list box or entry field shares its
        // group with no other interactive control, so arrows never leave it for a button.
        std::vector<std::vector<const pm::resfmt::DialogItemForm *>> groups;
        for (const auto &c : cs) {
            if (groups.empty() || (c.style & WS_GROUP)) groups.emplace_back();
            groups.back().push_back(&c);
        }
        for (const auto &g : groups) {
            int interactive = 0;
            bool field = false;
            for (const auto *c : g) {
                if (IsInteractive(*c)) ++interactive;
                if (c->classNumber == ClassNumber(WC_LISTBOX) ||
                    c->classNumber == ClassNumber(WC_ENTRYFIELD))
                    field = true;
            }
            if (field) {
                EXPECT_EQ(interactive, 1) << "group starting at " << g.front()->id;
            }
        }

        // One control per mnemonic character.
        std::map<char, USHORT> mnemonics;
        for (const auto &c : cs) {
            bool takesMnemonic =
                c.classNumber == ClassNumber(WC_BUTTON) ||
                (c.classNumber == ClassNumber(WC_STATIC) && (c.style & DT_MNEMONIC));
            char m = takesMnemonic ? Mnemonic(c.text) : 0;
            if (!m) continue;
            auto [it, fresh] = mnemonics.emplace(m, c.id);
            EXPECT_TRUE(fresh) << "mnemonic " << m << " of " << c.id << " is also " << it->second
                               << "'s";
        }

        // A mnemonic label hands the focus to the next control that is no static.
        for (auto [label, target] : d.labels) {
            size_t i = 0;
            while (i < cs.size() && cs[i].id != label) ++i;
            ASSERT_LT(i, cs.size()) << "no label " << label;
            EXPECT_NE(cs[i].style & DT_MNEMONIC, 0u) << "label " << label;
            EXPECT_NE(Mnemonic(cs[i].text), 0) << "label " << label;
            size_t j = i + 1;
            while (j < cs.size() && !IsInteractive(cs[j])) ++j;
            ASSERT_LT(j, cs.size()) << "label " << label << " labels nothing";
            EXPECT_EQ(cs[j].id, target) << "label " << label;
        }
    }
}

TEST_F(DialogTemplatesTest, FormatTextsTakeTheDocumentedArguments) {
    struct Case {
        const char *what;
        USHORT dialog;
        USHORT control;      // 0: the dialog's title
        const char *types;   // the conversion types allowed, one per argument in order
        const char *length;  // the length modifier of the integer conversions
    };
    // The detail title gets the message name; its counts the two counters as unsigned long;
    // the window count the number of lines as long; each number shown in decimal.
    const Case cases[] = {
        {"detail title", IDD_DETAIL, 0, "s", ""},
        {"detail counts", IDD_DETAIL, IDT_COUNTS, "u|u", "l"},
        {"window count", IDD_WINDOWLIST, IDT_WINDOWCOUNT, "di", "l"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pm::resfmt::DialogForm form;
        ASSERT_TRUE(Load(c.dialog, form));
        const auto *item = c.control ? Find(form, c.control) : &form.frame;
        ASSERT_NE(item, nullptr);
        std::vector<Conversion> conv;
        ASSERT_TRUE(ParseConversions(item->text, conv)) << item->text;
        std::vector<std::string> allowed;
        std::string rest = c.types;
        for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
            allowed.push_back(rest.substr(0, bar));
        allowed.push_back(rest);
        ASSERT_EQ(conv.size(), allowed.size()) << item->text;
        for (size_t i = 0; i < conv.size(); ++i) {
            EXPECT_NE(allowed[i].find(conv[i].type), std::string::npos)
                << "conversion " << i + 1 << " of \"" << item->text << "\"";
            EXPECT_EQ(conv[i].length, conv[i].type == 's' ? "" : c.length)
                << "conversion " << i + 1 << " of \"" << item->text << "\"";
        }
        // The formatted text holds what it was given, in order.
        char out[256];
        if (conv[0].type == 's') {
            std::snprintf(out, sizeof out, item->text.c_str(), "WM_CREATE");
            EXPECT_NE(std::string(out).find("WM_CREATE"), std::string::npos) << out;
        } else if (conv.size() == 1) {
            std::snprintf(out, sizeof out, item->text.c_str(), 417L);
            EXPECT_NE(std::string(out).find("417"), std::string::npos) << out;
        } else {
            std::snprintf(out, sizeof out, item->text.c_str(), 4170UL, 29UL);
            std::string shown = out;
            ASSERT_NE(shown.find("4170"), std::string::npos) << shown;
            EXPECT_NE(shown.find("29", shown.find("4170") + 4), std::string::npos) << shown;
        }
    }
}

// Each template run modally by the dialog manager, driven by keys as a user drives it: Tab
// walks the tab stops in template order and wraps, Alt with a label's mnemonic focuses what
// it labels, Alt with a button's mnemonic presses it, Enter in the note's entry field and on
// a check box of the window list presses the default button, and Esc cancels.
TEST_F(DialogTemplatesTest, KeysWalkTabStopsMnemonicsAndDefaultButtonsOfTheRunningDialog) {
    for (const DialogCase &d : Dialogs()) {
        SCOPED_TRACE(d.name);
        pm::resfmt::DialogForm form;
        ASSERT_TRUE(Load(d.id, form));
        std::vector<USHORT> tabStops;
        for (const auto &c : form.controls)
            if (c.style & WS_TABSTOP) tabStops.push_back(c.id);
        ASSERT_FALSE(tabStops.empty());

        char logPath[] = "/tmp/travex_dialog_run_XXXXXX";
        int fd = mkstemp(logPath);
        ASSERT_GE(fd, 0);
        close(fd);
        auto logged = [&](const std::string &line) {
            std::ifstream in(logPath);
            for (std::string l; std::getline(in, l);)
                if (l == line) return true;
            return false;
        };
        pid_t pid = desk.Start({"travex_dialog_run_helper", std::to_string(d.id), logPath});
        HWND dlg = 0;
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            dlg = pm::testing::FindWindow([&](HWND h) {
                char cls[8] = "";
                WinQueryClassName(h, sizeof cls, cls);
                return std::string(cls) == "#1" && WinQueryWindowUShort(h, QWS_ID) == d.id &&
                       WinIsWindowVisible(h);
            });
            return dlg != 0;
        }));
        auto focus = [&]() -> int {
            HWND f = WinQueryFocus(HWND_DESKTOP);
            if (!f || WinQueryWindow(f, QW_PARENT) != dlg) return -1;
            return WinQueryWindowUShort(f, QWS_ID);
        };
        auto key = [&](const std::string &name) {
            std::string error;
            EXPECT_TRUE(pm::automation::InjectKey(name, error)) << name << ": " << error;
        };
        auto lower = [](char c) {
            return std::string(1, (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
        };

        EXPECT_TRUE(Desktop::WaitUntil([&] { return focus() == tabStops[0]; }))
            << "first focus " << focus();
        for (size_t i = 1; i <= tabStops.size(); ++i) {
            key("tab");
            USHORT want = tabStops[i % tabStops.size()];
            EXPECT_TRUE(Desktop::WaitUntil([&] { return focus() == want; }, 3000))
                << "Tab " << i << " gave " << focus() << ", not " << want;
        }
        for (auto [label, target] : d.labels) {
            const auto *l = Find(form, label);
            ASSERT_NE(l, nullptr);
            key("alt+" + lower(Mnemonic(l->text)));
            EXPECT_TRUE(Desktop::WaitUntil([&] { return focus() == target; }, 3000))
                << "label " << label << " gave " << focus();
        }
        for (const auto &c : form.controls) {
            if (c.classNumber != ClassNumber(WC_BUTTON) ||
                (c.style & BS_PRIMARYSTYLES) != BS_PUSHBUTTON || !Mnemonic(c.text) ||
                c.id == DID_OK || c.id == DID_CANCEL)
                continue;
            key("alt+" + lower(Mnemonic(c.text)));
            std::string line = "command " + std::to_string(c.id);
            EXPECT_TRUE(Desktop::WaitUntil([&] { return logged(line); }, 3000)) << line;
        }

        int expected = DID_CANCEL;
        if (d.id == IDD_NOTE) {
            key("alt+" + lower(Mnemonic(Find(form, IDT_NOTE)->text)));
            pm::automation::InjectText("x");
            key("enter");
            expected = DID_OK;
        } else if (d.id == IDD_WINDOWLIST) {
            key("alt+" + lower(Mnemonic(Find(form, IDC_DESKTOPTREE)->text)));
            EXPECT_TRUE(Desktop::WaitUntil([&] { return focus() == IDC_DESKTOPTREE; }, 3000));
            key("enter");
            std::string line = "command " + std::to_string(d.defaultButton);
            EXPECT_TRUE(Desktop::WaitUntil([&] { return logged(line); }, 3000)) << line;
            key("esc");
        } else {
            key("esc");
        }
        EXPECT_EQ(desk.WaitExit(pid), expected);
        EXPECT_TRUE(logged("command " + std::to_string(expected)));
        unlink(logPath);
    }
}

// The reading of conversions that the cases above rely on.
TEST(FormatConversions, AreReadAsFormattedPrintReadsThem) {
    struct Case {
        const char *text;
        bool ok;
        const char *types;    // the conversion types in order
        const char *lengths;  // the length modifiers joined by '|'
    };
    const Case cases[] = {
        {"Seen %u times, %u since the last reset", true, "uu", "|"},
        {"100%% of %s", true, "s", ""},
        {"%c%e%p", true, "cep", "||"},
        {"Hmq: %s Linage: %-12.12s", true, "ss", "|"},
        {"0x%8.8lX: %4.4X - %hhu", true, "XXu", "l||hh"},
        {"%*d lines", false, "", ""},
        {"cut at %", false, "", ""},
        {"%y", false, "", ""},
        {"no conversion", true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Conversion> conv;
        ASSERT_EQ(ParseConversions(c.text, conv), c.ok);
        if (!c.ok) continue;
        std::string types, lengths;
        for (size_t i = 0; i < conv.size(); ++i) {
            types += conv[i].type;
            lengths += (i ? "|" : "") + conv[i].length;
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(lengths, c.lengths);
    }
}

}  // namespace
