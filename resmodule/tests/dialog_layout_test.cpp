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

    // Sample lines of the message filter, made with the module's line format (string 6)
    // when it takes what the dialog gives it, else the bare names.
    void FillMessages(HWND list) {
        struct Sample {
            const char *name;
            unsigned msg;
            bool included, freeze, thaw;
        };
        const Sample samples[] = {{"WM_CREATE", 0x0001, true, false, false},
                                  {"WM_DESTROY", 0x0002, true, true, false},
                                  {"WM_PAINT", 0x0023, false, false, false},
                                  {"WM_CHAR", 0x007A, true, false, true},
                                  {"WM_MOUSEMOVE", 0x0070, false, false, false},
                                  {"WM_COMMAND", 0x0020, true, false, false},
                                  {"WM_CONTROL", 0x0030, true, false, false}};
        std::string format = String(6);
        std::vector<travextest::Conversion> conv;
        bool usable = travextest::ParseConversions(format, conv) && conv.size() == 5 &&
                      conv[0].type == 's' && travextest::IsIntegerConversion(conv[1]) &&
                      (conv[1].length == "" || conv[1].length == "l") && conv[2].type == 's' &&
                      conv[3].type == 's' && conv[4].type == 's';
        for (const Sample &m : samples) {
            char line[128];
            std::string inc = String(m.included ? 24 : 25);
            std::string thaw = m.thaw ? String(27) : "", freeze = m.freeze ? String(26) : "";
            if (!usable)
                std::snprintf(line, sizeof line, "%s", m.name);
            else if (conv[1].length == "l")
                std::snprintf(line, sizeof line, format.c_str(), m.name,
                              static_cast<unsigned long>(m.msg), inc.c_str(), thaw.c_str(),
                              freeze.c_str());
            else
                std::snprintf(line, sizeof line, format.c_str(), m.name, m.msg, inc.c_str(),
                              thaw.c_str(), freeze.c_str());
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(line));
        }
    }
    // Sample lines of the group filter, by the module's group formats (strings 8 and 7).
    void FillGroups(HWND list) {
        const char *groups[] = {"Control", "Frame", "MouseMovement", "StandardWindow"};
        bool included = true;
        for (const char *g : groups) {
            std::string format = String(included ? 8 : 7);
            std::vector<travextest::Conversion> conv;
            char line[128];
            if (travextest::ParseConversions(format, conv) && conv.size() == 1 &&
                conv[0].type == 's')
                std::snprintf(line, sizeof line, format.c_str(), g);
            else
                std::snprintf(line, sizeof line, "%s", g);
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(line));
            included = !included;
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
                if (!first.empty()) Insert(colors, first);
                // Eight slots, as a profile gives them; every name a slot can take must fit.
                for (int i = 0, shown = 0; i < COLOR_NAME_COUNT && shown < 8; ++i)
                    if (std::strncmp(ColorNameTable[i].pszName, "CLR_", 4) == 0) {
                        Insert(colors, ColorNameTable[i].pszName);
                        ++shown;
                    }
                LONG room = PosOf(colors).cx - 2 * kListFrame -
                            WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
                for (int i = 0; i < COLOR_NAME_COUNT; ++i)
                    EXPECT_LE(Width(colors, ColorNameTable[i].pszName, false), room)
                        << ColorNameTable[i].pszName;
                WinSendMsg(colors, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
                if (id == IDD_MESSAGEFILTER)
                    FillMessages(item(IDL_MESSAGES));
                else
                    FillGroups(item(IDL_GROUPS));
                break;
            }
            case IDD_WINDOWLIST: {
                std::snprintf(buf, sizeof buf, Text(item(IDT_WINDOWCOUNT)).c_str(), 32767);
                WinSetWindowText(item(IDT_WINDOWCOUNT), buf);
                WinSendMsg(item(IDC_DESKTOPTREE), BM_SETCHECK, MPFROMSHORT(1), 0);
                WinSendMsg(item(IDC_OBJECTTREE), BM_SETCHECK, MPFROMSHORT(1), 0);
                Insert(item(IDL_WINDOWS),
                       "Hmq: 00010002 Hwnd: 80000001 Linage: DSK.1234.1   Class: #32766");
                Insert(item(IDL_WINDOWS),
                       "Hmq: 00010002 Hwnd: 80000004 Linage: DSK.1234.1   Class: WC_FRAME (#1)");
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
                std::snprintf(buf, sizeof buf, Text(item(IDT_COUNTS)).c_str(), 4294967295u,
                              4294967295u);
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
        Fill(dlg, id);
        if (id == IDD_ABOUT) {
            // As the About dialog does at WM_INITDLG: the static becomes the program's icon.
            HWND icon = WinWindowFromID(dlg, IDT_ABOUTICON);
            WinSetWindowULong(icon, QWL_STYLE, WinQueryWindowULong(icon, QWL_STYLE) | SS_ICON);
            HPOINTER ptr = WinLoadPointer(HWND_DESKTOP, hmod, 1);
            if (ptr) WinSendMsg(icon, SM_SETHANDLE, MPFROMLONG(ptr), 0);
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
                WinSetWindowText(h,
                                 kWidestValues[sizeof kWidestValues / sizeof *kWidestValues - 1]);
            }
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
