// Rectangle arithmetic of the window manager (WinSetRect, WinIntersectRect, ...): plain
// calculations on RECTLs that need no session. A rectangle includes its left and bottom
// edges and excludes its right and top ones.
#define INCL_WINRECTANGLES
#include <os2.h>

#include <algorithm>

namespace {

bool Empty(const RECTL &r) {
    return r.xLeft >= r.xRight || r.yBottom >= r.yTop;
}

void SetEmpty(RECTL &r) {
    r = RECTL{0, 0, 0, 0};
}

}  // namespace

extern "C" {

PMAPI BOOL APIENTRY WinSetRect(HAB, PRECTL prcl, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop) {
    if (!prcl) return FALSE;
    *prcl = RECTL{xLeft, yBottom, xRight, yTop};
    return TRUE;
}

PMAPI BOOL APIENTRY WinSetRectEmpty(HAB, PRECTL prcl) {
    if (!prcl) return FALSE;
    SetEmpty(*prcl);
    return TRUE;
}

PMAPI BOOL APIENTRY WinCopyRect(HAB, PRECTL prclDst, PRECTL prclSrc) {
    if (!prclDst || !prclSrc) return FALSE;
    *prclDst = *prclSrc;
    return TRUE;
}

PMAPI BOOL APIENTRY WinIsRectEmpty(HAB, PRECTL prcl) {
    return !prcl || Empty(*prcl);
}

PMAPI BOOL APIENTRY WinEqualRect(HAB, PRECTL prcl1, PRECTL prcl2) {
    if (!prcl1 || !prcl2) return FALSE;
    return prcl1->xLeft == prcl2->xLeft && prcl1->yBottom == prcl2->yBottom &&
           prcl1->xRight == prcl2->xRight && prcl1->yTop == prcl2->yTop;
}

PMAPI BOOL APIENTRY WinOffsetRect(HAB, PRECTL prcl, LONG cx, LONG cy) {
    if (!prcl) return FALSE;
    prcl->xLeft += cx;
    prcl->xRight += cx;
    prcl->yBottom += cy;
    prcl->yTop += cy;
    return TRUE;
}

PMAPI BOOL APIENTRY WinInflateRect(HAB, PRECTL prcl, LONG cx, LONG cy) {
    if (!prcl) return FALSE;
    prcl->xLeft -= cx;
    prcl->xRight += cx;
    prcl->yBottom -= cy;
    prcl->yTop += cy;
    return TRUE;
}

PMAPI BOOL APIENTRY WinPtInRect(HAB, PRECTL prcl, PPOINTL pptl) {
    if (!prcl || !pptl) return FALSE;
    return pptl->x >= prcl->xLeft && pptl->x < prcl->xRight && pptl->y >= prcl->yBottom &&
           pptl->y < prcl->yTop;
}

PMAPI BOOL APIENTRY WinIntersectRect(HAB, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2) {
    if (!prclDst || !prclSrc1 || !prclSrc2) return FALSE;
    RECTL r{std::max(prclSrc1->xLeft, prclSrc2->xLeft),
            std::max(prclSrc1->yBottom, prclSrc2->yBottom),
            std::min(prclSrc1->xRight, prclSrc2->xRight), std::min(prclSrc1->yTop, prclSrc2->yTop)};
    if (Empty(r)) {
        SetEmpty(*prclDst);
        return FALSE;
    }
    *prclDst = r;
    return TRUE;
}

PMAPI BOOL APIENTRY WinUnionRect(HAB, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2) {
    if (!prclDst || !prclSrc1 || !prclSrc2) return FALSE;
    const RECTL a = *prclSrc1, b = *prclSrc2;
    if (Empty(a) && Empty(b)) {
        SetEmpty(*prclDst);
        return FALSE;
    }
    if (Empty(a) || Empty(b)) {
        *prclDst = Empty(a) ? b : a;
        return TRUE;
    }
    *prclDst = RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom),
                     std::max(a.xRight, b.xRight), std::max(a.yTop, b.yTop)};
    return TRUE;
}

PMAPI BOOL APIENTRY WinSubtractRect(HAB, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2) {
    if (!prclDst || !prclSrc1 || !prclSrc2) return FALSE;
    RECTL r = *prclSrc1;
    const RECTL s = *prclSrc2;
    if (Empty(r)) {
        SetEmpty(*prclDst);
        return FALSE;
    }
    // Only a second rectangle that spans the first across one direction can cut it down; it
    // then trims the side it covers, or the whole rectangle when it covers both.
    if (!Empty(s) && s.yBottom <= r.yBottom && s.yTop >= r.yTop) {
        if (s.xLeft <= r.xLeft && s.xRight > r.xLeft)
            r.xLeft = std::min(s.xRight, r.xRight);
        else if (s.xRight >= r.xRight && s.xLeft < r.xRight)
            r.xRight = std::max(s.xLeft, r.xLeft);
    } else if (!Empty(s) && s.xLeft <= r.xLeft && s.xRight >= r.xRight) {
        if (s.yBottom <= r.yBottom && s.yTop > r.yBottom)
            r.yBottom = std::min(s.yTop, r.yTop);
        else if (s.yTop >= r.yTop && s.yBottom < r.yTop)
            r.yTop = std::max(s.yBottom, r.yBottom);
    }
    if (Empty(r)) {
        SetEmpty(*prclDst);
        return FALSE;
    }
    *prclDst = r;
    return TRUE;
}

}  // extern "C"
