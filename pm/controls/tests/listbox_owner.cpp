// The control tests' host as the owner of owner-drawn list boxes (listbox_owner.h).
#include "listbox_owner.h"

#include <cstring>

namespace {

OwnerMode g_mode = kOwnerDrawsText;

void DrawText(const OWNERITEM &oi, LONG color) {
    char text[128] = "";
    WinSendMsg(oi.hwnd, LM_QUERYITEMTEXT, MPFROM2SHORT(oi.idItem, sizeof text), MPFROMP(text));
    GpiSetColor(oi.hps, color);
    POINTL at{oi.rclItem.xLeft + 4, oi.rclItem.yBottom + 4};
    GpiCharStringAt(oi.hps, &at, static_cast<LONG>(std::strlen(text)), text);
}

}  // namespace

bool ListBoxOwnerMessage(FILE *log, HWND, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT &result) {
    switch (msg) {
        case kCmdOwnerMode:
            g_mode = static_cast<OwnerMode>(LONGFROMMP(mp1));
            result = MRFROMLONG(TRUE);
            return true;
        case WM_MEASUREITEM:
            // A menu's item comes as an OWNERITEM whose rectangle the owner sizes; a list
            // box's as an index.
            if (reinterpret_cast<uintptr_t>(mp2) > 0xFFFF) {
                auto *oi = static_cast<POWNERITEM>(mp2);
                oi->rclItem.xRight = oi->rclItem.xLeft + kOwnerItemWidth;
                oi->rclItem.yTop = oi->rclItem.yBottom + kOwnerItemHeight;
            }
            result = MRFROM2SHORT(kOwnerItemHeight, kOwnerItemWidth);
            return true;
        case WM_DRAWITEM: {
            auto *oi = static_cast<POWNERITEM>(mp2);
            if (!oi) return false;
            std::fprintf(
                log, "owneritem %u:%ld:%lu:%lu:%lx\n", static_cast<unsigned>(SHORT1FROMMP(mp1)),
                static_cast<long>(oi->idItem), static_cast<unsigned long>(oi->fsState),
                static_cast<unsigned long>(oi->fsStateOld), static_cast<unsigned long>(oi->hItem));
            std::fflush(log);
            result = MRFROMLONG(TRUE);
            switch (g_mode) {
                case kOwnerDrawsText:
                    DrawText(*oi, CLR_BLACK);
                    return true;
                case kOwnerKeepsOnChange:
                    if (oi->fsState == oi->fsStateOld) DrawText(*oi, CLR_BLACK);
                    return true;
                case kOwnerHighlights: {
                    RECTL r = oi->rclItem;
                    WinFillRect(oi->hps, &r, oi->fsState ? CLR_RED : CLR_WHITE);
                    DrawText(*oi, CLR_BLACK);
                    oi->fsStateOld = oi->fsState;
                    return true;
                }
                case kOwnerDeclines:
                    result = MRFROMLONG(FALSE);
                    return true;
            }
            return true;
        }
        default:
            return false;
    }
}
