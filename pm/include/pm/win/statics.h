/* Static controls: text, icons, rectangles and group boxes; their styles, messages and
 * notifications. INCL_WINSTATICS. */
#ifndef PM_WIN_STATICS_H
#define PM_WIN_STATICS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Static control styles (the DT_ text flags may be added to SS_TEXT). */
#define SS_TEXT          0x0001UL
#define SS_GROUPBOX      0x0002UL
#define SS_ICON          0x0003UL
#define SS_BITMAP        0x0004UL
#define SS_FGNDRECT      0x0005UL
#define SS_HALFTONERECT  0x0006UL
#define SS_BKGNDRECT     0x0007UL
#define SS_FGNDFRAME     0x0008UL
#define SS_HALFTONEFRAME 0x0009UL
#define SS_BKGNDFRAME    0x000AUL
#define SS_SYSICON       0x000BUL
#define SS_AUTOSIZE      0x0040UL

/* Static control messages. */
#define SM_SETHANDLE   0x0100
#define SM_QUERYHANDLE 0x0101

/* Notification codes of WM_CONTROL. */
#define SN_CLICKED 1

#endif
