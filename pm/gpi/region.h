// Rectangle lists: a region as a set of disjoint rectangles (xRight and yTop exclusive).
// Clipping of presentation spaces, visible regions of windows and update regions use them.
#pragma once

#include <vector>

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

inline bool RectEmpty(const RECTL &r) {
    return r.xRight <= r.xLeft || r.yTop <= r.yBottom;
}
PM_LAYER_EXPORT RECTL RectIntersect(const RECTL &a, const RECTL &b);

class PM_LAYER_EXPORT RectList {
  public:
    RectList() = default;
    explicit RectList(const RECTL &r) { Add(r); }

    // Adds the area of `r` (the list stays disjoint).
    void Add(const RECTL &r);
    void Add(const RectList &other);
    // Removes the area of `r`.
    void Subtract(const RECTL &r);
    void Subtract(const RectList &other);
    // Keeps only what lies inside `r`.
    void Intersect(const RECTL &r);
    void Intersect(const RectList &other);
    void Offset(LONG dx, LONG dy);
    void Clear() { rects_.clear(); }

    bool Empty() const { return rects_.empty(); }
    bool Contains(LONG x, LONG y) const;
    RECTL Bounds() const;
    long long Area() const;
    const std::vector<RECTL> &Rects() const { return rects_; }

  private:
    std::vector<RECTL> rects_;
};

}  // namespace pm
