// Tracking: WinTrackRect, the modal loop that moves or sizes a rectangle with the pointer
// and the keyboard while an inverted outline shows it, and the frame's side of it
// (WM_QUERYTRACKINFO, WM_TRACKFRAME, the sizing edges of its border).
#include <algorithm>
#include <cstdlib>

#include "controls/frame_internal.h"
#include "gpi/ps.h"
#include "gpi/screen.h"
#include "wm/window_table.h"

namespace pm::frame {

namespace {
thread_local bool t_haveStart = false;
thread_local POINTL t_start{};
}  // namespace

void SetTrackStart(HWND hwnd, MPARAM mp1) {
    POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    t_start = p;
    t_haveStart = true;
}

// The press a tracking starts from, taken once.
bool TakeTrackStart(POINTL &p) {
    if (!t_haveStart) return false;
    t_haveStart = false;
    p = t_start;
    return true;
}

ULONG BorderEdgesAt(HWND frame, POINTL pt) {
    ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    if (!(style & FS_SIZEBORDER) || (style & (WS_MINIMIZED | WS_MAXIMIZED))) return 0;
    RECTL r;
    WinQueryWindowRect(frame, &r);
    SIZEL b = BorderSize(frame);
    if (pt.x >= b.cx && pt.x < r.xRight - b.cx && pt.y >= b.cy && pt.y < r.yTop - b.cy) return 0;
    // Near a corner (within a title bar's height of it along the edge) both edges move.
    LONG corner = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + b.cy;
    ULONG e = 0;
    if (pt.x < corner) e |= TF_LEFT;
    if (pt.x >= r.xRight - corner) e |= TF_RIGHT;
    if (pt.y < corner) e |= TF_BOTTOM;
    if (pt.y >= r.yTop - corner) e |= TF_TOP;
    // On a side away from the corners only that side moves.
    bool onLeft = pt.x < b.cx, onRight = pt.x >= r.xRight - b.cx;
    bool onBottom = pt.y < b.cy, onTop = pt.y >= r.yTop - b.cy;
    if ((onLeft || onRight) && !(e & (TF_TOP | TF_BOTTOM))) e &= TF_LEFT | TF_RIGHT;
    if ((onTop || onBottom) && !(e & (TF_LEFT | TF_RIGHT))) e &= TF_TOP | TF_BOTTOM;
    return e;
}

BOOL QueryTrackInfo(HWND frame, ULONG fs, PTRACKINFO pti) {
    if (!pti) return FALSE;
    SWP pos;
    if (!WinQueryWindowPos(frame, &pos)) return FALSE;
    SIZEL b = BorderSize(frame);
    *pti = TRACKINFO{};
    pti->cxBorder = b.cx ? b.cx : 1;
    pti->cyBorder = b.cy ? b.cy : 1;
    pti->cxGrid = pti->cyGrid = 1;
    pti->cxKeyboard = pti->cyKeyboard = 8;
    pti->rclTrack = RECTL{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    HWND parent = WinQueryWindow(frame, QW_PARENT);
    WinQueryWindowRect(parent, &pti->rclBoundary);
    // Never smaller than the border, the title bar's buttons and one row of title.
    RECTL m{0, 0, 0, 0};
    CalcRect(frame, m, false);
    LONG minCx = m.xRight - m.xLeft, minCy = m.yTop - m.yBottom;
    LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    pti->ptlMinTrackSize = POINTL{std::max(minCx + title, 2 * title), std::max(minCy, title)};
    pti->ptlMaxTrackSize = POINTL{32767, 32767};
    pti->fs = fs | TF_PARTINBOUNDARY;
    return TRUE;
}

BOOL TrackFrame(HWND frame, ULONG fs) {
    TRACKINFO ti;
    if (!WinSendMsg(frame, WM_QUERYTRACKINFO, MPFROMSHORT(fs), MPFROMP(&ti))) return FALSE;
    HWND parent = WinQueryWindow(frame, QW_PARENT);
    if (!WinTrackRect(parent, 0, &ti)) return FALSE;
    const RECTL &r = ti.rclTrack;
    ULONG fl = SWP_MOVE;
    if ((ti.fs & TF_MOVE) != TF_MOVE) fl |= SWP_SIZE;
    WinSetWindowPos(frame, 0, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, fl);
    return TRUE;
}

}  // namespace pm::frame

namespace {

// The outline a tracking shows: inverted pels, drawn once to show and once more to take away.
class Outline {
  public:
    Outline(HWND hwnd, HPS hps, LONG cx, LONG cy) : hwnd_(hwnd), cx_(cx), cy_(cy) {
        if (hps) {
            hps_ = hps;
            return;
        }
        pm::ScreenState *s = pm::Screen();
        if (!s) return;
        pm::RectList all;
        all.Add(RECTL{0, 0, s->cx, s->cy});
        hps_ = pm::PsCreate(HWND_DESKTOP, POINTL{0, 0}, all);
        own_ = hps_ != 0;
    }
    ~Outline() {
        if (own_) pm::PsDestroy(hps_);
    }
    // Inverts the outline of `r` (coordinates of the tracking window).
    void Invert(const RECTL &r) {
        if (!hps_) return;
        RECTL s = r;
        if (own_) WinMapWindowPoints(hwnd_, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&s), 2);
        LONG bx = std::min(cx_, (s.xRight - s.xLeft) / 2),
             by = std::min(cy_, (s.yTop - s.yBottom) / 2);
        if (bx <= 0 || by <= 0) return;
        RECTL parts[4] = {{s.xLeft, s.yBottom, s.xRight, s.yBottom + by},
                          {s.xLeft, s.yTop - by, s.xRight, s.yTop},
                          {s.xLeft, s.yBottom + by, s.xLeft + bx, s.yTop - by},
                          {s.xRight - bx, s.yBottom + by, s.xRight, s.yTop - by}};
        for (RECTL &p : parts)
            if (p.xRight > p.xLeft && p.yTop > p.yBottom) WinInvertRect(hps_, &p);
    }

