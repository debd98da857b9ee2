// Rectangle lists: union, difference and intersection over disjoint rectangles.
#include "gpi/region.h"

#include <algorithm>

namespace pm {

RECTL RectIntersect(const RECTL &a, const RECTL &b) {
    RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
            std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
    if (RectEmpty(r)) r = RECTL{0, 0, 0, 0};
    return r;
}

void RectList::Add(const RECTL &r) {
    if (RectEmpty(r)) return;
    Subtract(r);
    rects_.push_back(r);
}

void RectList::Add(const RectList &other) {
    for (const RECTL &r : other.rects_) Add(r);
}

void RectList::Subtract(const RECTL &cut) {
    if (RectEmpty(cut)) return;
    std::vector<RECTL> out;
    out.reserve(rects_.size() + 4);
    for (const RECTL &r : rects_) {
        RECTL i = RectIntersect(r, cut);
        if (RectEmpty(i)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: below, above, left and right of the cut.
        if (r.yBottom < i.yBottom) out.push_back({r.xLeft, r.yBottom, r.xRight, i.yBottom});
        if (i.yTop < r.yTop) out.push_back({r.xLeft, i.yTop, r.xRight, r.yTop});
        if (r.xLeft < i.xLeft) out.push_back({r.xLeft, i.yBottom, i.xLeft, i.yTop});
        if (i.xRight < r.xRight) out.push_back({i.xRight, i.yBottom, r.xRight, i.yTop});
    }
    rects_.swap(out);
}

void RectList::Subtract(const RectList &other) {
    for (const RECTL &r : other.rects_) Subtract(r);
}

void RectList::Intersect(const RECTL &clip) {
    std::vector<RECTL> out;
    for (const RECTL &r : rects_) {
        RECTL i = RectIntersect(r, clip);
        if (!RectEmpty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

void RectList::Intersect(const RectList &other) {
    std::vector<RECTL> out;
    for (const RECTL &a : rects_)
        for (const RECTL &b : other.rects_) {
            RECTL i = RectIntersect(a, b);
            if (!RectEmpty(i)) out.push_back(i);
        }
    rects_.swap(out);
}

void RectList::Offset(LONG dx, LONG dy) {
    for (RECTL &r : rects_) {
        r.xLeft += dx;
        r.xRight += dx;
        r.yBottom += dy;
        r.yTop += dy;
    }
}

bool RectList::Contains(LONG x, LONG y) const {
    for (const RECTL &r : rects_)
        if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return true;
    return false;
}

RECTL RectList::Bounds() const {
    if (rects_.empty()) return RECTL{0, 0, 0, 0};
    RECTL b = rects_.front();
    for (const RECTL &r : rects_) {
        b.xLeft = std::min(b.xLeft, r.xLeft);
        b.yBottom = std::min(b.yBottom, r.yBottom);
        b.xRight = std::max(b.xRight, r.xRight);
        b.yTop = std::max(b.yTop, r.yTop);
    }
    return b;
}

long long RectList::Area() const {
    long long a = 0;
    for (const RECTL &r : rects_)
        a += static_cast<long long>(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
    return a;
}

}  // namespace pm
