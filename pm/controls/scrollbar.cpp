// The scroll bar (WC_SCROLLBAR, "#8"), vertical or horizontal: arrows at the ends, page areas
// on either side of a thumb that can be dragged, each telling the owner with WM_VSCROLL or
// WM_HSCROLL and the SB_ codes; a held arrow or page area repeats (a timer at
// SV_FIRSTSCROLLRATE, then SV_SCROLLRATE). The owner moves the thumb with SBM_SETPOS: the
// scroll bar changes its position only when told.
#include <algorithm>
#include <memory>

#include "controls/control_base.h"
#include "wm/upcalls.h"

namespace pm::controls {
namespace {

constexpr LONG kMinThumb = 8;

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollBar {
    SHORT first = 0, last = 0, pos = 0;
    SHORT visible = 0, total = 0;  // the thumb's size as a share; 0 when never given
    Part pressed = Part::None;     // what button 1 holds down; the capture is held meanwhile
    bool hot = false;              // the pointer is over the part pressed
    bool repeating = false;        // the timer has gone from the first rate to the repeat rate
    POINTL lastPoint{};            // where the pointer was last, window coordinates
    SHORT trackPos = 0;            // the position the thumb is dragged to
    LONG grab = 0;                 // where on the thumb the drag took hold (pels along it)
    bool focus = false;
    bool keyDown = false;  // a key sent a command; its release ends the scroll
};

// The scroll bar along its axis: u counts pels from the top (vertical) or left (horizontal).
struct Geometry {
    bool vertical = true;
    LONG length = 0, breadth = 0;
    LONG arrow = 0;                  // length of each arrow
    LONG thumbStart = 0, thumb = 0;  // where the thumb lies (u) and its length
    bool inert = false;              // an empty range: nothing to scroll
    LONG Trough() const { return length - 2 * arrow; }
};

Geometry GeometryOf(HWND hwnd, const ScrollBar &s, SHORT pos) {
    Geometry g;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    g.vertical = (ControlStyle(hwnd) & SBS_VERT) != 0;
    g.length = g.vertical ? r.yTop : r.xRight;
    g.breadth = g.vertical ? r.xRight : r.yTop;
    LONG arrow = WinQuerySysValue(HWND_DESKTOP, g.vertical ? SV_CYVSCROLLARROW : SV_CXHSCROLLARROW);
    g.arrow = std::min(arrow, g.length / 2);
    g.inert = s.last <= s.first || (ControlStyle(hwnd) & WS_DISABLED);
    LONG trough = std::max<LONG>(g.Trough(), 0);
    if (s.total > 0 && s.visible > 0 && s.visible < s.total)
        g.thumb = std::max<LONG>(kMinThumb, trough * s.visible / s.total);
    else if (s.total > 0 && s.visible >= s.total)
        g.thumb = trough;
    else
        g.thumb = WinQuerySysValue(HWND_DESKTOP, g.vertical ? SV_CYVSLIDER : SV_CXHSLIDER);
    g.thumb = std::min(g.thumb, trough);
    LONG span = s.last - s.first;
    g.thumbStart = g.arrow;
    if (span > 0) g.thumbStart += (trough - g.thumb) * (pos - s.first) / span;
    return g;
}

// The window rectangle of the stretch [u0, u1) along the axis.
RECTL Stretch(const Geometry &g, LONG u0, LONG u1) {
    if (g.vertical) return RECTL{0, g.length - u1, g.breadth, g.length - u0};
    return RECTL{u0, 0, u1, g.breadth};
}

LONG AlongOf(const Geometry &g, const POINTL &p) {
    return g.vertical ? g.length - 1 - p.y : p.x;
}

Part PartAt(const Geometry &g, const POINTL &p) {
    LONG u = AlongOf(g, p), across = g.vertical ? p.x : p.y;
    if (across < 0 || across >= g.breadth || u < 0 || u >= g.length) return Part::None;
    if (u < g.arrow) return Part::LineUp;
    if (u >= g.length - g.arrow) return Part::LineDown;
    if (g.inert) return Part::None;
    if (u < g.thumbStart) return Part::PageUp;
    if (u >= g.thumbStart + g.thumb) return Part::PageDown;
    return Part::Thumb;
}

// A raised box (pressed: sunken) in the look of a button.
void RaisedBox(HPS hps, const RECTL &r, bool pressed) {
    LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    LONG middle = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    LONG edge = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0);
    Frame(hps, r, edge);
    RECTL in{r.xLeft + 1, r.yBottom + 1, r.xRight - 1, r.yTop - 1};
    Bevel(hps, in, 1, pressed ? dark : light, pressed ? light : dark);
    Fill(hps, RECTL{in.xLeft + 1, in.yBottom + 1, in.xRight - 1, in.yTop - 1}, middle);
}

// The triangle of an arrow, pointing up, down, left or right from the middle of `r`.
void Arrow(HPS hps, const RECTL &r, bool vertical, bool towardsStart, bool pressed, LONG rgb,
           bool halftone) {
    LONG cx = (r.xLeft + r.xRight) / 2 + (pressed ? 1 : 0);
    LONG cy = (r.yBottom + r.yTop) / 2 - (pressed ? 1 : 0);
    LONG h = std::max<LONG>(2, std::min(r.xRight - r.xLeft, r.yTop - r.yBottom) / 4);
    for (LONG i = 0; i < h; ++i) {
        // Row i from the tip: 2i+1 pels wide.
        RECTL row;
        if (vertical) {
            LONG y = towardsStart ? cy + h / 2 - i : cy - h / 2 + i;
            row = RECTL{cx - i, y, cx + i + 1, y + 1};
        } else {
            LONG x = towardsStart ? cx - h / 2 + i : cx + h / 2 - i;
            row = RECTL{x, cy - i, x + 1, cy + i + 1};
        }
        if (halftone)
            Halftone(hps, row, rgb);
        else
            Fill(hps, row, rgb);
    }
}

void Draw(HWND hwnd, bool painting) {
    ScrollBar *s = StateOf<ScrollBar>(hwnd);
    ControlPs ps(hwnd, painting);
    if (!s || !ps) return;
    HPS hps = ps.hps();
    bool dragging = s->pressed == Part::Thumb;
    Geometry g = GeometryOf(hwnd, *s, dragging ? s->trackPos : s->pos);
    LONG trough = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_SCROLLBAR);
    LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    LONG fg = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
    RECTL troughRect = Stretch(g, g.arrow, g.length - g.arrow);
    Fill(hps, troughRect, trough);
    Halftone(hps, troughRect, light);
    auto pressedHot = [&](Part p) { return s->pressed == p && s->hot; };
    if (!g.inert && g.thumb > 0) {
        if (pressedHot(Part::PageUp)) Halftone(hps, Stretch(g, g.arrow, g.thumbStart), dark);
        if (pressedHot(Part::PageDown))
            Halftone(hps, Stretch(g, g.thumbStart + g.thumb, g.length - g.arrow), dark);
        RECTL thumb = Stretch(g, g.thumbStart, g.thumbStart + g.thumb);
        RaisedBox(hps, thumb, false);
        if (s->focus)
            FocusFrame(hps,
                       RECTL{thumb.xLeft + 2, thumb.yBottom + 2, thumb.xRight - 2, thumb.yTop - 2},
                       fg);
    }
    RECTL up = Stretch(g, 0, g.arrow), down = Stretch(g, g.length - g.arrow, g.length);
    RaisedBox(hps, up, pressedHot(Part::LineUp));
    RaisedBox(hps, down, pressedHot(Part::LineDown));
    Arrow(hps, up, g.vertical, true, pressedHot(Part::LineUp), g.inert ? dark : fg, g.inert);
    Arrow(hps, down, g.vertical, false, pressedHot(Part::LineDown), g.inert ? dark : fg, g.inert);
}