  private:
    HWND hwnd_;
    HPS hps_ = 0;
    bool own_ = false;
    LONG cx_, cy_;
};

bool IsMouse(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_BUTTON3DBLCLK) ||
           (msg >= WM_CHORD && msg <= WM_ENDSELECT);
}

// Keeps `r` as TRACKINFO asks: within the sizes, on the grid, inside the boundary.
void Constrain(const TRACKINFO &ti, ULONG edges, RECTL &r) {
    LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    LONG ncx =
        std::clamp(cx, ti.ptlMinTrackSize.x, std::max(ti.ptlMinTrackSize.x, ti.ptlMaxTrackSize.x));
    LONG ncy =
        std::clamp(cy, ti.ptlMinTrackSize.y, std::max(ti.ptlMinTrackSize.y, ti.ptlMaxTrackSize.y));
    if (ncx != cx) {
        if (edges & TF_LEFT && !(edges & TF_RIGHT))
            r.xLeft = r.xRight - ncx;
        else
            r.xRight = r.xLeft + ncx;
    }
    if (ncy != cy) {
        if (edges & TF_BOTTOM && !(edges & TF_TOP))
            r.yBottom = r.yTop - ncy;
        else
            r.yTop = r.yBottom + ncy;
    }
    const RECTL &b = ti.rclBoundary;
    LONG dx = 0, dy = 0;
    if (ti.fs & TF_ALLINBOUNDARY) {
        if (r.xLeft < b.xLeft) dx = b.xLeft - r.xLeft;
        if (r.xRight + dx > b.xRight) dx = b.xRight - r.xRight;
        if (r.yBottom < b.yBottom) dy = b.yBottom - r.yBottom;
        if (r.yTop + dy > b.yTop) dy = b.yTop - r.yTop;
    } else if (ti.fs & TF_PARTINBOUNDARY) {
        // Some of the rectangle stays inside: its top edge at least, where a title bar lies.
        if (r.xRight <= b.xLeft) dx = b.xLeft - r.xRight + 1;
        if (r.xLeft >= b.xRight) dx = b.xRight - r.xLeft - 1;
        if (r.yTop <= b.yBottom) dy = b.yBottom - r.yTop + 1;
        if (r.yTop > b.yTop) dy = b.yTop - r.yTop;
    }
    if ((edges & TF_MOVE) == TF_MOVE) {
        r.xLeft += dx;
        r.xRight += dx;
        r.yBottom += dy;
        r.yTop += dy;
    }
}

// The rectangle `start` with its moving edges shifted by (dx, dy).
RECTL Shifted(const RECTL &start, ULONG edges, LONG dx, LONG dy) {
    RECTL r = start;
    if (edges & TF_LEFT) r.xLeft += dx;
    if (edges & TF_RIGHT) r.xRight += dx;
    if (edges & TF_BOTTOM) r.yBottom += dy;
    if (edges & TF_TOP) r.yTop += dy;
    return r;
}

// The window of this thread that takes the pointer while tracking.
HWND CaptureWindow(HWND hwnd) {
    for (HWND h : {hwnd, WinQueryFocus(HWND_DESKTOP), WinQueryActiveWindow(HWND_DESKTOP)}) {
        uint32_t i = h ? pm::WindowIndexOf(h) : 0;
        if (i > pm::kObjectIndex && pm::IsOwnWindow(i)) return h;
    }
    return 0;
}

}  // namespace

