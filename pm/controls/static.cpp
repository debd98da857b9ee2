// The static control (WC_STATIC, "#5"): text with the DT_ alignment, mnemonic and word-break
// flags of its style, icons (from the text "#id" or SM_SETHANDLE), group boxes and the
// filled or framed rectangles in the foreground, background or halftone colour. The style
// is read at each drawing, so a program may change it at run time. A static is transparent
// to the mouse and never takes the focus.
#include <cstdlib>
#include <memory>
#include <vector>

#include "controls/control_base.h"
#include "wm/upcalls.h"

namespace pm::controls {
namespace {

struct Static {
    std::string text;
    HPOINTER icon = 0;
    bool ownIcon = false;  // loaded from the text at creation: the static destroys it
};

constexpr ULONG kKindMask = 0x3F;
constexpr ULONG kTextFlags = DT_LEFT | DT_CENTER | DT_RIGHT | DT_TOP | DT_VCENTER | DT_BOTTOM |
                             DT_HALFTONE | DT_MNEMONIC | DT_WORDBREAK;
constexpr LONG kGroupTextIndent = 6;

// Draws text in `r` with the flags of an SS_TEXT style; with DT_WORDBREAK on as many lines as
// it takes, the block of lines placed as the vertical flags say.
void DrawTextBlock(HPS hps, const std::string &text, const RECTL &r, LONG fg, ULONG flags) {
    PCH s = const_cast<PCH>(text.c_str());
    LONG n = static_cast<LONG>(text.size());
    if (!(flags & DT_WORDBREAK)) {
        RECTL copy = r;
        WinDrawText(hps, n, s, &copy, fg, 0, flags);
        return;
    }
    const ULONG lineFlags = flags & (DT_LEFT | DT_CENTER | DT_RIGHT | DT_HALFTONE | DT_MNEMONIC);
    struct Line {
        LONG start, count;
    };
    std::vector<Line> lines;
    for (LONG at = 0; at < n;) {
        RECTL q = r;
        LONG used =
            WinDrawText(hps, n - at, s + at, &q, 0, 0, lineFlags | DT_WORDBREAK | DT_QUERYEXTENT);
        if (used <= 0) break;
        lines.push_back(Line{at, used});
        at += used;
    }
    LONG lineHeight = MetricsOf(hps).height;
    LONG total = lineHeight * static_cast<LONG>(lines.size());
    LONG top = r.yTop;
    if (flags & DT_VCENTER)
        top = r.yTop - (r.yTop - r.yBottom - total) / 2;
    else if (flags & DT_BOTTOM)
        top = r.yBottom + total;
    for (const Line &l : lines) {
        if (top <= r.yBottom) break;
        RECTL lr{r.xLeft, top - lineHeight, r.xRight, top};
        WinDrawText(hps, l.count, s + l.start, &lr, fg, 0, lineFlags | DT_WORDBREAK | DT_TOP);
        top -= lineHeight;
    }
}

void DrawGroupBox(HPS hps, HWND hwnd, const Static &st, const RECTL &r, LONG fg, bool enabled) {
    LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    LONG bg = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
    LONG lineY = r.yTop - MetricsOf(hps).height / 2;
    // An etched frame: a dark line with a light one beside it.
    Frame(hps, RECTL{r.xLeft + 1, r.yBottom, r.xRight, lineY}, light);
    Frame(hps, RECTL{r.xLeft, r.yBottom + 1, r.xRight - 1, lineY + 1}, dark);
    if (st.text.empty()) return;
    RECTL text{r.xLeft + kGroupTextIndent + 2, r.yBottom, r.xRight - kGroupTextIndent, r.yTop};
    RECTL ext = text;
    WinDrawText(hps, -1, const_cast<PCH>(st.text.c_str()), &ext, 0, 0,
                DT_LEFT | DT_TOP | DT_MNEMONIC | DT_QUERYEXTENT);
    Fill(hps, RECTL{ext.xLeft - 2, ext.yBottom, std::min(ext.xRight + 2, text.xRight), r.yTop}, bg);
    WinDrawText(hps, -1, const_cast<PCH>(st.text.c_str()), &text, fg, 0,
                DT_LEFT | DT_TOP | DT_MNEMONIC | (enabled ? 0 : DT_HALFTONE));
}

void Draw(HWND hwnd, bool painting) {
    Static *st = StateOf<Static>(hwnd);
    ControlPs ps(hwnd, painting);
    if (!st || !ps) return;
    HPS hps = ps.hps();
    const RECTL &r = ps.rect();
    ULONG style = ControlStyle(hwnd);
    bool enabled = !(style & WS_DISABLED);
    LONG area =
        PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
    LONG fgnd = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWFRAME);
    LONG bkgnd = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_BACKGROUND);
    LONG text =
        PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT);
    RECTL inside{r.xLeft + 1, r.yBottom + 1, r.xRight - 1, r.yTop - 1};
    switch (style & kKindMask) {
        case SS_TEXT: {
            Fill(hps, r, area);
            ULONG flags = style & kTextFlags;
            if (!enabled) flags |= DT_HALFTONE;
            DrawTextBlock(hps, st->text, r, text, flags);
            break;
        }
        case SS_GROUPBOX:
            Fill(hps, r, area);
            DrawGroupBox(hps, hwnd, *st, r, text, enabled);
            break;
        case SS_ICON:
        case SS_SYSICON:
            Fill(hps, r, area);
            if (st->icon) {
                LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
                LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
                WinDrawPointer(hps, (r.xRight - r.xLeft - cx) / 2, (r.yTop - r.yBottom - cy) / 2,
                               st->icon, enabled ? DP_NORMAL : DP_HALFTONED);
            }
            break;
        case SS_FGNDRECT:
            Fill(hps, r, fgnd);
            break;
        case SS_BKGNDRECT:
            Fill(hps, r, bkgnd);
            break;
        case SS_HALFTONERECT:
            Fill(hps, r, area);
            Halftone(hps, r, fgnd);
            break;
        case SS_FGNDFRAME:
            Frame(hps, r, fgnd);
            Fill(hps, inside, area);
            break;
        case SS_BKGNDFRAME:
            Frame(hps, r, bkgnd);
            Fill(hps, inside, area);
            break;
        case SS_HALFTONEFRAME:
            Fill(hps, r, area);
            Halftone(hps, RECTL{r.xLeft, r.yBottom, r.xRight, r.yBottom + 1}, fgnd);
            Halftone(hps, RECTL{r.xLeft, r.yTop - 1, r.xRight, r.yTop}, fgnd);
            Halftone(hps, RECTL{r.xLeft, r.yBottom, r.xLeft + 1, r.yTop}, fgnd);
            Halftone(hps, RECTL{r.xRight - 1, r.yBottom, r.xRight, r.yTop}, fgnd);
            break;
        default:
            Fill(hps, r, area);
            break;  // SS_BITMAP: no bitmaps here
    }
}

