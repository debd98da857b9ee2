// System values of the desktop (WinQuerySysValue): screen size from the session, the
// other metrics and the mouse gestures fixed in the platform's default look.
#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/window_table.h"

using namespace pm;

PM_EXTERN_C PMAPI LONG APIENTRY WinQuerySysValue(HWND, LONG iSysValue) {
    if (!InSession()) return 0;
    LONG cx, cy;
    {
        SessionLock lock;
        cx = Windows().screenCx;
        cy = Windows().screenCy;
    }
    switch (iSysValue) {
        case SV_SWAPBUTTON:
            return 0;
        case SV_DBLCLKTIME:
            return 500;
        case SV_CXDBLCLK:
        case SV_CYDBLCLK:
            return 4;
        case SV_CXSIZEBORDER:
        case SV_CYSIZEBORDER:
            return 4;
        case SV_ALARM:
            return 1;
        case SV_CURSORRATE:
            return 500;
        case SV_FIRSTSCROLLRATE:
            return 200;
        case SV_SCROLLRATE:
            return 50;
        case SV_CXSCREEN:
            return cx;
        case SV_CYSCREEN:
            return cy;
        case SV_CXVSCROLL:
        case SV_CYHSCROLL:
        case SV_CYVSCROLLARROW:
        case SV_CXHSCROLLARROW:
            return 16;
        case SV_CXBORDER:
        case SV_CYBORDER:
            return 1;
        case SV_CXDLGFRAME:
        case SV_CYDLGFRAME:
            return 3;
        case SV_CYTITLEBAR:
            return 20;
        case SV_CYVSLIDER:
        case SV_CXHSLIDER:
            return 16;
        case SV_CXMINMAXBUTTON:
        case SV_CYMINMAXBUTTON:
            return 20;
        case SV_CYMENU:
            return 20;
        case SV_CXFULLSCREEN:
            return cx;
        case SV_CYFULLSCREEN:
            return cy - 20;
        case SV_CXICON:
        case SV_CYICON:
        case SV_CXPOINTER:
        case SV_CYPOINTER:
            return 32;
        case SV_CMOUSEBUTTONS:
            return 3;
        case SV_MOUSEPRESENT:
            return 1;
        case SV_CXMOTIONSTART:
        case SV_CYMOTIONSTART:
            return 4;
        // Gestures: select with button 1, drag and the context menu with button 2.
        case SV_SINGLESELECT:
            return MAKELONG(WM_BUTTON1CLICK, 0);
        case SV_OPEN:
            return MAKELONG(WM_BUTTON1DBLCLK, 0);
        case SV_CONTEXTMENU:
            return MAKELONG(WM_BUTTON2CLICK, 0);
        case SV_BEGINSELECT:
            return MAKELONG(WM_BUTTON1MOTIONSTART, 0);
        case SV_ENDSELECT:
            return MAKELONG(WM_BUTTON1MOTIONEND, 0);
        case SV_BEGINDRAG:
            return MAKELONG(WM_BUTTON2MOTIONSTART, 0);
        case SV_ENDDRAG:
            return MAKELONG(WM_BUTTON2MOTIONEND, 0);
        default:
            SetError(PMERR_PARAMETER_OUT_OF_RANGE);
            return 0;
    }
}
