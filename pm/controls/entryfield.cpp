// The entry field (WC_ENTRYFIELD, "#6"): one line of text with a text limit (32 unless told
// otherwise), typing in insert or overwrite mode, the cursor keys, Backspace and Delete, a
// selection made with Shift or the mouse, cut, copy and paste (to a clipboard of the
// process), a blinking cursor of its own (a timer), horizontal scrolling, and the EN_
// notifications to its owner.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "controls/control_base.h"
#include "wm/upcalls.h"

namespace pm::controls {
namespace {

constexpr LONG kDefaultLimit = 32;
constexpr LONG kMaxLimit = 0x7FFF;
constexpr LONG kMargin = 3;       // border and space around the text with ES_MARGIN
constexpr LONG kInsertCaret = 2;  // width of the cursor in insert mode

struct EntryField {
    std::string text;
    LONG limit = kDefaultLimit;
    LONG anchor = 0, cursor = 0;  // the selection lies between them; the cursor is at `cursor`
    LONG first = 0;               // the first character shown
    bool changed = false;         // since the last EM_QUERYCHANGED
    bool focus = false;
    bool caretShown = false;  // the cursor is drawn now (it blinks while the field has the focus)
    bool selecting = false;   // button 1 drags a selection; the field holds the capture
    LONG selMin() const { return std::min(anchor, cursor); }
    LONG selMax() const { return std::max(anchor, cursor); }
    LONG length() const { return static_cast<LONG>(text.size()); }
};

// Insert or overwrite: one mode for every entry field of the process, as Insert toggles it.
bool g_insertMode = true;
// The clipboard of EM_CUT, EM_COPY and EM_PASTE: the process's own.
std::string g_clipboard;

// Where the text lies in the window and where each character boundary falls.
struct View {
    RECTL area{};         // the text area
    std::vector<LONG> x;  // x[i]: width of the first i characters shown
    LONG origin = 0;      // window x of the boundary before the first character shown
    LONG lineBottom = 0, lineTop = 0;
    LONG aveWidth = 0;
    LONG At(LONG i) const { return origin + x[static_cast<size_t>(i)]; }
};

std::string Shown(const EntryField &e, ULONG style) {
    return (style & ES_UNREADABLE) ? std::string(e.text.size(), '*') : e.text;
}

View ViewOf(HWND hwnd, HPS hps, const EntryField &e, ULONG style) {
    View v;
    WinQueryWindowRect(hwnd, &v.area);
    LONG inset = (style & ES_MARGIN) ? kMargin : 1;
    v.area = RECTL{v.area.xLeft + inset, v.area.yBottom + inset, v.area.xRight - inset,
                   v.area.yTop - inset};
    std::string shown = Shown(e, style);
    v.x.assign(shown.size() + 1, 0);
    for (size_t i = 0; i < shown.size(); ++i)
        v.x[i + 1] = v.x[i] + TextWidth(hps, shown.c_str() + i, 1, false);
    TextMetrics m = MetricsOf(hps);
    v.aveWidth = std::max<LONG>(m.aveWidth, 1);
    LONG h = m.height, areaH = v.area.yTop - v.area.yBottom;
    v.lineBottom = v.area.yBottom + (areaH - h) / 2;
    v.lineTop = v.lineBottom + h;
    LONG width = v.area.xRight - v.area.xLeft, total = v.x.back();
    LONG offset = 0;
    if (total <= width && e.first == 0) {
        if (style & ES_CENTER)
            offset = (width - total) / 2;
        else if (style & ES_RIGHT)
            offset = width - total;
    }
    v.origin = v.area.xLeft + offset - v.x[static_cast<size_t>(std::min(e.first, e.length()))];
    return v;
}

// The cursor's rectangle: a thin bar in insert mode, the character it stands on in
// overwrite mode.
RECTL CaretRect(const View &v, const EntryField &e) {
    LONG x = v.At(e.cursor);
    LONG w = kInsertCaret;
    if (!g_insertMode) w = e.cursor < e.length() ? v.x[e.cursor + 1] - v.x[e.cursor] : v.aveWidth;
    RECTL r{x, v.lineBottom, x + w, v.lineTop};
    if (g_insertMode) {  // the bar stands on the boundary
        r.xLeft = x - (x > v.area.xLeft ? 1 : 0);
        r.xRight = r.xLeft + w;
    }
    r.xLeft = std::max(r.xLeft, v.area.xLeft);
    r.xRight = std::min(r.xRight, v.area.xRight);
    return r;
}

void InvertCaret(HPS hps, const View &v, const EntryField &e) {
    RECTL r = CaretRect(v, e);
    if (r.xRight > r.xLeft) WinInvertRect(hps, &r);
}

void DrawSegment(HPS hps, const View &v, const std::string &shown, LONG from, LONG to, LONG fg,
                 LONG bg, bool fill, ULONG flags) {
    if (to <= from) return;
    RECTL r{std::max(v.At(from), v.area.xLeft), v.area.yBottom, std::min(v.At(to), v.area.xRight),
            v.area.yTop};
    if (r.xRight <= r.xLeft) return;
    if (fill) Fill(hps, RECTL{r.xLeft, v.lineBottom, r.xRight, v.lineTop}, bg);
    // The characters are drawn from their own start, cut to what shows.
    RECTL at{v.At(from), v.area.yBottom, v.area.xRight, v.area.yTop};
    WinDrawText(hps, to - from, const_cast<PCH>(shown.c_str() + from), &at, fg, bg,
                DT_LEFT | DT_VCENTER | flags);
}

void Draw(HWND hwnd, bool painting) {
    EntryField *e = StateOf<EntryField>(hwnd);
    ControlPs ps(hwnd, painting);
    if (!e || !ps) return;
    HPS hps = ps.hps();
    ULONG style = ControlStyle(hwnd);
    bool enabled = !(style & WS_DISABLED);
    View v = ViewOf(hwnd, hps, *e, style);
    LONG bg = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_ENTRYFIELD);
    LONG fg = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
    LONG hbg = PresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX,
                         SYSCLR_HILITEBACKGROUND);
    LONG hfg = PresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX,
                         SYSCLR_HILITEFOREGROUND);
    Fill(hps, ps.rect(), bg);
    if (style & ES_MARGIN) {
        LONG dark = PresColor(hwnd, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, SYSCLR_BUTTONDARK);
        LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
        Bevel(hps, ps.rect(), 1, dark, light);
    }
    std::string shown = Shown(*e, style);
    ULONG flags = enabled ? 0 : DT_HALFTONE;
    LONG first = std::min(e->first, e->length()), n = e->length();
    LONG a = std::clamp(e->selMin(), first, n), b = std::clamp(e->selMax(), first, n);
    if (!e->focus) a = b = n;  // the selection shows while the field has the focus
    DrawSegment(hps, v, shown, first, a, fg, bg, false, flags);
    DrawSegment(hps, v, shown, a, b, hfg, hbg, true, flags);
    DrawSegment(hps, v, shown, b, n, fg, bg, false, flags);
    if (e->focus && e->caretShown) InvertCaret(hps, v, *e);
}