// The icon an SS_ICON or SS_SYSICON static names in its text ("#12").
void LoadIconOfText(Static &st, ULONG style) {
    if (st.text.size() < 2 || st.text[0] != '#') return;
    ULONG id = static_cast<ULONG>(std::strtoul(st.text.c_str() + 1, nullptr, 10));
    if ((style & kKindMask) == SS_ICON) {
        st.icon = WinLoadPointer(HWND_DESKTOP, 0, id);
        st.ownIcon = st.icon != 0;
    } else if ((style & kKindMask) == SS_SYSICON) {
        st.icon = WinQuerySysPointer(HWND_DESKTOP, static_cast<LONG>(id), FALSE);
    }
}

void ReleaseIcon(Static &st) {
    if (st.ownIcon && st.icon) WinDestroyPointer(st.icon);
    st.icon = 0;
    st.ownIcon = false;
}

MRESULT EXPENTRY StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Static *st = StateOf<Static>(hwnd);
    switch (msg) {
        case WM_CREATE: {
            auto state = std::make_unique<Static>();
            if (auto *cs = static_cast<const CREATESTRUCT *>(PVOIDFROMMP(mp2)); cs) {
                if (cs->pszText) state->text = cs->pszText;
                LoadIconOfText(*state, cs->flStyle);
            }
            SetStateOf(hwnd, state.release());
            return 0;
        }
        case WM_DESTROY:
            if (st) {
                ReleaseIcon(*st);
                SetStateOf(hwnd, nullptr);
                delete st;
            }
            return 0;
        case WM_HITTEST:
            return MRFROMSHORT(HT_TRANSPARENT);
        case WM_QUERYDLGCODE:
            return MRFROMSHORT(DLGC_STATIC);
        default:
            break;
    }
    if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_PAINT:
            Draw(hwnd, true);
            return 0;
        case WM_ENABLE:
            Draw(hwnd, false);
            return 0;
        case WM_PRESPARAMCHANGED:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETWINDOWPARAMS: {
            auto *wp = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
            if (!wp) return 0;
            if (TextOfParams(wp, st->text)) Draw(hwnd, false);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_QUERYWINDOWPARAMS:
            return AnswerTextQuery(st->text, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case WM_MATCHMNEMONIC: {
            ULONG style = ControlStyle(hwnd);
            bool mnemonics = (style & kKindMask) == SS_GROUPBOX ||
                             ((style & kKindMask) == SS_TEXT && (style & DT_MNEMONIC));
            return MRFROMSHORT(mnemonics && HasMnemonic(st->text, SHORT1FROMMP(mp1)));
        }
        case SM_SETHANDLE: {
            HPOINTER h = static_cast<HPOINTER>(LONGFROMMP(mp1));
            if (h != st->icon) {
                ReleaseIcon(*st);
                st->icon = h;
            }
            Draw(hwnd, false);
            return MRFROMSHORT(TRUE);
        }
        case SM_QUERYHANDLE:
            return MRFROMLONG(st->icon);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterStatic(HAB hab) {
    RegisterControlClass(hab, WC_STATIC, StaticProc, CS_SIZEREDRAW | CS_HITTEST);
}

struct Installer {
    Installer() { AddProcessJoinHandler(RegisterStatic); }
} g_installer;

}  // namespace
}  // namespace pm::controls
