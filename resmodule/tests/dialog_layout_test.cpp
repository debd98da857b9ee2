// The dialog templates of the resource module TRAVEX as they appear: each is loaded with
// WinLoadDlg on a private headless desktop, its lists are filled with what the program puts
// there and its format texts with their widest results, and then every label is measured
// at the dialog's font: no static text, button text or list line is cut, no control reaches
// outside the dialog's client area or over another control. With TRAVEX_DIALOG_SHOTS=DIR
// each dialog is also written to DIR/dialog-<id>.png (the pictures of docs/travex.md).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#define INCL_DOS
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "automation/automation.h"
#include "dialog_ids.h"
#include "format_conversions.h"
#include "pm/testing/desktop.h"
#include "profile/profile.h"
#include "profile/tests/profile_testing.h"
#include "resources/resource_formats.h"

namespace {

using pm::testing::Desktop;

// Room a control's frame takes from its text: a push button draws inside a bevel of up to
// two pels and a margin of two, a check box starts its text after the box and a gap, a list
// box loses its frame and vertical scroll bar.
constexpr LONG kButtonInset = 4;
constexpr LONG kCheckBoxIndent = 19;
constexpr LONG kListFrame = 1;

// The names of the parameter formats, as the detail dialog lists them.
const char *const kParamFormatNames[] = {
    "32 bit Hex",
    "PVOID",
    "ULONG",
    "LONG",
    "HI(Hex) - LO(Hex)",
    "HI(Hex) - LO(SHORT)",
    "HI(Hex) - LO(USHORT)",
    "HI(SHORT) - LO(Hex)",
    "HI(SHORT) - LO(SHORT)",
    "HI(SHORT) - LO(USHORT)",
    "HI(USHORT) - LO(Hex)",
    "HI(USHORT) - LO(SHORT)",
    "HI(USHORT) - LO(USHORT)",
    "HI(HEX) - LO(HEX/HEX)",
    "HI(HEX) - LO(UNS/UNS)",
    "HI(HEX) - LO(CHAR/CHAR)",
    "HI(HEX/HEX) - LO(HEX)",
    "HI(UNS/UNS) - LO(HEX)",
    "HI(CHAR/CHAR) - LO(HEX)",
    "HI(HEX/HEX) - LO(HEX/HEX)",
    "HI(UNS/UNS) - LO(UNS/UNS)",
    "HI(CHAR/CHAR) - LO(CHAR/CHAR)",
};

// The widest texts a parameter value can show: the longest result of each kind of format,
// with the widest digits and characters.
const char *const kWidestValues[] = {
    "0xFFFFFFFF",
    "FFFFFFFF",
    "4294967295",
    "-2147483648",
    "0x88888888: 8888 - 8888",
    "0xFFFFFFFF: 65535 - 65535",
    "0xFFFFFFFF: FFFF - FF/FF",
    "0xFFFFFFFF: FFFF - 255/255",
    "0xFFFFFFFF: FFFF - 'W'/'W'",
    "0xFFFFFFFF: 255/255 - FFFF",
    "0xFFFFFFFF: 'W'/'W' - FFFF",
    "0xFFFFFFFF: FF/FF - FF/FF",
    "0xFFFFFFFF: 255/255 - 255/255",
    "0x57575757: 'W'/'W' - 'W'/'W'",
};

struct Rect {
    LONG x, y, cx, cy;
};
Rect PosOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
}
bool Overlap(const Rect &a, const Rect &b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// What the dialogs show of the built-in profile: its colours, groups and definitions with
// their include flags after its Include and Exclude lines.
struct Definition {
    std::string name;
    ULONG msg = 0;
    std::string group;
    bool included = true;
};
struct Group {
    std::string name;
    bool included = true;
};
struct BuiltInProfile {
    std::vector<std::string> colors;
    std::vector<Group> groups;
    std::vector<Definition> messages;
};

BuiltInProfile ReadBuiltInProfile() {
    BuiltInProfile p;
    std::ifstream in(DefaultProfileSourcePath());
    std::string text, group;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string keyword, a, b;
        words >> keyword >> a >> b;
        if (keyword == "Color" && !b.empty()) {
            p.colors.push_back(b);
        } else if (keyword == "Group" && !a.empty()) {
            p.groups.push_back({a, true});
            group = a;
        } else if (keyword == "Define" && !b.empty()) {
            p.messages.push_back(
                {a, static_cast<ULONG>(std::strtoul(b.c_str(), nullptr, 0)), group, true});
        } else if (keyword == "Include" || keyword == "Exclude") {
            bool on = keyword == "Include";
            for (Group &g : p.groups)
                if (a == "All" || g.name == a) g.included = on;
            for (Definition &d : p.messages)
                if (a == "All" || d.name == a || d.group == a) d.included = on;
        }
    }
    return p;
}