// WM_VSCROLL or WM_HSCROLL to the owner; the position goes with the slider commands only.
void Tell(HWND hwnd, USHORT cmd, SHORT pos) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (!owner) return;
    bool withPos = cmd == SB_SLIDERTRACK || cmd == SB_SLIDERPOSITION;
    WinSendMsg(owner, (ControlStyle(hwnd) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
               MPFROMSHORT(ControlId(hwnd)), MPFROM2SHORT(withPos ? pos : 0, cmd));
}

USHORT CommandOf(Part p) {
    switch (p) {
        case Part::LineUp:
            return SB_LINEUP;
        case Part::LineDown:
            return SB_LINEDOWN;
        case Part::PageUp:
            return SB_PAGEUP;
        case Part::PageDown:
            return SB_PAGEDOWN;
        default:
            return 0;
    }
}

SHORT Clamp(const ScrollBar &s, LONG pos) {
    return static_cast<SHORT>(std::clamp<LONG>(pos, s.first, std::max(s.first, s.last)));
}

// The position for a thumb whose start the pointer has dragged to `u`.
SHORT PositionAt(const ScrollBar &s, const Geometry &g, LONG u) {
    LONG room = g.Trough() - g.thumb, span = s.last - s.first;
    if (room <= 0 || span <= 0) return s.first;
    LONG off = std::clamp<LONG>(u - g.arrow, 0, room);
    return Clamp(s, s.first + (off * span + room / 2) / room);
}

