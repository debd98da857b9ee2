// What the controls share: registration, owner messages, texts, colours, mnemonics and the
// drawing pieces of their look; and the default processing of WM_CONTROLPOINTER (the
// pointer a control offers), installed into WinDefWindowProc.
#include "controls/control_base.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "wm/upcalls.h"

namespace pm::controls {

void RegisterControlClass(HAB hab, PCSZ cls, PFNWP proc, ULONG classStyle) {
    CLASSINFO ci;
    if (!WinQueryClassInfo(hab, cls, &ci))
        WinRegisterClass(hab, cls, proc, classStyle, kControlWindowData);
    WinGetLastError(hab);  // the query's "no such class" is no error of the program's
}

MRESULT NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (!owner) return 0;
    return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(ControlId(hwnd), code), mp2);
}

void SetControlPointer(HWND hwnd, LONG sptr) {
    HPOINTER offered = WinQuerySysPointer(HWND_DESKTOP, sptr, FALSE);
    HPOINTER shown = offered;
    if (HWND owner = WinQueryWindow(hwnd, QW_OWNER)) {
        HPOINTER answer = static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(
            owner, WM_CONTROLPOINTER, MPFROMSHORT(ControlId(hwnd)), MPFROMLONG(offered))));
        if (answer) shown = answer;
    }
    WinSetPointer(HWND_DESKTOP, shown);
}

bool FocusForPress(HWND hwnd) {
    if (WinQueryFocus(HWND_DESKTOP) != hwnd) WinSetFocus(HWND_DESKTOP, hwnd);
    return WinIsWindow(WinQueryAnchorBlock(hwnd), hwnd) && WinQueryWindowPtr(hwnd, kStateOffset);
}

bool TakeCapture(HWND hwnd) {
    return WinSetCapture(HWND_DESKTOP, hwnd) != FALSE;
}

void ReleaseCapture(HWND hwnd) {
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, 0);
}

bool TextOfParams(const WNDPARAMS *wp, std::string &out) {
    if (!wp || !(wp->fsStatus & WPM_TEXT)) return false;
    out.assign(wp->pszText ? wp->pszText : "", wp->pszText ? strnlen(wp->pszText, wp->cchText) : 0);
    return true;
}

MRESULT AnswerTextQuery(const std::string &text, WNDPARAMS *wp) {
    if (!wp) return 0;
    if (wp->fsStatus & WPM_TEXT) {
        if (wp->pszText && wp->cchText) {
            size_t n = std::min<size_t>(text.size(), wp->cchText - 1);
            std::memcpy(wp->pszText, text.data(), n);
            wp->pszText[n] = '\0';
            wp->cchText = static_cast<ULONG>(n);
        } else {
            wp->cchText = 0;
        }
    } else if (wp->fsStatus & WPM_CCHTEXT) {
        wp->cchText = static_cast<ULONG>(text.size());
    }
    if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
    if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
    return MRFROMSHORT(TRUE);
}

LONG PresColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor) {
    LONG value = 0;
    ULONG found = 0;
    if (WinQueryPresParam(hwnd, ppRgb, ppIndex, &found, sizeof value, &value, QPF_ID2COLORINDEX) ==
        sizeof value)
        return value & 0xFFFFFF;
    return WinQuerySysColor(HWND_DESKTOP, sysColor, 0);
}

bool HasMnemonic(const std::string &text, USHORT ch) {
    size_t at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size() || ch == 0 || ch > 0xFF) return false;
    auto fold = [](unsigned c) { return std::toupper(static_cast<int>(c)); };
    return fold(static_cast<unsigned char>(text[at + 1])) == fold(ch);
}

ControlPs::ControlPs(HWND hwnd, bool painting) : painting_(painting) {
    hps_ = painting ? WinBeginPaint(hwnd, 0, nullptr) : WinGetPS(hwnd);
    if (!hps_) return;
    GpiCreateLogColorTable(hps_, 0, LCOLF_RGB, 0, 0, nullptr);
    WinQueryWindowRect(hwnd, &rect_);
}

ControlPs::~ControlPs() {
    if (!hps_) return;
    if (painting_)
        WinEndPaint(hps_);
    else
        WinReleasePS(hps_);
}

TextMetrics MetricsOf(HPS hps) {
    TextMetrics m;
    FONTMETRICS fm;
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
        m.height = fm.lMaxBaselineExt;
        m.ascent = fm.lMaxAscender;
        m.descent = fm.lMaxDescender;
        m.aveWidth = fm.lAveCharWidth;
    }
    return m;
}

LONG TextWidth(HPS hps, const char *text, LONG n, bool mnemonic) {
    if (n <= 0) return 0;
    if (mnemonic) {
        RECTL r{0, 0, 0x7FFF, 0x7FFF};
        WinDrawText(hps, n, const_cast<PCH>(text), &r, 0, 0, DT_QUERYEXTENT | DT_MNEMONIC);
        return r.xRight - r.xLeft;
    }
    POINTL box[TXTBOX_COUNT];
    if (!GpiQueryTextBox(hps, n, const_cast<PCH>(text), TXTBOX_COUNT, box)) return 0;
    return box[TXTBOX_CONCAT].x;
}

void Fill(HPS hps, const RECTL &r, LONG rgb) {
    if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
    RECTL copy = r;
    WinFillRect(hps, &copy, rgb);
}

void Bevel(HPS hps, const RECTL &r, int width, LONG topLeft, LONG bottomRight) {
    for (int i = 0; i < width; ++i) {
        LONG l = r.xLeft + i, b = r.yBottom + i, rt = r.xRight - i, t = r.yTop - i;
        if (rt - l < 2 || t - b < 2) return;
        Fill(hps, RECTL{l, t - 1, rt, t}, topLeft);          // top
        Fill(hps, RECTL{l, b, l + 1, t - 1}, topLeft);       // left
        Fill(hps, RECTL{l + 1, b, rt, b + 1}, bottomRight);  // bottom
        Fill(hps, RECTL{rt - 1, b + 1, rt, t - 1}, bottomRight);
    }
}

void Frame(HPS hps, const RECTL &r, LONG rgb) {
    Bevel(hps, r, 1, rgb, rgb);
}

void FocusFrame(HPS hps, const RECTL &r, LONG rgb) {
    GpiSetColor(hps, rgb);
    auto dot = [&](LONG x, LONG y) {
        if (((x + y) & 1) == 0) {
            POINTL p{x, y};
            GpiSetPel(hps, &p);
        }
    };
    for (LONG x = r.xLeft; x < r.xRight; ++x) {
        dot(x, r.yBottom);
        dot(x, r.yTop - 1);
    }
    for (LONG y = r.yBottom + 1; y < r.yTop - 1; ++y) {
        dot(r.xLeft, y);
        dot(r.xRight - 1, y);
    }
}

void Halftone(HPS hps, const RECTL &r, LONG rgb) {
    GpiSetColor(hps, rgb);
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft + ((r.xLeft + y) & 1); x < r.xRight; x += 2) {
            POINTL p{x, y};
            GpiSetPel(hps, &p);
        }
}

namespace {

// WinDefWindowProc's answer to WM_CONTROLPOINTER: the pointer the control offered.
bool ControlDefaults(HWND, ULONG msg, MPARAM, MPARAM mp2, MRESULT *result) {
    if (msg != WM_CONTROLPOINTER) return false;
    *result = static_cast<MRESULT>(mp2);
    return true;
}

struct Installer {
    Installer() { AddDefaultProcessing(ControlDefaults); }
} g_installer;

}  // namespace

}  // namespace pm::controls