MRESULT EXPENTRY PlainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class DialogLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        char failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
        ASSERT_EQ(builtIn.colors.size(), 8u);
        ASSERT_FALSE(builtIn.groups.empty());
        ASSERT_FALSE(builtIn.messages.empty());
    }
    void TearDown() override {
        if (hmod) DosFreeModule(hmod);
    }

    // Lets the windows of this thread handle everything queued (painting included).
    void Pump() {
        QMSG q;
        for (int round = 0; round < 4; ++round) {
            while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
            usleep(20000);
        }
    }

    // Text of string `id` of the module.
    std::string String(ULONG id) {
        PVOID p = nullptr;
        if (DosGetResource(hmod, RT_STRING, id / 16 + 1, &p) != 0) return "";
        ULONG size = 0;
        DosQueryResourceSize(hmod, RT_STRING, id / 16 + 1, &size);
        auto text = pm::resfmt::StringBundleText(p, size, id % 16);
        std::string s = text ? std::string(*text) : "";
        DosFreeResource(p);
        return s;
    }

    static std::string Text(HWND hwnd) {
        char buf[512] = "";
        WinQueryWindowText(hwnd, sizeof buf, buf);
        return buf;
    }

    // Width of a text in a window's font, '~' markers left out when `mnemonic`.
    static LONG Width(HWND hwnd, std::string text, bool mnemonic) {
        if (mnemonic)
            for (size_t at; (at = text.find('~')) != std::string::npos;) text.erase(at, 1);
        HPS hps = WinGetPS(hwnd);
        POINTL box[TXTBOX_COUNT] = {};
        GpiQueryTextBox(hps, static_cast<LONG>(text.size()), text.c_str(), TXTBOX_COUNT, box);
        WinReleasePS(hps);
        return box[TXTBOX_CONCAT].x;
    }
    static LONG FontHeight(HWND hwnd) {
        HPS hps = WinGetPS(hwnd);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        return fm.lMaxBaselineExt;
    }

    // The font the program gives its message, group and window lists (the default of its
    // settings).
    static void ListFont(HWND list) {
        static char font[] = "10.System Monospaced";
        WinSetPresParam(list, PP_FONTNAMESIZE, sizeof font, font);
    }

    static void Insert(HWND list, const std::string &text) {
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
    }

    // The fixed-pitch fonts of the display as the font dialog lists them ("size.face").
    std::vector<std::string> FixedFonts(HWND hwnd) {
        std::vector<std::string> names;
        HPS hps = WinGetPS(hwnd);
        LONG count = 0;
        LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, 0, nullptr);
        std::vector<FONTMETRICS> fm(static_cast<size_t>(total > 0 ? total : 0));
        count = total;
        if (total > 0)
            GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS),
                          fm.data());
        WinReleasePS(hps);
        std::set<std::string> seen;
        for (LONG i = 0; i < count; ++i) {
            if (!(fm[i].fsType & FM_TYPE_FIXED)) continue;
            char name[40];
            std::snprintf(name, sizeof name, "%d.%s", fm[i].sNominalPointSize / 10,
                          fm[i].szFacename);
            std::string s = name;
            if (s.find("Bold") != std::string::npos || s.find("Italic") != std::string::npos)
                continue;
            if (seen.insert(s).second) names.push_back(s);
        }
        return names;
    }

    // The message line format (string 6), when it takes what the message filter gives it:
    // a name, a 32-bit number and three markers.
    bool LineFormat(std::string &format, bool &longNumber) {
        format = String(6);
        std::vector<travextest::Conversion> conv;
        if (!travextest::ParseConversions(format, conv) || conv.size() != 5) return false;
        longNumber = conv[1].length == "l";
        return conv[0].type == 's' && travextest::IsIntegerConversion(conv[1]) &&
               (conv[1].length.empty() || longNumber) && conv[2].type == 's' &&
               conv[3].type == 's' && conv[4].type == 's';
    }

    // The message filter's lines for the built-in profile's definitions; each must show
    // whole at the list font with its widest markers.
    void FillMessages(HWND list) {
        std::string format;
        bool longNumber = false;
        ASSERT_TRUE(LineFormat(format, longNumber)) << "string 6: \"" << format << '"';
        std::string on = String(24), off = String(25), freeze = String(26), thaw = String(27);
        const std::string &widerMark = Width(list, on, false) >= Width(list, off, false) ? on : off;
        LONG room = PosOf(list).cx - 2 * kListFrame - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
        auto line = [&](const Definition &d, const std::string &inc, const std::string &t,
                        const std::string &f) {
            char buf[128];
            if (longNumber)
                std::snprintf(buf, sizeof buf, format.c_str(), d.name.c_str(),
                              static_cast<unsigned long>(d.msg), inc.c_str(), t.c_str(), f.c_str());
            else
                std::snprintf(buf, sizeof buf, format.c_str(), d.name.c_str(),
                              static_cast<unsigned>(d.msg), inc.c_str(), t.c_str(), f.c_str());
            return std::string(buf);
        };
        std::string widest;
        LONG widestWidth = 0;
        for (const Definition &d : builtIn.messages) {
            std::string full = line(d, widerMark, thaw, freeze);
            LONG w = Width(list, full, false);
            if (w > widestWidth) widest = full, widestWidth = w;
            std::string shown = line(d, d.included ? on : off, "", "");
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(shown.c_str()));
        }
        EXPECT_LE(widestWidth, room) << widest;
    }
    // The group filter's lines for the built-in profile's groups, by strings 8 and 7.
    void FillGroups(HWND list) {
        std::string included = String(8), excluded = String(7);
        for (const std::string *f : {&included, &excluded}) {
            std::vector<travextest::Conversion> conv;
            ASSERT_TRUE(travextest::ParseConversions(*f, conv) && conv.size() == 1 &&
                        conv[0].type == 's')
                << '"' << *f << '"';
        }
        LONG room = PosOf(list).cx - 2 * kListFrame - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
        for (const Group &g : builtIn.groups) {
            char buf[128];
            for (const std::string *f : {&included, &excluded}) {
                std::snprintf(buf, sizeof buf, f->c_str(), g.name.c_str());
                EXPECT_LE(Width(list, buf, false), room) << buf;
            }
            std::snprintf(buf, sizeof buf, (g.included ? included : excluded).c_str(),
                          g.name.c_str());
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(buf));
        }
    }

    // Fills the dialog's lists and format texts with what the program shows in them; the
    // texts that only the program fills are given their widest values.
    void Fill(HWND dlg, USHORT id) {
        auto item = [&](USHORT ctl) { return WinWindowFromID(dlg, ctl); };
        char buf[512];
        switch (id) {
            case IDD_MESSAGEFILTER:
            case IDD_GROUPFILTER: {
                HWND colors = item(IDL_COLORS);
                std::string first = String(19);
                EXPECT_NE(first, "") << "string 19 (the colour list's first entry) is missing";
                Insert(colors, first);
                // The built-in profile's eight slots; every name a slot can take must fit.
                for (const std::string &c : builtIn.colors) Insert(colors, c);
                LONG room = PosOf(colors).cx - 2 * kListFrame -
                            WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
                for (int i = 0; i < COLOR_NAME_COUNT; ++i)
                    EXPECT_LE(Width(colors, ColorNameTable[i].pszName, false), room)
                        << ColorNameTable[i].pszName;
                WinSendMsg(colors, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
                HWND list = item(id == IDD_MESSAGEFILTER ? IDL_MESSAGES : IDL_GROUPS);
                ListFont(list);
                if (id == IDD_MESSAGEFILTER)
                    FillMessages(list);
                else
                    FillGroups(list);
                break;
            }
            case IDD_WINDOWLIST: {
                std::snprintf(buf, sizeof buf, Text(item(IDT_WINDOWCOUNT)).c_str(), 32767L);
                WinSetWindowText(item(IDT_WINDOWCOUNT), buf);
                WinSendMsg(item(IDC_DESKTOPTREE), BM_SETCHECK, MPFROMSHORT(1), 0);
                WinSendMsg(item(IDC_OBJECTTREE), BM_SETCHECK, MPFROMSHORT(1), 0);
                ListFont(item(IDL_WINDOWS));
                // The line of a window of a predefined class, with the longest WC_ name,
                // shows whole at the list font.
                const char *widest =
                    "Hmq: 0001000A Hwnd: 8000002C Linage: OBJ.12345.12 Class: WC_ENTRYFIELD (#6)";
                LONG room = PosOf(item(IDL_WINDOWS)).cx - 2 * kListFrame -
                            WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
                EXPECT_LE(Width(item(IDL_WINDOWS), widest, false), room) << widest;
                Insert(item(IDL_WINDOWS),
                       "Hmq: 00010002 Hwnd: 80000001 Linage: DSK.1234.1   Class: #32766");
                Insert(item(IDL_WINDOWS),
                       "Hmq: 00010002 Hwnd: 80000004 Linage: DSK.1234.1   Class: WC_FRAME (#1)");
                Insert(item(IDL_WINDOWS), widest);
                break;
            }
            case IDD_FONT:
                for (const std::string &f : FixedFonts(dlg)) Insert(item(IDL_FONTS), f);
                WinSendMsg(item(IDL_FONTS), LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
                break;
            case IDD_DETAIL: {
                std::snprintf(buf, sizeof buf, Text(dlg).c_str(), "WM_QUERYCONVERTPOS");
                WinSetWindowText(dlg, buf);
                std::snprintf(buf, sizeof buf, "0x%4.4X (%d)", 0x80000000u,
                              static_cast<int>(0x80000000u));
                WinSetWindowText(item(IDT_MSGNUMBER), buf);
                std::snprintf(buf, sizeof buf, Text(item(IDT_COUNTS)).c_str(), 4294967295UL,
                              4294967295UL);
                WinSetWindowText(item(IDT_COUNTS), buf);
                for (USHORT list : {IDL_MP1FORMAT, IDL_MP2FORMAT}) {
                    for (const char *name : kParamFormatNames) Insert(item(list), name);
                    WinSendMsg(item(list), LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
                }
                break;
            }
            default:
                break;
        }
    }

    Desktop desk;
    HAB hab = 0;
    HMODULE hmod = 0;
    BuiltInProfile builtIn = ReadBuiltInProfile();
};

std::vector<HWND> ControlsOf(HWND dlg) {
    std::vector<HWND> out;
    HENUM e = WinBeginEnumWindows(dlg);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) {
        USHORT id = WinQueryWindowUShort(h, QWS_ID);
        if (id != FID_TITLEBAR && id != FID_SYSMENU) out.push_back(h);
    }
    WinEndEnumWindows(e);
    return out;
}

std::string ClassOf(HWND hwnd) {
    char cls[40] = "";
    WinQueryClassName(hwnd, sizeof cls, cls);
    return cls;
}

const USHORT kDialogs[] = {IDD_MESSAGEFILTER, IDD_GROUPFILTER, IDD_ABOUT, IDD_WINDOWLIST,
                           IDD_NOTE,          IDD_FONT,        IDD_DETAIL};

TEST_F(DialogLayoutTest, EveryLabelFitsItsControlAndControlsStayInsideApart) {
    const char *shots = std::getenv("TRAVEX_DIALOG_SHOTS");
    for (USHORT id : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, hmod, id, nullptr);
        ASSERT_NE(dlg, 0u);
        std::string titleFormat = Text(dlg);
        std::string countsFormat = Text(WinWindowFromID(dlg, IDT_COUNTS));
        std::string windowsFormat = Text(WinWindowFromID(dlg, IDT_WINDOWCOUNT));
        Fill(dlg, id);
        if (id == IDD_ABOUT) {
            // As the About dialog does at WM_INITDLG: the static becomes the program's icon.
            HWND icon = WinWindowFromID(dlg, IDT_ABOUTICON);
            WinSetWindowULong(icon, QWL_STYLE, WinQueryWindowULong(icon, QWL_STYLE) | SS_ICON);
            HPOINTER ptr = WinLoadPointer(HWND_DESKTOP, hmod, 1);
            EXPECT_NE(ptr, 0u) << "the module has no icon 1";
            WinSendMsg(icon, SM_SETHANDLE, MPFROMLONG(ptr), 0);
            Rect r = PosOf(icon);
            EXPECT_GE(r.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXICON));
            EXPECT_GE(r.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYICON));
        }
        WinShowWindow(dlg, TRUE);
        WinSetActiveWindow(HWND_DESKTOP, dlg);
        Pump();

        // The client area: inside the border (where the system menu starts), below the
        // title bar.
        Rect title = PosOf(WinWindowFromID(dlg, FID_TITLEBAR));
        Rect menu = PosOf(WinWindowFromID(dlg, FID_SYSMENU));
        Rect frame = PosOf(dlg);
        LONG border = menu.x;
        Rect client{border, border, frame.cx - 2 * border, title.y - border};
        ASSERT_GT(client.cx, 0);
        // Centred on the screen, the whole dialog shows.
        EXPECT_LE(frame.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
        EXPECT_LE(frame.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));

        // The title shows whole; the detail dialog's with the longest built-in name.
        HWND titleBar = WinWindowFromID(dlg, FID_TITLEBAR);
        EXPECT_LE(Width(titleBar, Text(dlg), false), title.cx) << Text(dlg);
        if (id == IDD_DETAIL) {
            std::string longest;
            for (const Definition &d : builtIn.messages)
                if (d.name.size() > longest.size()) longest = d.name;
            char shown[256];
            std::snprintf(shown, sizeof shown, titleFormat.c_str(), longest.c_str());
            EXPECT_LE(Width(titleBar, shown, false), title.cx) << shown;
        }

        std::vector<HWND> controls = ControlsOf(dlg);
        for (size_t i = 0; i < controls.size(); ++i) {
            HWND h = controls[i];
            USHORT cid = WinQueryWindowUShort(h, QWS_ID);
            SCOPED_TRACE("control " + std::to_string(cid));
            Rect r = PosOf(h);
            EXPECT_GE(r.x, client.x);
            EXPECT_GE(r.y, client.y);
            EXPECT_LE(r.x + r.cx, client.x + client.cx);
            EXPECT_LE(r.y + r.cy, client.y + client.cy);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(r, PosOf(controls[j])))
                    << "over control " << WinQueryWindowUShort(controls[j], QWS_ID);

            ULONG style = WinQueryWindowULong(h, QWL_STYLE);
            std::string cls = ClassOf(h);
            std::string text = Text(h);
            LONG height = FontHeight(h);
            if (cls == "#5" && (style & 0x3F) == SS_TEXT) {
                EXPECT_LE(Width(h, text, style & DT_MNEMONIC), r.cx) << '"' << text << '"';
                EXPECT_LE(height, r.cy) << '"' << text << '"';
            } else if (cls == "#3" && (style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON) {
                EXPECT_LE(Width(h, text, true) + 2 * kButtonInset, r.cx) << '"' << text << '"';
                EXPECT_LE(height + 2 * kButtonInset, r.cy) << '"' << text << '"';
            } else if (cls == "#3") {
                EXPECT_LE(Width(h, text, true) + kCheckBoxIndent, r.cx) << '"' << text << '"';
                EXPECT_LE(height, r.cy) << '"' << text << '"';
            } else if (cls == "#6") {
                EXPECT_LE(height, r.cy);
            } else if (cls == "#7" && !(style & LS_HORZSCROLL)) {
                // Lists without a horizontal scroll bar show each line whole.
                LONG room = r.cx - 2 * kListFrame - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
                LONG n = LONGFROMMR(WinSendMsg(h, LM_QUERYITEMCOUNT, 0, 0));
                EXPECT_GT(n, 0) << "the list was not filled";
                for (LONG k = 0; k < n; ++k) {
                    char line[256] = "";
                    WinSendMsg(h, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof line), MPFROMP(line));
                    EXPECT_LE(Width(h, line, false), room) << '"' << line << '"';
                }
            }
        }

        // The colour choice shows its nine entries without scrolling.
        if (id == IDD_MESSAGEFILTER || id == IDD_GROUPFILTER) {
            HWND colors = WinWindowFromID(dlg, IDL_COLORS);
            EXPECT_GE(PosOf(colors).cy - 2 * kListFrame, 9 * FontHeight(colors));
        }
        // The parameter values fit in their widest forms.
        if (id == IDD_DETAIL) {
            for (USHORT v : {IDT_MP1VALUE, IDT_MP2VALUE}) {
                HWND h = WinWindowFromID(dlg, v);
                for (const char *value : kWidestValues)
                    EXPECT_LE(Width(h, value, false), PosOf(h).cx) << value;
            }
            // The picture shows mp1 under the last format and mp2 under the first.
            WinSendDlgItemMsg(dlg, IDL_MP1FORMAT, LM_SELECTITEM, MPFROMSHORT(21),
                              MPFROMSHORT(TRUE));
            WinSendDlgItemMsg(dlg, IDL_MP1FORMAT, LM_SETTOPINDEX, MPFROMSHORT(12), 0);
            WinSetDlgItemText(dlg, IDT_MP1VALUE, "0x00410042: ' '/'A' - ' '/'B'");
            WinSetDlgItemText(dlg, IDT_MP2VALUE, "0x0000002A");
            WinSetDlgItemText(dlg, IDT_MSGNUMBER, "0x00B0 (176)");
            char counts[256];
            std::snprintf(counts, sizeof counts, countsFormat.c_str(), 12UL, 3UL);
            WinSetDlgItemText(dlg, IDT_COUNTS, counts);
            Pump();
        }

        if (id == IDD_WINDOWLIST) {
            char count[128];
            std::snprintf(count, sizeof count, windowsFormat.c_str(), 3L);
            WinSetDlgItemText(dlg, IDT_WINDOWCOUNT, count);
            Pump();
        }

        if (shots && *shots) {
            std::string error;
            std::string path = std::string(shots) + "/dialog-" + std::to_string(id) + ".png";
            EXPECT_TRUE(pm::automation::Screenshot(path, dlg, error)) << error;
        }
        WinDestroyWindow(dlg);
    }
}

}  // namespace
