/* Rectangle arithmetic: setting, copying, comparing, moving, growing, hit-testing,
 * intersecting, joining and subtracting RECTLs. A rectangle holds its lower-left corner and
 * excludes its upper-right one; it is empty when it has no width or no height.
 * INCL_WINRECTANGLES. */
#ifndef PM_WIN_RECTANGLES_H
#define PM_WIN_RECTANGLES_H

#include "pm/types.h"

PM_BEGIN_DECLS

PMAPI BOOL APIENTRY WinSetRect(HAB hab, PRECTL prcl, LONG xLeft, LONG yBottom, LONG xRight,
                               LONG yTop);
PMAPI BOOL APIENTRY WinSetRectEmpty(HAB hab, PRECTL prcl);
PMAPI BOOL APIENTRY WinCopyRect(HAB hab, PRECTL prclDst, PRECTL prclSrc);
PMAPI BOOL APIENTRY WinIsRectEmpty(HAB hab, PRECTL prcl);
PMAPI BOOL APIENTRY WinEqualRect(HAB hab, PRECTL prcl1, PRECTL prcl2);
PMAPI BOOL APIENTRY WinOffsetRect(HAB hab, PRECTL prcl, LONG cx, LONG cy);
PMAPI BOOL APIENTRY WinInflateRect(HAB hab, PRECTL prcl, LONG cx, LONG cy);
PMAPI BOOL APIENTRY WinPtInRect(HAB hab, PRECTL prcl, PPOINTL pptl);
/* The common part of two rectangles; FALSE and an empty *prclDst when they do not meet. */
PMAPI BOOL APIENTRY WinIntersectRect(HAB hab, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2);
/* The smallest rectangle holding both (an empty one counts for nothing); FALSE when empty. */
PMAPI BOOL APIENTRY WinUnionRect(HAB hab, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2);
/* The smallest rectangle holding what of *prclSrc1 is outside *prclSrc2; FALSE when empty. */
PMAPI BOOL APIENTRY WinSubtractRect(HAB hab, PRECTL prclDst, PRECTL prclSrc1, PRECTL prclSrc2);

PM_END_DECLS

#endif
