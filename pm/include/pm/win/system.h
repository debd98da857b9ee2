/* System values, system colours and the alarm. Part of the default set and of INCL_WINSYS;
 * presentation parameters come with INCL_WINSYS alone (pm/win/presparams.h). */
#ifndef PM_WIN_SYSTEM_H
#define PM_WIN_SYSTEM_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* System values (WinQuerySysValue). */
#define SV_SWAPBUTTON      0
#define SV_DBLCLKTIME      1
#define SV_CXDBLCLK        2
#define SV_CYDBLCLK        3
#define SV_CXSIZEBORDER    4
#define SV_CYSIZEBORDER    5
#define SV_ALARM           6
#define SV_CURSORRATE      9
#define SV_FIRSTSCROLLRATE 10
#define SV_SCROLLRATE      11
#define SV_CXSCREEN        20
#define SV_CYSCREEN        21
#define SV_CXVSCROLL       22
#define SV_CYHSCROLL       23
#define SV_CYVSCROLLARROW  24
#define SV_CXHSCROLLARROW  25
#define SV_CXBORDER        26
#define SV_CYBORDER        27
#define SV_CXDLGFRAME      28
#define SV_CYDLGFRAME      29
#define SV_CYTITLEBAR      30
#define SV_CYVSLIDER       31
#define SV_CXHSLIDER       32
#define SV_CXMINMAXBUTTON  33
#define SV_CYMINMAXBUTTON  34
#define SV_CYMENU          35
#define SV_CXFULLSCREEN    36
#define SV_CYFULLSCREEN    37
#define SV_CXICON          38
#define SV_CYICON          39
#define SV_CXPOINTER       40
#define SV_CYPOINTER       41
#define SV_CMOUSEBUTTONS   43
#define SV_MOUSEPRESENT    48
/* How far the pointer moves with a button down before a drag begins (pels). */
#define SV_CXMOTIONSTART 73
#define SV_CYMOTIONSTART 74
/* The mouse messages that mean a gesture: the message in the low word, the KC_SHIFT,
 * KC_CTRL and KC_ALT state that goes with it in the high word. */
#define SV_BEGINDRAG    75
#define SV_ENDDRAG      76
#define SV_SINGLESELECT 77
#define SV_OPEN         78
#define SV_CONTEXTMENU  79
#define SV_BEGINSELECT  82
#define SV_ENDSELECT    83

/* System colours (WinQuerySysColor and wherever a colour index is taken). */
#define SYSCLR_SHADOWHILITEBGND      (-50L)
#define SYSCLR_SHADOWHILITEFGND      (-49L)
#define SYSCLR_SHADOWTEXT            (-48L)
#define SYSCLR_ENTRYFIELD            (-47L)
#define SYSCLR_MENUDISABLEDTEXT      (-46L)
#define SYSCLR_MENUHILITE            (-45L)
#define SYSCLR_MENUHILITEBGND        (-44L)
#define SYSCLR_PAGEBACKGROUND        (-43L)
#define SYSCLR_FIELDBACKGROUND       (-42L)
#define SYSCLR_BUTTONLIGHT           (-41L)
#define SYSCLR_BUTTONMIDDLE          (-40L)
#define SYSCLR_BUTTONDARK            (-39L)
#define SYSCLR_BUTTONDEFAULT         (-38L)
#define SYSCLR_TITLEBOTTOM           (-37L)
#define SYSCLR_SHADOW                (-36L)
#define SYSCLR_ICONTEXT              (-35L)
#define SYSCLR_DIALOGBACKGROUND      (-34L)
#define SYSCLR_HILITEFOREGROUND      (-33L)
#define SYSCLR_HILITEBACKGROUND      (-32L)
#define SYSCLR_INACTIVETITLETEXTBGND (-31L)
#define SYSCLR_ACTIVETITLETEXTBGND   (-30L)
#define SYSCLR_INACTIVETITLETEXT     (-29L)
#define SYSCLR_ACTIVETITLETEXT       (-28L)
#define SYSCLR_OUTPUTTEXT            (-27L)
#define SYSCLR_WINDOWSTATICTEXT      (-26L)
#define SYSCLR_SCROLLBAR             (-25L)
#define SYSCLR_BACKGROUND            (-24L)
#define SYSCLR_ACTIVETITLE           (-23L)
#define SYSCLR_INACTIVETITLE         (-22L)
#define SYSCLR_MENU                  (-21L)
#define SYSCLR_WINDOW                (-20L)
#define SYSCLR_WINDOWFRAME           (-19L)
#define SYSCLR_MENUTEXT              (-18L)
#define SYSCLR_WINDOWTEXT            (-17L)
#define SYSCLR_TITLETEXT             (-16L)
#define SYSCLR_ACTIVEBORDER          (-15L)
#define SYSCLR_INACTIVEBORDER        (-14L)
#define SYSCLR_APPWORKSPACE          (-13L)
#define SYSCLR_HELPBACKGROUND        (-12L)
#define SYSCLR_HELPTEXT              (-11L)
#define SYSCLR_HELPHILITE            (-10L)
#define SYSCLR_CSYSCOLORS            41L

/* WinAlarm. */
#define WA_WARNING    0UL
#define WA_NOTE       1UL
#define WA_ERROR      2UL
#define WA_CWINALARMS 3UL

PMAPI LONG APIENTRY WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
PMAPI LONG APIENTRY WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);
PMAPI BOOL APIENTRY WinAlarm(HWND hwndDesktop, ULONG rgfType);

PM_END_DECLS

#endif
