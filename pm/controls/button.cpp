// The button control (WC_BUTTON, "#3"): push buttons and default push buttons, check boxes,
// radio buttons and three-state boxes, automatic or left to their owner; the mouse press
// highlights and captures, the release inside activates, Space does the same from the
// keyboard; push buttons post WM_COMMAND to their owner, the others send WM_CONTROL.
#include <memory>
#include <vector>

#include "controls/control_base.h"
#include "wm/upcalls.h"

namespace pm::controls {
namespace {

struct Button {
    std::string text;
    USHORT check = 0;  // 0 unchecked, 1 checked, 2 indeterminate (three-state boxes)
    bool hilite = false;
    bool focus = false;
    bool mouseDown = false;    // button 1 went down on the control, which holds the capture
    bool spaceDown = false;    // Space went down while the control had the focus
    bool secondClick = false;  // the press held is the second of a double click
};

ULONG KindOf(ULONG style) {
    return style & BS_PRIMARYSTYLES;
}
bool IsPush(ULONG kind) {
    return kind == BS_PUSHBUTTON || kind == BS_USERBUTTON;
}
bool IsRadio(ULONG kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
bool IsThreeState(ULONG kind) {
    return kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioButton(HWND hwnd) {
    char cls[8];
    return WinQueryClassName(hwnd, sizeof cls, cls) > 0 && std::string(cls) == "#3" &&
           IsRadio(KindOf(ControlStyle(hwnd)));
}

// The siblings of the group `hwnd` belongs to, in z-order from the top: from the one that
// starts it (WS_GROUP, or the first child) to the last before the next WS_GROUP.
std::vector<HWND> GroupOf(HWND hwnd) {
    std::vector<HWND> group;
    bool found = false;
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    for (HWND w = WinQueryWindow(parent, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
        if ((ControlStyle(w) & WS_GROUP) && !group.empty()) {
            if (found) break;
            group.clear();
        }
        group.push_back(w);
        if (w == hwnd) found = true;
    }
    if (!found) return {hwnd};
    return group;
}

// The text's place in a check box or radio button: right of the box.
constexpr LONG kBoxSide = 13;
constexpr LONG kBoxGap = 5;

void DrawText(HPS hps, const Button &b, RECTL r, LONG fg, ULONG flags, bool enabled) {
    if (!enabled) flags |= DT_HALFTONE;
    WinDrawText(hps, -1, const_cast<PCH>(b.text.c_str()), &r, fg, 0, flags | DT_MNEMONIC);
}

// The dotted frame of the focus around where the text lies in `r`.
void FocusAroundText(HPS hps, const Button &b, const RECTL &r, ULONG flags, LONG fg) {
    RECTL ext = r;
    WinDrawText(hps, -1, const_cast<PCH>(b.text.c_str()), &ext, 0, 0,
                flags | DT_MNEMONIC | DT_QUERYEXTENT);
    RECTL f{std::max(ext.xLeft - 2, r.xLeft), std::max(ext.yBottom - 1, r.yBottom),
            std::min(ext.xRight + 2, r.xRight), std::min(ext.yTop + 1, r.yTop)};
    if (b.text.empty()) f = r;
    FocusFrame(hps, f, fg);
}

void DrawPush(HPS hps, HWND hwnd, const Button &b, RECTL r, ULONG style, bool enabled) {
    LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    LONG edge = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0);
    LONG face = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_BUTTONMIDDLE);
    LONG fg = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
    int edgeWidth = (style & BS_NOBORDER) ? 0 : (style & BS_DEFAULT) ? 2 : 1;
    Bevel(hps, r, edgeWidth, edge, edge);
    r = RECTL{r.xLeft + edgeWidth, r.yBottom + edgeWidth, r.xRight - edgeWidth, r.yTop - edgeWidth};
    if (b.hilite)
        Bevel(hps, r, 2, dark, light);
    else
        Bevel(hps, r, 2, light, dark);
    r = RECTL{r.xLeft + 2, r.yBottom + 2, r.xRight - 2, r.yTop - 2};
    Fill(hps, r, face);
    RECTL text = r;
    if (b.hilite) text = RECTL{r.xLeft + 1, r.yBottom - 1, r.xRight + 1, r.yTop - 1};
    const ULONG flags = DT_CENTER | DT_VCENTER;
    DrawText(hps, b, text, fg, flags, enabled);
    if (b.focus) FocusAroundText(hps, b, text, flags, fg);
}

// A tick in the square `in` (the inside of a check box).
void DrawTick(HPS hps, const RECTL &in, LONG rgb) {
    GpiSetColor(hps, rgb);
    LONG w = in.xRight - in.xLeft, h = in.yTop - in.yBottom;
    for (int t = 0; t < 2; ++t) {
        POINTL a{in.xLeft + 1, in.yBottom + h / 2 + t}, m{in.xLeft + w / 3 + 1, in.yBottom + 1 + t},
            e{in.xRight - 2, in.yTop - 2 + t};
        GpiMove(hps, &a);
        GpiLine(hps, &m);
        GpiLine(hps, &e);
    }
}

void DrawCheckOrRadio(HPS hps, HWND hwnd, const Button &b, RECTL r, ULONG kind, bool enabled) {
    LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    LONG middle = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    LONG edge = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0);
    LONG inside = b.hilite ? middle : WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0);
    LONG bg = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
    LONG fg = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
    Fill(hps, r, bg);
    LONG side = std::min<LONG>(kBoxSide, r.yTop - r.yBottom);
    LONG y0 = r.yBottom + (r.yTop - r.yBottom - side) / 2;
    RECTL box{r.xLeft + 1, y0, r.xLeft + 1 + side, y0 + side};
    LONG mark = enabled ? fg : dark;
    if (IsRadio(kind)) {
        POINTL lo{box.xLeft, box.yBottom}, hi{box.xRight - 1, box.yTop - 1};
        GpiSetColor(hps, inside);
        GpiMove(hps, &lo);
        GpiBox(hps, DRO_FILL, &hi, side, side);
        GpiSetColor(hps, dark);
        GpiMove(hps, &lo);
        GpiBox(hps, DRO_OUTLINE, &hi, side, side);
        if (b.check) {
            POINTL dlo{box.xLeft + 4, box.yBottom + 4}, dhi{box.xRight - 5, box.yTop - 5};
            GpiSetColor(hps, mark);
            GpiMove(hps, &dlo);
            GpiBox(hps, DRO_FILL, &dhi, side - 8, side - 8);
        }
    } else {
        Bevel(hps, box, 1, dark, light);
        RECTL in{box.xLeft + 1, box.yBottom + 1, box.xRight - 1, box.yTop - 1};
        Bevel(hps, in, 1, edge, middle);
        in = RECTL{in.xLeft + 1, in.yBottom + 1, in.xRight - 1, in.yTop - 1};
        Fill(hps, in, inside);
        if (b.check == 1) DrawTick(hps, in, mark);
        if (b.check == 2 && IsThreeState(kind)) Halftone(hps, in, mark);
    }
    RECTL text{box.xRight + kBoxGap, r.yBottom, r.xRight, r.yTop};
    const ULONG flags = DT_LEFT | DT_VCENTER;
    DrawText(hps, b, text, fg, flags, enabled);
    if (b.focus) FocusAroundText(hps, b, text, flags, fg);
}

void Draw(HWND hwnd, bool painting) {
    Button *b = StateOf<Button>(hwnd);
    ControlPs ps(hwnd, painting);
    if (!b || !ps) return;
    ULONG style = ControlStyle(hwnd);
    bool enabled = !(style & WS_DISABLED);
    if (IsPush(KindOf(style)))
        DrawPush(ps.hps(), hwnd, *b, ps.rect(), style, enabled);
    else
        DrawCheckOrRadio(ps.hps(), hwnd, *b, ps.rect(), KindOf(style), enabled);
}

void SetHilite(HWND hwnd, Button &b, bool on) {
    if (b.hilite == on) return;
    b.hilite = on;
    Draw(hwnd, false);
}

void SetCheck(HWND hwnd, Button &b, USHORT check) {
    if (b.check == check) return;
    b.check = check;
    Draw(hwnd, false);
}

// Unchecks the other radio buttons of the group.
void UncheckGroup(HWND hwnd) {
    for (HWND w : GroupOf(hwnd))
        if (w != hwnd && IsRadioButton(w) && SHORT1FROMMR(WinSendMsg(w, BM_QUERYCHECK, 0, 0)))
            WinSendMsg(w, BM_SETCHECK, MPFROMSHORT(0), 0);
}

// The zero-based place of the checked radio button among the radio buttons of the group,
// -1 when none is checked.
SHORT CheckIndex(HWND hwnd, const Button &b) {
    SHORT index = 0;
    for (HWND w : GroupOf(hwnd)) {
        if (!IsRadioButton(w)) continue;
        bool checked =
            w == hwnd ? b.check != 0 : SHORT1FROMMR(WinSendMsg(w, BM_QUERYCHECK, 0, 0)) != 0;
        if (checked) return index;
        ++index;
    }
    return -1;
}

// What a click does (`pointer`: by the mouse; `second`: the second click of a double click):
// automatic buttons change their state, then the owner is told.
void Activate(HWND hwnd, Button &b, bool pointer, bool second) {
    ULONG style = ControlStyle(hwnd);
    ULONG kind = KindOf(style);
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (IsPush(kind)) {
        ULONG msg = (style & BS_HELP)         ? WM_HELP
                    : (style & BS_SYSCOMMAND) ? WM_SYSCOMMAND
                                              : WM_COMMAND;
        if (owner)
            WinPostMsg(owner, msg, MPFROMSHORT(ControlId(hwnd)),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
        return;
    }
    switch (kind) {
        case BS_AUTOCHECKBOX:
            SetCheck(hwnd, b, b.check ? 0 : 1);
            break;
        case BS_AUTO3STATE:
            SetCheck(hwnd, b, static_cast<USHORT>((b.check + 1) % 3));
            break;
        case BS_AUTORADIOBUTTON:
            if (!b.check) {
                SetCheck(hwnd, b, 1);
                UncheckGroup(hwnd);
            }
            break;
        default:
            break;
    }
    NotifyOwner(hwnd, IsRadio(kind) && second ? BN_DBLCLICKED : BN_CLICKED, MPFROMHWND(hwnd));
}

// Gives up a press in progress (mouse or Space) without activating.
void CancelPress(HWND hwnd, Button &b) {
    if (b.mouseDown) ReleaseCapture(hwnd);
    b.mouseDown = b.spaceDown = false;
    SetHilite(hwnd, b, false);
}

bool PointInside(HWND hwnd, MPARAM mp1) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

MRESULT DialogCode(ULONG style) {
    ULONG kind = KindOf(style);
    USHORT code = DLGC_BUTTON;
    if (IsPush(kind)) {
        code |= DLGC_PUSHBUTTON;
        if (style & BS_DEFAULT) code |= DLGC_DEFAULT;
    } else if (IsRadio(kind)) {
        code |= DLGC_RADIOBUTTON;
    } else {
        code |= DLGC_CHECKBOX;
    }
    return MRFROMSHORT(code);
}

MRESULT OnChar(HWND hwnd, Button &b, MPARAM mp1, MPARAM mp2) {
    USHORT fs = SHORT1FROMMP(mp1);
    bool space =
        (fs & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE && !(fs & (KC_CTRL | KC_ALT));
    if (!space) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (!(fs & KC_KEYUP)) {
        if (!b.mouseDown) {
            b.spaceDown = true;
            SetHilite(hwnd, b, true);
        }
    } else if (b.spaceDown) {
        b.spaceDown = false;
        SetHilite(hwnd, b, false);
        Activate(hwnd, b, false, false);
    }
    return MRFROMSHORT(TRUE);
}

MRESULT EXPENTRY ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Button *b = StateOf<Button>(hwnd);
    switch (msg) {
        case WM_CREATE: {
            auto state = std::make_unique<Button>();
            if (auto *cs = static_cast<const CREATESTRUCT *>(PVOIDFROMMP(mp2)); cs && cs->pszText)
                state->text = cs->pszText;
            if (auto *cd = static_cast<const BTNCDATA *>(PVOIDFROMMP(mp1)); cd && cd->cb >= 6) {
                state->check = cd->fsCheckState <= 2 ? cd->fsCheckState : 1;
                state->hilite = cd->fsHiliteState != 0;
            }
            SetStateOf(hwnd, state.release());
            return 0;
        }
        case WM_DESTROY:
            if (b) {
                ReleaseCapture(hwnd);
                SetStateOf(hwnd, nullptr);
                delete b;
            }
            return 0;
        default:
            break;
    }
    if (!b) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_PAINT:
            Draw(hwnd, true);
            return 0;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK:
            if (!(ControlStyle(hwnd) & BS_NOPOINTERFOCUS) && !FocusForPress(hwnd))
                return MRFROMSHORT(TRUE);
            b->spaceDown = false;
            b->mouseDown = TakeCapture(hwnd);
            b->secondClick = msg == WM_BUTTON1DBLCLK;
            SetHilite(hwnd, *b, b->mouseDown);
            return MRFROMSHORT(TRUE);
        case WM_MOUSEMOVE:
            SetControlPointer(hwnd, SPTR_ARROW);
            if (b->mouseDown) SetHilite(hwnd, *b, PointInside(hwnd, mp1));
            return MRFROMSHORT(TRUE);
        case WM_BUTTON1UP: {
            if (!b->mouseDown) break;
            b->mouseDown = false;
            ReleaseCapture(hwnd);
            bool inside = PointInside(hwnd, mp1);
            SetHilite(hwnd, *b, false);
            if (inside) Activate(hwnd, *b, true, b->secondClick);
            return MRFROMSHORT(TRUE);
        }
        case WM_CHAR:
            return OnChar(hwnd, *b, mp1, mp2);
        case WM_SETFOCUS: {
            bool gained = SHORT1FROMMP(mp2) != 0;
            if (!gained) CancelPress(hwnd, *b);
            if (b->focus != gained) {
                b->focus = gained;
                Draw(hwnd, false);
            }
            return 0;
        }
        case WM_ENABLE:
            if (!SHORT1FROMMP(mp1)) CancelPress(hwnd, *b);
            Draw(hwnd, false);
            return 0;
        case WM_PRESPARAMCHANGED:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETWINDOWPARAMS: {
            auto *wp = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
            if (!wp) return 0;
            if (TextOfParams(wp, b->text)) Draw(hwnd, false);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_QUERYWINDOWPARAMS:
            return AnswerTextQuery(b->text, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case WM_QUERYDLGCODE:
            return DialogCode(ControlStyle(hwnd));
        case WM_MATCHMNEMONIC:
            return MRFROMSHORT(HasMnemonic(b->text, SHORT1FROMMP(mp1)));
        case BM_CLICK:
            if (!SHORT1FROMMP(mp1)) SetHilite(hwnd, *b, true);
            SetHilite(hwnd, *b, false);
            Activate(hwnd, *b, false, false);
            return 0;
        case BM_QUERYCHECK:
            return MRFROMSHORT(IsPush(KindOf(ControlStyle(hwnd))) ? 0 : b->check);
        case BM_SETCHECK: {
            ULONG kind = KindOf(ControlStyle(hwnd));
            if (IsPush(kind)) return 0;
            USHORT old = b->check, want = SHORT1FROMMP(mp1);
            SetCheck(hwnd, *b, want == 0 ? 0 : (want == 2 && IsThreeState(kind)) ? 2 : 1);
            return MRFROMSHORT(old);
        }
        case BM_QUERYHILITE:
            return MRFROMSHORT(b->hilite);
        case BM_SETHILITE: {
            bool old = b->hilite;
            SetHilite(hwnd, *b, SHORT1FROMMP(mp1) != 0);
            return MRFROMSHORT(old);
        }
        case BM_SETDEFAULT: {
            ULONG style = ControlStyle(hwnd);
            if (!IsPush(KindOf(style))) return MRFROMSHORT(FALSE);
            ULONG want = SHORT1FROMMP(mp1) ? (style | BS_DEFAULT) : (style & ~BS_DEFAULT);
            if (want != style) {
                WinSetWindowULong(hwnd, QWL_STYLE, want);
                Draw(hwnd, false);
            }
            return MRFROMSHORT(TRUE);
        }
        case BM_QUERYCHECKINDEX:
            return MRFROMSHORT(IsRadio(KindOf(ControlStyle(hwnd))) ? CheckIndex(hwnd, *b) : -1);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterButton(HAB hab) {
    RegisterControlClass(hab, WC_BUTTON, ButtonProc, CS_SIZEREDRAW);
}

struct Installer {
    Installer() { AddProcessJoinHandler(RegisterButton); }
} g_installer;

}  // namespace
}  // namespace pm::controls