void StopPress(HWND hwnd, ScrollBar &s) {
    WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_SCROLL);
    ReleaseCapture(hwnd);
    s.pressed = Part::None;
    s.hot = false;
}

POINTL PointOf(MPARAM mp1) {
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

MRESULT OnButtonDown(HWND hwnd, ScrollBar &s, MPARAM mp1) {
    POINTL p = PointOf(mp1);
    Geometry g = GeometryOf(hwnd, s, s.pos);
    if (g.inert) return MRFROMSHORT(TRUE);
    Part part = PartAt(g, p);
    if (part == Part::None || !TakeCapture(hwnd)) return MRFROMSHORT(TRUE);
    s.pressed = part;
    s.hot = true;
    s.lastPoint = p;
    s.repeating = false;
    if (part == Part::Thumb) {
        s.grab = AlongOf(g, p) - g.thumbStart;
        s.trackPos = s.pos;
        Draw(hwnd, false);
        return MRFROMSHORT(TRUE);
    }
    Draw(hwnd, false);
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_SCROLL,
                  static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_FIRSTSCROLLRATE)));
    Tell(hwnd, CommandOf(part), 0);
    return MRFROMSHORT(TRUE);
}

void OnMove(HWND hwnd, ScrollBar &s, MPARAM mp1) {
    POINTL p = PointOf(mp1);
    s.lastPoint = p;
    if (s.pressed == Part::None) return;
    if (s.pressed == Part::Thumb) {
        Geometry g = GeometryOf(hwnd, s, s.trackPos);
        SHORT to = PositionAt(s, g, AlongOf(g, p) - s.grab);
        if (to == s.trackPos) return;
        s.trackPos = to;
        Draw(hwnd, false);
        Tell(hwnd, SB_SLIDERTRACK, to);
        return;
    }
    bool hot = PartAt(GeometryOf(hwnd, s, s.pos), p) == s.pressed;
    if (hot != s.hot) {
        s.hot = hot;
        Draw(hwnd, false);
    }
}

void OnButtonUp(HWND hwnd, ScrollBar &s) {
    Part was = s.pressed;
    SHORT track = s.trackPos;
    StopPress(hwnd, s);
    Draw(hwnd, false);
    if (was == Part::Thumb) Tell(hwnd, SB_SLIDERPOSITION, track);
    Tell(hwnd, SB_ENDSCROLL, 0);
}

// A tick of a held arrow or page area: the command again while the pointer is on the part
// (a page area ends where the thumb has come to).
void OnRepeat(HWND hwnd, ScrollBar &s) {
    if (s.pressed == Part::None || s.pressed == Part::Thumb) return;
    if (!s.repeating) {
        s.repeating = true;
        WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_SCROLL,
                      static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_SCROLLRATE)));
    }
    bool hot = PartAt(GeometryOf(hwnd, s, s.pos), s.lastPoint) == s.pressed;
    if (hot != s.hot) {
        s.hot = hot;
        Draw(hwnd, false);
    }
    if (hot) Tell(hwnd, CommandOf(s.pressed), 0);
}

MRESULT OnChar(HWND hwnd, ScrollBar &s, MPARAM mp1, MPARAM mp2) {
    USHORT fs = SHORT1FROMMP(mp1), vk = SHORT2FROMMP(mp2);
    bool vertical = (ControlStyle(hwnd) & SBS_VERT) != 0;
    USHORT cmd = 0;
    if (fs & KC_VIRTUALKEY) {
        if (vk == (vertical ? VK_UP : VK_LEFT))
            cmd = SB_LINEUP;
        else if (vk == (vertical ? VK_DOWN : VK_RIGHT))
            cmd = SB_LINEDOWN;
        else if (vk == VK_PAGEUP)
            cmd = SB_PAGEUP;
        else if (vk == VK_PAGEDOWN)
            cmd = SB_PAGEDOWN;
    }
    if (!cmd || (fs & (KC_CTRL | KC_ALT))) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (!(fs & KC_KEYUP)) {
        if (GeometryOf(hwnd, s, s.pos).inert) return MRFROMSHORT(TRUE);
        s.keyDown = true;
        Tell(hwnd, cmd, 0);
    } else if (s.keyDown) {
        s.keyDown = false;
        Tell(hwnd, SB_ENDSCROLL, 0);
    }
    return MRFROMSHORT(TRUE);
}