// Moves the first character shown so that the cursor is in view: just far enough with
// ES_AUTOSCROLL, else by a third of the width; tells the owner with EN_SCROLL.
void ScrollToCursor(HWND hwnd, EntryField &e) {
    HPS hps = WinGetPS(hwnd);
    if (!hps) return;
    ULONG style = ControlStyle(hwnd);
    EntryField probe = e;
    probe.first = 0;
    View v = ViewOf(hwnd, hps, probe, style);
    WinReleasePS(hps);
    LONG width = std::max<LONG>(v.area.xRight - v.area.xLeft - kInsertCaret, 1);
    LONG n = e.length(), old = e.first;
    e.first = std::clamp(e.first, LONG{0}, n);
    auto px = [&](LONG i) { return v.x[static_cast<size_t>(i)]; };
    bool smooth = (style & ES_AUTOSCROLL) != 0;
    if (e.cursor < e.first) {
        LONG keep = smooth ? 0 : width / 3;  // room left of the cursor after the jump
        LONG f = e.cursor;
        while (f > 0 && px(e.cursor) - px(f - 1) <= keep) --f;
        e.first = f;
    } else if (px(e.cursor) - px(e.first) > width) {
        LONG keep = smooth ? width : width * 2 / 3;  // room left of the cursor after the jump
        LONG f = e.first;
        while (f < e.cursor && px(e.cursor) - px(f) > keep) ++f;
        e.first = f;
    }
    // No empty room at the right while text lies left of the view.
    while (e.first > 0 && px(n) - px(e.first - 1) <= width) --e.first;
    if (e.first != old) NotifyOwner(hwnd, EN_SCROLL, MPFROMHWND(hwnd));
}

