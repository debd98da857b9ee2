// WinMessageBox: a dialog made on the spot (no template) with the caption, an icon, the text
// wrapped to a bounded width and the buttons of the MB_ style, run modally by the dialog
// manager; the result is the MBID_ of the button chosen.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/dialog_internal.h"
#include "dialogs/dialog_help.h"

namespace pm {
namespace dialogs {
namespace {

constexpr USHORT kIdIcon = 0xFFF0, kIdText = 0xFFF1;
constexpr LONG kMargin = 12, kGap = 8, kIconSide = 32, kMaxTextWidth = 360, kMinButtonWidth = 64;

struct ButtonDef {
    ULONG id;
    const char *text;
};

// The buttons of a button set (the low four bits of the style), in their order.
std::vector<ButtonDef> ButtonsOf(ULONG style) {
    const ButtonDef ok{MBID_OK, "OK"}, cancel{MBID_CANCEL, "Cancel"}, yes{MBID_YES, "~Yes"},
        no{MBID_NO, "~No"}, retry{MBID_RETRY, "~Retry"}, abort{MBID_ABORT, "~Abort"},
        ignore{MBID_IGNORE, "~Ignore"}, enter{MBID_ENTER, "~Enter"};
    switch (style & 0x000F) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_RETRYCANCEL:
            return {retry, cancel};
        case MB_ABORTRETRYIGNORE:
            return {abort, retry, ignore};
        case MB_YESNO:
            return {yes, no};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_CANCEL:
            return {cancel};
        case MB_ENTER:
            return {enter};
        case MB_ENTERCANCEL:
            return {enter, cancel};
        default:
            return {ok};
    }
}

LONG IconOf(ULONG style) {
    switch (style & 0x00F0) {
        case MB_ICONHAND:
            return SPTR_ICONERROR;
        case MB_ICONQUESTION:
            return SPTR_ICONQUESTION;
        case MB_ICONEXCLAMATION:
            return SPTR_ICONWARNING;
        case MB_ICONASTERISK:
            return SPTR_ICONINFORMATION;
        default:
            return 0;
    }
}

// What the box's procedure needs, kept with its dialog state for the time of the box.
struct BoxState {
    ULONG style = 0;
    std::vector<ButtonDef> buttons;
    HWND owner = 0;
    HWND defaultButton = 0;
};

bool HasButton(const BoxState &b, ULONG id) {
    for (const ButtonDef &d : b.buttons)
        if (d.id == id) return true;
    return false;
}

MRESULT EXPENTRY BoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    DialogState *d = FindDialog(hwnd);
    auto *b = d ? static_cast<BoxState *>(d->builtIn) : nullptr;
    switch (msg) {
        case WM_INITDLG: {
            b = static_cast<BoxState *>(PVOIDFROMMP(mp2));
            if (!d || !b) return MRFROMSHORT(FALSE);
            d->builtIn = b;
            ULONG def = (b->style & 0x0F00) >> 8;
            if (def >= b->buttons.size()) def = 0;
            HWND button = WinWindowFromID(hwnd, b->buttons[def].id);
            b->defaultButton = button;
            (void)mp1;
            return MRFROMSHORT(FALSE);
        }
        case WM_COMMAND: {
            if (!b) break;
            ULONG id = SHORT1FROMMP(mp1);
            // Esc and Close choose Cancel; a box with one button (OK, Enter) ends with it; a
            // box that offers no way out but its answers (Yes/No, Abort/Retry/Ignore) stays.
            if (id == DID_CANCEL && !HasButton(*b, MBID_CANCEL)) {
                if (b->buttons.size() != 1) return 0;
                id = b->buttons[0].id;
            }
            if (!HasButton(*b, id)) return 0;
            WinDismissDlg(hwnd, id);
            return 0;
        }
        case WM_HELP: {
            if (!b) return 0;
            USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
            HWND focus = ItemHolding(hwnd, WinQueryFocus(HWND_DESKTOP));
            if (DialogHelpFn fn = DialogHelpHandler(); fn && fn(hwnd, id, focus)) return 0;
            if (b->owner) WinPostMsg(b->owner, WM_HELP, MPFROMSHORT(id), mp2);
            return 0;
        }
        case WM_TRACKFRAME:
            if (b && !(b->style & MB_MOVEABLE)) return MRFROMSHORT(FALSE);
            break;
        case WM_SYSCOMMAND:
            if (b && !(b->style & MB_MOVEABLE) && SHORT1FROMMP(mp1) == SC_MOVE) return 0;
            break;
        default:
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

struct Measure {
    LONG lineHeight = 16;
    LONG textWidth = 0;  // the wrapped block's width
    LONG lines = 1;
};

LONG ExtentOf(HPS hps, const char *s, LONG n, ULONG flags) {
    RECTL r{0, 0, 0x7FFF, 0x7FFF};
    WinDrawText(hps, n, const_cast<PCH>(s), &r, 0, 0, flags | DT_QUERYEXTENT);
    return r.xRight - r.xLeft;
}

// The text's block: as wide as its longest line up to the bounded width, wrapped at words.
Measure MeasureText(const std::string &text) {
    Measure m;
    HPS hps = WinGetPS(HWND_DESKTOP);
    if (!hps) return m;
    FONTMETRICS fm;
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm) && fm.lMaxBaselineExt > 0)
        m.lineHeight = fm.lMaxBaselineExt;
    LONG n = static_cast<LONG>(text.size());
    m.textWidth = std::min(ExtentOf(hps, text.c_str(), n, DT_LEFT), kMaxTextWidth);
    m.textWidth = std::max<LONG>(m.textWidth, 1);
    m.lines = 0;
    for (LONG at = 0; at < n;) {
        RECTL q{0, 0, m.textWidth, 0x7FFF};
        LONG used = WinDrawText(hps, n - at, const_cast<PCH>(text.c_str() + at), &q, 0, 0,
                                DT_LEFT | DT_WORDBREAK | DT_QUERYEXTENT);
        if (used <= 0) break;
        ++m.lines;
        at += used;
    }
    m.lines = std::max<LONG>(m.lines, 1);
    WinReleasePS(hps);
    return m;
}

LONG ButtonWidth(const char *text) {
    HPS hps = WinGetPS(HWND_DESKTOP);
    LONG w = hps ? ExtentOf(hps, text, -1, DT_LEFT | DT_MNEMONIC) : 0;
    if (hps) WinReleasePS(hps);
    return std::max(w + 24, kMinButtonWidth);
}

// The box as a plan in pels: the frame centred on the screen, the icon and text above a row
// of buttons.
DialogPlan PlanOf(const BoxState &b, const std::string &text, const std::string &title, USHORT id) {
    Measure m = MeasureText(text);
    LONG icon = IconOf(b.style);
    std::vector<ButtonDef> all = b.buttons;
    if (b.style & MB_HELP) all.push_back({MBID_HELP, "~Help"});
    LONG buttonHeight = m.lineHeight + 10, row = 0;
    std::vector<LONG> widths;
    for (const ButtonDef &d : all) {
        widths.push_back(ButtonWidth(d.text));
        row += widths.back();
    }
    row += kGap * static_cast<LONG>(all.size() - 1);
    LONG textLeft = kMargin + (icon ? kIconSide + kGap : 0);
    LONG textHeight = m.lines * m.lineHeight;
    LONG topHeight = std::max(textHeight, icon ? kIconSide : 0);
    LONG clientCx = std::max(textLeft + m.textWidth + kMargin, row + 2 * kMargin);
    LONG clientCy = kMargin + buttonHeight + kGap + topHeight + kMargin;
    LONG bx = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    LONG by = WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME);
    LONG title_ = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    LONG cx = clientCx + 2 * bx, cy = clientCy + 2 * by + title_;
    LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);

    DialogPlan plan;
    plan.frame.style = FS_DLGBORDER | FS_NOBYTEALIGN | WS_CLIPSIBLINGS | WS_SAVEBITS |
                       ((b.style & MB_SYSTEMMODAL) ? FS_SYSMODAL : 0);
    plan.frame.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    plan.frame.x = std::max<LONG>((sx - cx) / 2, 0);
    plan.frame.y = std::max<LONG>((sy - cy) / 2, 0);
    plan.frame.cx = cx;
    plan.frame.cy = cy;
    plan.frame.id = id;
    plan.frame.classNumber = 0xFFFF0001u;
    plan.frame.text = title;
    LONG top = by + clientCy - kMargin;
    if (icon) {
        WindowPlan w;
        w.style = SS_ICON | WS_VISIBLE;
        w.x = bx + kMargin;
        w.y = top - kIconSide;
        w.cx = w.cy = kIconSide;
        w.id = kIdIcon;
        w.classNumber = 0xFFFF0005u;
        plan.controls.push_back(w);
    }
    WindowPlan t;
    t.style = SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK | WS_VISIBLE;
    t.x = bx + textLeft;
    t.y = top - textHeight;
    t.cx = m.textWidth;
    t.cy = textHeight;
    t.id = kIdText;
    t.classNumber = 0xFFFF0005u;
    t.text = text;
    plan.controls.push_back(t);
    LONG x = bx + (clientCx - row) / 2;
    ULONG def = (b.style & 0x0F00) >> 8;
    if (def >= b.buttons.size()) def = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        WindowPlan w;
        w.style = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | (i == 0 ? WS_GROUP : 0);
        if (all[i].id == MBID_HELP) w.style |= BS_HELP;
        if (i == def) w.style |= BS_DEFAULT;
        w.x = x;
        w.y = by + kMargin;
        w.cx = widths[i];
        w.cy = buttonHeight;
        w.id = static_cast<USHORT>(all[i].id);
        w.classNumber = 0xFFFF0003u;
        w.text = all[i].text;
        plan.controls.push_back(w);
        x += widths[i] + kGap;
    }
    return plan;
}

