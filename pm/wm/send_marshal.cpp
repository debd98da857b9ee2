// The payload formats of the marshalled messages (window parameters, item texts, SWPs,
// the rectangles of WM_CALCVALIDRECTS, the QMSG of an accelerator translation, menu items
// and their rectangles, the OWNERITEM of an owner-drawn item).
#include "wm/send_marshal.h"

#include "wm/layer_tools.h"
#include "pm/menu.h"
#include "pm/owneritem.h"

#include <cstring>

namespace pm {

namespace {
struct WndParamsWire {
    uint32_t fsStatus;
    uint32_t cchText;
    uint32_t cbPresParams;
    uint32_t cbCtlData;
    uint32_t textCap;  // bytes of text room in the payload
    uint32_t reserved;
};
constexpr uint32_t kTextRoom = kSendPayload - sizeof(WndParamsWire);
constexpr uint32_t kTwoRects = 2 * sizeof(RECTL);
// MM_INSERTITEM: the MENUITEM, a byte telling whether a text follows, the text.
constexpr uint32_t kItemTextAt = sizeof(MENUITEM) + 1;

SendMarshal KindOf(ULONG msg) {
    switch (msg) {
        case WM_QUERYWINDOWPARAMS:
        case WM_SETWINDOWPARAMS:
            return kMarshalWndParams;
        case LM_INSERTITEM:
        case LM_SETITEMTEXT:
        case LM_SEARCHSTRING:
        case MM_SETITEMTEXT:
            return kMarshalTextIn2;
        case LM_QUERYITEMTEXT:
        case MM_QUERYITEMTEXT:
            return kMarshalTextOut2;
        case WM_ADJUSTWINDOWPOS:
        case WM_MINMAXFRAME:
            return kMarshalSwpInOut1;
        case WM_WINDOWPOSCHANGED:
            return kMarshalSwpIn1x2;
        case WM_CALCVALIDRECTS:
            return kMarshalRectsSwp;
        case WM_TRANSLATEACCEL:
            return kMarshalQmsgInOut1;
        case MM_QUERYITEM:
            return kMarshalMenuItemOut2;
        case MM_SETITEM:
            return kMarshalMenuItemIn2;
        case MM_INSERTITEM:
            return kMarshalMenuItemIn1Text2;
        case MM_QUERYITEMRECT:
            return kMarshalRectOut2;
        case WM_CALCFRAMERECT:
            return kMarshalRectInOut1;
        case WM_DRAWITEM:
            return kMarshalOwnerItem2;
        default:
            return kMarshalNone;
    }
}
}  // namespace

bool SendCarriesPointers(ULONG msg) {
    return KindOf(msg) != kMarshalNone;
}

void MarshalIn(SendRecord &rec, ULONG msg, MPARAM mp1, MPARAM mp2) {
    rec.marshal = kMarshalNone;
    rec.payloadLen = 0;
    SendMarshal kind = KindOf(msg);
    // A menu's WM_MEASUREITEM points at an OWNERITEM; a list box's carries an item index,
    // and no pointer lies below 64 KiB.
    if (msg == WM_MEASUREITEM && reinterpret_cast<uintptr_t>(mp2) > 0xFFFF)
        kind = kMarshalOwnerItem2;
    switch (kind) {
        case kMarshalNone:
            return;
        case kMarshalWndParams: {
            auto *wp = static_cast<const WNDPARAMS *>(mp1);
            if (!wp) return;
            WndParamsWire wire{wp->fsStatus, wp->cchText, wp->cbPresParams, wp->cbCtlData, 0, 0};
            char *text = reinterpret_cast<char *>(rec.payload + sizeof wire);
            if (wp->fsStatus & WPM_TEXT) {
                uint32_t n = wp->cchText < kTextRoom ? wp->cchText : kTextRoom - 1;
                if (msg == WM_SETWINDOWPARAMS) {
                    // The text to set: cchText bytes (it need not be terminated).
                    if (wp->pszText && n)
                        std::memcpy(text, wp->pszText, n);
                    else
                        n = 0;
                    text[n] = '\0';
                    wire.cchText = n;
                    wire.textCap = n + 1;
                } else {
                    wire.textCap = wp->cchText < kTextRoom ? wp->cchText : kTextRoom;
                    wire.cchText = wire.textCap;
                }
            }
            std::memcpy(rec.payload, &wire, sizeof wire);
            rec.payloadLen = sizeof wire + wire.textCap;
            break;
        }
        case kMarshalTextIn2: {
            auto *s = static_cast<const char *>(mp2);
            if (!s) return;
            size_t n = strnlen(s, kSendPayload - 1);
            std::memcpy(rec.payload, s, n);
            rec.payload[n] = 0;
            rec.payloadLen = static_cast<uint32_t>(n + 1);
            break;
        }
        case kMarshalTextOut2: {
            if (!mp2) return;
            uint32_t cap = SHORT2FROMMP(mp1);
            if (cap > kSendPayload) cap = kSendPayload;
            std::memset(rec.payload, 0, cap);
            rec.payloadLen = cap;
            break;
        }
        case kMarshalSwpInOut1:
        case kMarshalSwpIn1x2: {
            if (!mp1) return;
            uint32_t n = (kind == kMarshalSwpIn1x2 ? 2 : 1) * sizeof(SWP);
            std::memcpy(rec.payload, mp1, n);
            rec.payloadLen = n;
            break;
        }
        case kMarshalRectsSwp: {
            if (!mp1 || !mp2) return;
            std::memcpy(rec.payload, mp1, kTwoRects);
            std::memcpy(rec.payload + kTwoRects, mp2, sizeof(SWP));
            rec.payloadLen = kTwoRects + sizeof(SWP);
            break;
        }
        case kMarshalQmsgInOut1:
            if (!mp1) return;
            std::memcpy(rec.payload, mp1, sizeof(QMSG));
            rec.payloadLen = sizeof(QMSG);
            break;
        case kMarshalMenuItemOut2:
        case kMarshalRectOut2: {
            if (!mp2) return;
            uint32_t n = kind == kMarshalRectOut2 ? sizeof(RECTL) : sizeof(MENUITEM);
            std::memset(rec.payload, 0, n);
            rec.payloadLen = n;
            break;
        }
        case kMarshalMenuItemIn2:
            if (!mp2) return;
            std::memcpy(rec.payload, mp2, sizeof(MENUITEM));
            rec.payloadLen = sizeof(MENUITEM);
            break;
        case kMarshalMenuItemIn1Text2: {
            if (!mp1) return;
            std::memcpy(rec.payload, mp1, sizeof(MENUITEM));
            auto *s = static_cast<const char *>(mp2);
            size_t n = s ? strnlen(s, kSendPayload - kItemTextAt - 1) : 0;
            rec.payload[sizeof(MENUITEM)] = s ? 1 : 0;
            if (s) std::memcpy(rec.payload + kItemTextAt, s, n);
            rec.payload[kItemTextAt + n] = 0;
            rec.payloadLen = static_cast<uint32_t>(kItemTextAt + n + 1);
            break;
        }
        case kMarshalRectInOut1:
            if (!mp1) return;
            std::memcpy(rec.payload, mp1, sizeof(RECTL));
            rec.payloadLen = sizeof(RECTL);
            break;
        case kMarshalOwnerItem2: {
            // The record travels without its presentation space, which draws only in the
            // sender's process (in another one the same number may be another space); an
            // owner elsewhere gets 0 and draws, if it must, through WinGetPS(hwnd).
            if (!mp2) return;
            OWNERITEM oi;
            std::memcpy(&oi, mp2, sizeof oi);
            oi.hps = 0;
            std::memcpy(rec.payload, &oi, sizeof oi);
            rec.payloadLen = sizeof(OWNERITEM);
            break;
        }
    }
    rec.marshal = kind;
}

void MarshalUnpack(SendRecord &rec, MarshalFrame &frame, MPARAM &mp1, MPARAM &mp2) {
    switch (rec.marshal) {
        case kMarshalNone:
            return;
        case kMarshalWndParams: {
            WndParamsWire wire;
            std::memcpy(&wire, rec.payload, sizeof wire);
            frame.wp = WNDPARAMS{};
            frame.wp.fsStatus = wire.fsStatus;
            frame.wp.cchText = wire.cchText;
            frame.wp.pszText =
                wire.textCap ? reinterpret_cast<PSZ>(rec.payload + sizeof wire) : nullptr;
            frame.wp.cbPresParams = wire.cbPresParams;
            frame.wp.cbCtlData = wire.cbCtlData;
            mp1 = MPFROMP(&frame.wp);
            return;
        }
        case kMarshalTextIn2:
        case kMarshalTextOut2:
        case kMarshalOwnerItem2:
            mp2 = MPFROMP(rec.payload);
            return;
        case kMarshalSwpInOut1:
        case kMarshalSwpIn1x2:
        case kMarshalQmsgInOut1:
        case kMarshalRectInOut1:
            mp1 = MPFROMP(rec.payload);
            return;
        case kMarshalRectsSwp:
            mp1 = MPFROMP(rec.payload);
            mp2 = MPFROMP(rec.payload + kTwoRects);
            return;
        case kMarshalMenuItemOut2:
        case kMarshalMenuItemIn2:
        case kMarshalRectOut2:
            mp2 = MPFROMP(rec.payload);
            return;
        case kMarshalMenuItemIn1Text2:
            mp1 = MPFROMP(rec.payload);
            mp2 = rec.payload[sizeof(MENUITEM)] ? MPFROMP(rec.payload + kItemTextAt) : nullptr;
            return;
    }
}

void MarshalResult(SendRecord &rec, const MarshalFrame &frame) {
    if (rec.marshal != kMarshalWndParams) return;
    WndParamsWire wire;
    std::memcpy(&wire, rec.payload, sizeof wire);
    wire.fsStatus = frame.wp.fsStatus;
    wire.cchText = frame.wp.cchText;
    wire.cbPresParams = frame.wp.cbPresParams;
    wire.cbCtlData = frame.wp.cbCtlData;
    std::memcpy(rec.payload, &wire, sizeof wire);
}

void MarshalOut(const SendRecord &rec, MPARAM mp1, MPARAM mp2) {
    switch (rec.marshal) {
        case kMarshalWndParams: {
            if (rec.msg != WM_QUERYWINDOWPARAMS) return;  // a change returns nothing
            auto *wp = static_cast<WNDPARAMS *>(mp1);
            WndParamsWire wire;
            std::memcpy(&wire, rec.payload, sizeof wire);
            if ((wp->fsStatus & WPM_TEXT) && wp->pszText && wp->cchText) {
                // The text comes back, bounded by both buffers.
                uint32_t n = wire.cchText;
                if (n > wire.textCap) n = wire.textCap;
                if (n > wp->cchText) n = wp->cchText;
                std::memcpy(wp->pszText, rec.payload + sizeof wire, n);
                if (n < wp->cchText) wp->pszText[n] = '\0';
                wp->cchText = n;
            } else if (wp->fsStatus & WPM_CCHTEXT) {
                wp->cchText = wire.cchText;
            }
            if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = wire.cbPresParams;
            if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = wire.cbCtlData;
            return;
        }
        case kMarshalTextOut2: {
            uint32_t cap = SHORT2FROMMP(mp1);
            if (cap > rec.payloadLen) cap = rec.payloadLen;
            if (!cap) return;
            std::memcpy(mp2, rec.payload, cap);
            static_cast<char *>(mp2)[cap - 1] = '\0';
            return;
        }
        case kMarshalSwpInOut1:
            std::memcpy(mp1, rec.payload, sizeof(SWP));
            return;
        case kMarshalRectsSwp:
            std::memcpy(mp1, rec.payload, kTwoRects);
            return;
        case kMarshalQmsgInOut1:
            std::memcpy(mp1, rec.payload, sizeof(QMSG));
            return;
        case kMarshalMenuItemOut2:
            std::memcpy(mp2, rec.payload, sizeof(MENUITEM));
            return;
        case kMarshalRectOut2:
            std::memcpy(mp2, rec.payload, sizeof(RECTL));
            return;
        case kMarshalRectInOut1:
            std::memcpy(mp1, rec.payload, sizeof(RECTL));
            return;
        case kMarshalOwnerItem2: {
            // What the receiver changed comes back; the sender's own space stays.
            auto *oi = static_cast<OWNERITEM *>(mp2);
            HPS hps = oi->hps;
            std::memcpy(oi, rec.payload, sizeof(OWNERITEM));
            oi->hps = hps;
            return;
        }
        default:
            return;
    }
}

}  // namespace pm