// Shows the state now: the cursor visible (it starts a new blink) while the field has the
// focus.
void Refresh(HWND hwnd, EntryField &e) {
    e.caretShown = e.focus;
    if (e.focus)
        WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_CURSOR,
                      static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE)));
    Draw(hwnd, false);
}

// The window table keeps what the field holds, for the tools that read window texts.
void KeepTableText(HWND hwnd, const std::string &text) {
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    wp.cchText = static_cast<ULONG>(text.size());
    wp.pszText = const_cast<PSZ>(text.c_str());
    WinDefWindowProc(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wp), 0);
}

// After the text changed: shown, kept, and the owner told with EN_CHANGE.
void Changed(HWND hwnd, EntryField &e) {
    e.changed = true;
    ScrollToCursor(hwnd, e);
    Refresh(hwnd, e);
    KeepTableText(hwnd, e.text);
    NotifyOwner(hwnd, EN_CHANGE, MPFROMHWND(hwnd));
}

// Replaces the selection with `s`; typed text in overwrite mode without a selection
// replaces the characters at the cursor. Text beyond the limit is first offered to the
// owner with EN_OVERFLOW (which may raise the limit); what still does not fit is refused
// when typed, cut off otherwise. false when nothing changed.
bool Replace(HWND hwnd, std::string s, bool typed) {
    EntryField *e = StateOf<EntryField>(hwnd);
    if (!e) return false;
    LONG a = e->selMin(), b = e->selMax();
    if (typed && !g_insertMode && a == b)
        b = std::min(e->length(), a + static_cast<LONG>(s.size()));
    auto room = [&] { return e->limit - (e->length() - (b - a)); };
    if (static_cast<LONG>(s.size()) > room()) {
        bool raised = SHORT1FROMMR(NotifyOwner(hwnd, EN_OVERFLOW, MPFROMHWND(hwnd))) != 0;
        e = StateOf<EntryField>(hwnd);
        if (!e) return false;
        if (!raised || static_cast<LONG>(s.size()) > room()) {
            if (typed || room() <= 0) return false;
            s.resize(static_cast<size_t>(room()));
        }
    }
    if (s.empty() && a == b) return false;
    e->text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), s);
    e->anchor = e->cursor = a + static_cast<LONG>(s.size());
    Changed(hwnd, *e);
    return true;
}

void MoveCursor(HWND hwnd, EntryField &e, LONG to, bool extend) {
    to = std::clamp(to, LONG{0}, e.length());
    e.cursor = to;
    if (!extend) e.anchor = to;
    ScrollToCursor(hwnd, e);
    Refresh(hwnd, e);
}

bool IsWordChar(char c) {
    return c != ' ' && c != '\t';
}

LONG WordLeft(const EntryField &e) {
    LONG i = e.cursor;
    while (i > 0 && !IsWordChar(e.text[i - 1])) --i;
    while (i > 0 && IsWordChar(e.text[i - 1])) --i;
    return i;
}

LONG WordRight(const EntryField &e) {
    LONG i = e.cursor, n = e.length();
    while (i < n && IsWordChar(e.text[i])) ++i;
    while (i < n && !IsWordChar(e.text[i])) ++i;
    return i;
}

bool ReadOnly(HWND hwnd) {
    return (ControlStyle(hwnd) & ES_READONLY) != 0;
}

bool Copy(const EntryField &e, ULONG style) {
    if (e.selMin() == e.selMax() || (style & ES_UNREADABLE)) return false;
    g_clipboard = e.text.substr(static_cast<size_t>(e.selMin()),
                                static_cast<size_t>(e.selMax() - e.selMin()));
    return true;
}