MRESULT OnCreate(HWND hwnd, MPARAM mp1) {
    auto s = std::make_unique<ScrollBar>();
    if (auto *cd = static_cast<const SBCDATA *>(PVOIDFROMMP(mp1)); cd && cd->cb >= 10) {
        s->first = cd->posFirst;
        s->last = cd->posLast;
        s->pos = Clamp(*s, cd->posThumb);
        if (cd->cb >= sizeof(SBCDATA)) {
            s->visible = cd->cVisible;
            s->total = cd->cTotal;
        }
    }
    SetStateOf(hwnd, s.release());
    return 0;
}

MRESULT EXPENTRY ScrollBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ScrollBar *s = StateOf<ScrollBar>(hwnd);
    if (msg == WM_CREATE) return OnCreate(hwnd, mp1);
    if (msg == WM_DESTROY) {
        if (s) {
            StopPress(hwnd, *s);
            SetStateOf(hwnd, nullptr);
            delete s;
        }
        return 0;
    }
    if (msg == WM_QUERYDLGCODE) return MRFROMSHORT(DLGC_SCROLLBAR);
    if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_PAINT:
            Draw(hwnd, true);
            return 0;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK:
            return OnButtonDown(hwnd, *s, mp1);
        case WM_MOUSEMOVE:
            SetControlPointer(hwnd, SPTR_ARROW);
            if ((s = StateOf<ScrollBar>(hwnd))) OnMove(hwnd, *s, mp1);
            return MRFROMSHORT(TRUE);
        case WM_BUTTON1UP:
            if (s->pressed == Part::None) break;
            OnButtonUp(hwnd, *s);
            return MRFROMSHORT(TRUE);
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) != TID_SCROLL) break;
            OnRepeat(hwnd, *s);
            return 0;
        case WM_CHAR:
            return OnChar(hwnd, *s, mp1, mp2);
        case WM_SETFOCUS:
            s->focus = SHORT1FROMMP(mp2) != 0;
            Draw(hwnd, false);
            return 0;
        case WM_ENABLE:
            if (!SHORT1FROMMP(mp1) && s->pressed != Part::None) StopPress(hwnd, *s);
            Draw(hwnd, false);
            return 0;
        case WM_PRESPARAMCHANGED:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case SBM_SETSCROLLBAR:
            s->first = static_cast<SHORT>(SHORT1FROMMP(mp2));
            s->last = static_cast<SHORT>(SHORT2FROMMP(mp2));
            s->pos = Clamp(*s, static_cast<SHORT>(SHORT1FROMMP(mp1)));
            Draw(hwnd, false);
            return MRFROMSHORT(TRUE);
        case SBM_SETPOS: {
            SHORT pos = Clamp(*s, static_cast<SHORT>(SHORT1FROMMP(mp1)));
            if (pos != s->pos) {
                s->pos = pos;
                Draw(hwnd, false);
            }
            return MRFROMSHORT(TRUE);
        }
        case SBM_QUERYPOS:
            return MRFROMSHORT(s->pos);
        case SBM_QUERYRANGE:
            return MRFROM2SHORT(s->first, s->last);
        case SBM_SETTHUMBSIZE:
            s->visible = static_cast<SHORT>(SHORT1FROMMP(mp1));
            s->total = static_cast<SHORT>(SHORT2FROMMP(mp1));
            Draw(hwnd, false);
            return MRFROMSHORT(TRUE);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterScrollBar(HAB hab) {
    RegisterControlClass(hab, WC_SCROLLBAR, ScrollBarProc, CS_SIZEREDRAW);
}

struct Installer {
    Installer() { AddProcessJoinHandler(RegisterScrollBar); }
} g_installer;

}  // namespace
}  // namespace pm::controls
