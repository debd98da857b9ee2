/* The record of an owner-drawn item, shared by the controls that let their owner draw
 * (list boxes, menus): WM_MEASUREITEM and WM_DRAWITEM carry it or its parts. Included by
 * <os2.h>. */
#ifndef PM_OWNERITEM_H
#define PM_OWNERITEM_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* hps draws in the control's window; fsState / fsStateOld are the item's state now and as
 * it was shown (for a list box: selected or not); rclItem is the item's rectangle in the
 * control's window; idItem the item (a list box: its index), hItem its handle. */
typedef struct _OWNERITEM {
    HWND hwnd;
    HPS hps;
    ULONG fsState;
    ULONG fsAttribute;
    ULONG fsStateOld;
    ULONG fsAttributeOld;
    RECTL rclItem;
    LONG idItem;
    ULONG hItem;
} OWNERITEM, *POWNERITEM;

PM_END_DECLS

#endif