bool Clear(HWND hwnd, EntryField &e) {
    if (ReadOnly(hwnd) || e.selMin() == e.selMax()) return false;
    return Replace(hwnd, std::string(), false);
}

bool Paste(HWND hwnd) {
    if (ReadOnly(hwnd) || g_clipboard.empty()) return false;
    std::string s = g_clipboard;
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }),
            s.end());
    return Replace(hwnd, s, false);
}

// The character boundary nearest to window x; beyond the text area, the next boundary
// out of view on that side, so that a drag scrolls.
LONG IndexAt(HWND hwnd, const EntryField &e, LONG x) {
    HPS hps = WinGetPS(hwnd);
    if (!hps) return e.cursor;
    View v = ViewOf(hwnd, hps, e, ControlStyle(hwnd));
    WinReleasePS(hps);
    LONG n = e.length();
    if (x < v.area.xLeft && e.first > 0) return e.first - 1;
    LONG best = 0;
    for (LONG i = 1; i <= n; ++i)
        if (std::abs(v.At(i) - x) < std::abs(v.At(best) - x)) best = i;
    if (x >= v.area.xRight && best < n && v.At(best) <= v.area.xRight) ++best;
    return best;
}

// Keys: characters, the cursor keys (with Shift extending the selection, Ctrl by words),
// Backspace, Delete, Insert, Shift+Delete (cut), Ctrl+Insert (copy), Shift+Insert (paste).
// Other keys go on to the parent (the dialog's Tab, Enter, Escape).
MRESULT OnChar(HWND hwnd, EntryField &e, MPARAM mp1, MPARAM mp2) {
    USHORT fs = SHORT1FROMMP(mp1);
    USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
    bool up = (fs & KC_KEYUP) != 0, shift = (fs & KC_SHIFT) != 0, ctrl = (fs & KC_CTRL) != 0;
    if (fs & KC_VIRTUALKEY) {
        switch (vk) {
            case VK_LEFT:
                if (!up) MoveCursor(hwnd, e, ctrl ? WordLeft(e) : e.cursor - 1, shift);
                return MRFROMSHORT(TRUE);
            case VK_RIGHT:
                if (!up) MoveCursor(hwnd, e, ctrl ? WordRight(e) : e.cursor + 1, shift);
                return MRFROMSHORT(TRUE);
            case VK_HOME:
                if (!up) MoveCursor(hwnd, e, 0, shift);
                return MRFROMSHORT(TRUE);
            case VK_END:
                if (!up) MoveCursor(hwnd, e, e.length(), shift);
                return MRFROMSHORT(TRUE);
            case VK_BACKSPACE:
                if (!up && !ReadOnly(hwnd)) {
                    if (e.anchor == e.cursor && e.cursor > 0) e.anchor = e.cursor - 1;
                    Replace(hwnd, std::string(), false);
                }
                return MRFROMSHORT(TRUE);
            case VK_DELETE:
                if (up || ReadOnly(hwnd)) return MRFROMSHORT(TRUE);
                if (shift) {
                    if (Copy(e, ControlStyle(hwnd))) Clear(hwnd, e);
                } else {
                    if (e.anchor == e.cursor && e.cursor < e.length()) e.anchor = e.cursor + 1;
                    Replace(hwnd, std::string(), false);
                }
                return MRFROMSHORT(TRUE);
            case VK_INSERT:
                if (up) return MRFROMSHORT(TRUE);
                if (shift)
                    Paste(hwnd);
                else if (ctrl)
                    Copy(e, ControlStyle(hwnd));
                else {
                    g_insertMode = !g_insertMode;
                    Refresh(hwnd, e);
                    NotifyOwner(hwnd, EN_INSERTMODETOGGLE, MPFROMHWND(hwnd));
                }
                return MRFROMSHORT(TRUE);
            default:
                break;
        }
    }
    if ((fs & KC_CHAR) && !(fs & (KC_CTRL | KC_ALT)) && ch >= 0x20 && ch <= 0xFF && ch != 0x7F) {
        if (!up && !ReadOnly(hwnd)) Replace(hwnd, std::string(1, static_cast<char>(ch)), true);
        return MRFROMSHORT(TRUE);
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

void OnFocus(HWND hwnd, EntryField &e, bool gained) {
    if (e.focus == gained) return;
    e.focus = gained;
    if (!gained) {
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_CURSOR);
        if (e.selecting) ReleaseCapture(hwnd);
        e.selecting = false;
    }
    Refresh(hwnd, e);
    NotifyOwner(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(hwnd));
}

// The text a program sets: cut to the limit, the cursor at its start.
void SetText(HWND hwnd, EntryField &e, const std::string &text) {
    e.text = text.substr(0, static_cast<size_t>(e.limit));
    e.anchor = e.cursor = e.first = 0;
    Changed(hwnd, e);
}

MRESULT OnMouse(HWND hwnd, EntryField &e, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
        case WM_BUTTON1DOWN: {
            if (!FocusForPress(hwnd)) return MRFROMSHORT(TRUE);
            EntryField *now = StateOf<EntryField>(hwnd);
            bool extend = (SHORT2FROMMP(mp2) & KC_SHIFT) != 0;
            now->selecting = TakeCapture(hwnd);
            MoveCursor(hwnd, *now, IndexAt(hwnd, *now, x), extend);
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1DBLCLK: {
            LONG i = IndexAt(hwnd, e, x), a = i, b = i;
            while (a > 0 && IsWordChar(e.text[a - 1])) --a;
            while (b < e.length() && IsWordChar(e.text[b])) ++b;
            e.anchor = a;
            MoveCursor(hwnd, e, b, true);
            return MRFROMSHORT(TRUE);
        }
        case WM_MOUSEMOVE:
            SetControlPointer(hwnd, SPTR_TEXT);
            if (EntryField *now = StateOf<EntryField>(hwnd); now && now->selecting) {
                LONG i = IndexAt(hwnd, *now, x);
                if (i != now->cursor) MoveCursor(hwnd, *now, i, true);
            }
            return MRFROMSHORT(TRUE);
        case WM_BUTTON1UP:
            if (!e.selecting) break;
            e.selecting = false;
            ReleaseCapture(hwnd);
            return MRFROMSHORT(TRUE);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT OnCreate(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    auto e = std::make_unique<EntryField>();
    if (auto *cd = static_cast<const ENTRYFDATA *>(PVOIDFROMMP(mp1)); cd) {
        if (cd->cb >= 4 && cd->cchEditLimit) e->limit = std::min<LONG>(cd->cchEditLimit, kMaxLimit);
        if (cd->cb >= 8) {
            e->anchor = cd->ichMinSel;
            e->cursor = cd->ichMaxSel;
        }
    }
    size_t given = 0;
    if (auto *cs = static_cast<const CREATESTRUCT *>(PVOIDFROMMP(mp2)); cs && cs->pszText) {
        given = std::strlen(cs->pszText);
        e->text = std::string(cs->pszText).substr(0, static_cast<size_t>(e->limit));
    }
    e->anchor = std::clamp(e->anchor, LONG{0}, e->length());
    e->cursor = std::clamp(e->cursor, LONG{0}, e->length());
    if (e->text.size() != given) KeepTableText(hwnd, e->text);  // cut to the limit
    SetStateOf(hwnd, e.release());
    return 0;
}

MRESULT EXPENTRY EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    EntryField *e = StateOf<EntryField>(hwnd);
    if (msg == WM_CREATE) return OnCreate(hwnd, mp1, mp2);
    if (msg == WM_DESTROY) {
        if (e) {
            WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, TID_CURSOR);
            ReleaseCapture(hwnd);
            SetStateOf(hwnd, nullptr);
            delete e;
        }
        return 0;
    }
    if (msg == WM_QUERYDLGCODE) return MRFROMSHORT(DLGC_ENTRYFIELD);
    if (!e) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_PAINT:
            Draw(hwnd, true);
            return 0;
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) != TID_CURSOR) break;
            if (e->focus) {
                HPS hps = WinGetPS(hwnd);
                if (hps) {
                    View v = ViewOf(hwnd, hps, *e, ControlStyle(hwnd));
                    InvertCaret(hps, v, *e);
                    WinReleasePS(hps);
                }
                e->caretShown = !e->caretShown;
            }
            return 0;
        case WM_CHAR:
            return OnChar(hwnd, *e, mp1, mp2);
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK:
        case WM_BUTTON1UP:
        case WM_MOUSEMOVE:
            return OnMouse(hwnd, *e, msg, mp1, mp2);
        case WM_SETFOCUS:
            OnFocus(hwnd, *e, SHORT1FROMMP(mp2) != 0);
            return 0;
        case WM_ENABLE:
            Draw(hwnd, false);
            return 0;
        case WM_SIZE:
            ScrollToCursor(hwnd, *e);
            return 0;
        case WM_PRESPARAMCHANGED:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETWINDOWPARAMS: {
            auto *wp = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
            std::string text;
            if (!wp) return 0;
            if (TextOfParams(wp, text)) SetText(hwnd, *e, text);
            return MRFROMSHORT(TRUE);
        }
        case WM_QUERYWINDOWPARAMS:
            return AnswerTextQuery(e->text, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case EM_QUERYCHANGED: {
            bool was = e->changed;
            e->changed = false;
            return MRFROMSHORT(was);
        }
        case EM_QUERYSEL:
            return MRFROM2SHORT(e->selMin(), e->selMax());
        case EM_SETSEL: {
            LONG n = e->length();
            e->anchor = std::min<LONG>(SHORT1FROMMP(mp1), n);
            MoveCursor(hwnd, *e, std::min<LONG>(SHORT2FROMMP(mp1), n), true);
            return MRFROMSHORT(TRUE);
        }
        case EM_SETTEXTLIMIT: {
            LONG limit = static_cast<SHORT>(SHORT1FROMMP(mp1));
            if (limit < 0) return MRFROMSHORT(FALSE);
            e->limit = limit;
            if (e->length() > limit) {
                e->text.resize(static_cast<size_t>(limit));
                e->anchor = std::min(e->anchor, limit);
                e->cursor = std::min(e->cursor, limit);
                Changed(hwnd, *e);
            }
            return MRFROMSHORT(TRUE);
        }
        case EM_COPY:
            return MRFROMSHORT(Copy(*e, ControlStyle(hwnd)));
        case EM_CUT:
            return MRFROMSHORT(!ReadOnly(hwnd) && Copy(*e, ControlStyle(hwnd)) && Clear(hwnd, *e));
        case EM_CLEAR:
            return MRFROMSHORT(Clear(hwnd, *e));
        case EM_PASTE:
            return MRFROMSHORT(Paste(hwnd));
        case EM_QUERYFIRSTCHAR:
            return MRFROMSHORT(e->first);
        case EM_SETFIRSTCHAR: {
            LONG f = SHORT1FROMMP(mp1);
            if (f > e->length()) return MRFROMSHORT(FALSE);
            e->first = f;
            Refresh(hwnd, *e);
            return MRFROMSHORT(TRUE);
        }
        case EM_QUERYREADONLY:
            return MRFROMSHORT(ReadOnly(hwnd));
        case EM_SETREADONLY: {
            bool was = ReadOnly(hwnd);
            ULONG style = ControlStyle(hwnd);
            WinSetWindowULong(hwnd, QWL_STYLE,
                              SHORT1FROMMP(mp1) ? (style | ES_READONLY) : (style & ~ES_READONLY));
            return MRFROMSHORT(was);
        }
        case EM_SETINSERTMODE: {
            bool was = g_insertMode;
            g_insertMode = SHORT1FROMMP(mp1) != 0;
            if (was != g_insertMode) Refresh(hwnd, *e);
            return MRFROMSHORT(was);
        }
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterEntryField(HAB hab) {
    RegisterControlClass(hab, WC_ENTRYFIELD, EntryFieldProc, CS_SIZEREDRAW);
}

struct Installer {
    Installer() { AddProcessJoinHandler(RegisterEntryField); }
} g_installer;

}  // namespace
}  // namespace pm::controls