PM_EXTERN_C PMAPI BOOL APIENTRY WinTrackRect(HWND hwnd, HPS hps, PTRACKINFO pti) {
    if (!pti) return FALSE;
    HWND capture = CaptureWindow(hwnd);
    HAB hab = capture ? WinQueryAnchorBlock(capture) : 0;
    if (!capture || !hab) return FALSE;
    if (!hwnd) hwnd = HWND_DESKTOP;
    ULONG edges = pti->fs & TF_MOVE;
    const RECTL start = pti->rclTrack;
    RECTL r = start;
    // With TF_SETPOINTERPOS the pointer goes to what moves: the middle of the rectangle for a
    // move, the middle of the moving edges for a size.
    POINTL anchor;
    bool byMouse = pm::frame::TakeTrackStart(anchor);
    if (!byMouse) {
        WinQueryPointerPos(HWND_DESKTOP, &anchor);
        byMouse = (WinGetKeyState(HWND_DESKTOP, VK_BUTTON1) & 0x8000) != 0;
    }
    if (pti->fs & TF_SETPOINTERPOS) {
        POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
        if (edges != TF_MOVE) {
            if (edges & TF_LEFT) p.x = r.xLeft;
            if (edges & TF_RIGHT) p.x = r.xRight - 1;
            if (edges & TF_BOTTOM) p.y = r.yBottom;
            if (edges & TF_TOP) p.y = r.yTop - 1;
        }
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
        WinSetPointerPos(HWND_DESKTOP, p.x, p.y);
        anchor = p;
    }
    WinSetCapture(HWND_DESKTOP, capture);
    Outline outline(hwnd, hps, pti->cxBorder, pti->cyBorder);
    outline.Invert(r);
    LONG kx = 0, ky = 0;  // keyboard offset
    POINTL ptr = anchor;
    bool accepted = false, done = false;
    QMSG q;
    while (!done) {
        if (!WinGetMsg(hab, &q, 0, 0, 0)) {
            WinPostQueueMsg(WinQueryWindowULong(capture, QWL_HMQ), WM_QUIT, q.mp1, q.mp2);
            break;
        }
        bool moved = false;
        if (q.msg == WM_CHAR) {
            USHORT fs = SHORT1FROMMP(q.mp1);
            if (fs & KC_KEYUP || !(fs & KC_VIRTUALKEY)) continue;
            LONG dx = 0, dy = 0;
            switch (SHORT2FROMMP(q.mp2)) {
                case VK_ESC:
                    done = true;
                    break;
                case VK_ENTER:
                case VK_NEWLINE:
                    accepted = done = true;
                    break;
                case VK_LEFT:
                    dx = -pti->cxKeyboard;
                    break;
                case VK_RIGHT:
                    dx = pti->cxKeyboard;
                    break;
                case VK_UP:
                    dy = pti->cyKeyboard;
                    break;
                case VK_DOWN:
                    dy = -pti->cyKeyboard;
                    break;
                default:
                    break;
            }
            if (!edges && (dx || dy))  // a size from the keyboard: the first key picks the edge
                edges = dx < 0 ? TF_LEFT : dx > 0 ? TF_RIGHT : dy > 0 ? TF_TOP : TF_BOTTOM;
            kx += dx;
            ky += dy;
            moved = dx || dy;
        } else if (IsMouse(q.msg)) {
            LONG dx = q.ptl.x - anchor.x, dy = q.ptl.y - anchor.y;
            if (!edges && (dx || dy))
                edges = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? TF_LEFT : TF_RIGHT)
                                                     : (dy > 0 ? TF_TOP : TF_BOTTOM);
            ptr = q.ptl;
            moved = true;
            if (q.msg == WM_BUTTON1UP && byMouse) accepted = done = true;
            if (q.msg == WM_BUTTON1DOWN && !byMouse) accepted = done = true;
        } else {
            WinDispatchMsg(hab, &q);
            continue;
        }
        if (moved) {
            LONG dx = ptr.x - anchor.x + kx, dy = ptr.y - anchor.y + ky;
            if (pti->fs & TF_GRID) {
                if (pti->cxGrid > 0) dx -= dx % pti->cxGrid;
                if (pti->cyGrid > 0) dy -= dy % pti->cyGrid;
            }
            RECTL n = Shifted(start, edges, dx, dy);
            Constrain(*pti, edges, n);
            if (n.xLeft != r.xLeft || n.xRight != r.xRight || n.yBottom != r.yBottom ||
                n.yTop != r.yTop) {
                outline.Invert(r);
                r = n;
                outline.Invert(r);
            }
        }
    }
    outline.Invert(r);
    if (WinQueryCapture(HWND_DESKTOP) == capture) WinSetCapture(HWND_DESKTOP, 0);
    if (!accepted) return FALSE;
    pti->rclTrack = r;
    pti->fs = (pti->fs & ~static_cast<ULONG>(TF_MOVE)) | edges;
    return TRUE;
}