// A system modal box disables every other frame of the desktop while it runs.
std::vector<HWND> DisableOtherFrames(HWND box) {
    std::vector<HWND> out;
    HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) {
        char cls[8] = "";
        if (h == box || !WinQueryClassName(h, sizeof cls, cls) || std::strcmp(cls, "#1") != 0)
            continue;
        if (WinIsWindowVisible(h) && WinIsWindowEnabled(h)) out.push_back(h);
    }
    WinEndEnumWindows(e);
    for (HWND h : out) WinEnableWindow(h, FALSE);
    return out;
}

}  // namespace
}  // namespace dialogs
}  // namespace pm

using namespace pm::dialogs;

PM_EXTERN_C PMAPI ULONG APIENTRY WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText,
                                               PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
    BoxState state;
    state.style = flStyle;
    state.buttons = ButtonsOf(flStyle);
    state.owner = hwndOwner;
    DialogPlan plan = PlanOf(state, pszText ? pszText : "", pszCaption ? pszCaption : "Error",
                             static_cast<USHORT>(idWindow));
    HWND box =
        CreateDialog(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, BoxProc, plan, &state);
    if (!box) return MBID_ERROR;
    if (LONG icon = IconOf(flStyle))
        WinSendMsg(WinWindowFromID(box, kIdIcon), SM_SETHANDLE,
                   MPFROMLONG(WinQuerySysPointer(HWND_DESKTOP, icon, FALSE)), 0);
    if (DialogState *d = FindDialog(box)) {
        d->initialFocus = state.defaultButton;
        d->focusDecided = false;
    }
    std::vector<HWND> disabled;
    if (flStyle & MB_SYSTEMMODAL) disabled = DisableOtherFrames(box);
    ULONG result = WinProcessDlg(box);
    for (HWND h : disabled)
        if (WinIsWindow(0, h)) WinEnableWindow(h, TRUE);
    WinDestroyWindow(box);
    return result == DID_ERROR ? MBID_ERROR : result;
}
