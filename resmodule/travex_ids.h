// Ids of the resource module TRAVEX that the program code uses: the frame's resources and
// the menu's submenus and commands. Shared by the module's script and the program's C++.
#ifndef TRAVEX_IDS_H
#define TRAVEX_IDS_H

// The frame's menu, accelerator table and icon; the icon is also shown by the About dialog.
#define IDR_TRAVEX 1

// Monitor submenu: choosing and dropping the target.
#define IDMS_MONITOR 1100
#define IDM_POINTTARGET 1101  // point at a target with the mouse
#define IDM_STOPMONITOR 1102  // release the target
#define IDM_WINDOWLIST 1103   // choose a target from the window list
#define IDM_ALLQUEUES 1104    // monitor all queues

// Match submenu: how the target is matched.
#define IDMS_MATCH 1200
#ifndef IDM_MATCHWINDOW
#define IDM_MATCHWINDOW 1201  // match the target by window
#endif
#ifndef IDM_MATCHQUEUE
#define IDM_MATCHQUEUE 1202  // match the target by queue
#endif

// List submenu with its cascades.
#define IDMS_LIST 1300
#define IDMC_LISTSTATE 1310  // cascade: clear, freeze, thaw, auto-scroll
#define IDM_CLEARLIST 1311
#ifndef IDM_FREEZE
#define IDM_FREEZE 1312
#endif
#ifndef IDM_THAW
#define IDM_THAW 1313
#endif
#define IDM_AUTOSCROLL 1314
#define IDMC_LOGGING 1320  // cascade: writing lines to the open log file
#define IDM_LOGRESUME 1321
#define IDM_LOGPAUSE 1322
#define IDM_LISTHELP 1330  // help on the list's colours and lines
#define IDM_NOTE 1340
#define IDM_FONT 1360
#define IDM_SAVESETTINGS 1370

// Messages submenu: the message filter.
#define IDMS_MESSAGES 1400
#define IDM_INCLUDEALL 1401
#define IDM_EXCLUDEALL 1402
#define IDM_MESSAGEFILTER 1403
#define IDM_GROUPFILTER 1404
#define IDM_UNBOUND 1405  // carries no action
#define IDM_UNDEFINEDUSER 1406
#define IDM_UNDEFINEDSYSTEM 1407

// File submenu with its cascades.
#define IDMS_FILE 1500
#define IDMC_LOGFILE 1510  // cascade: log file
#define IDM_LOGOPEN 1511
#define IDM_LOGOPENDUMP 1512
#define IDM_LOGCLOSE 1513
#define IDM_EXIT 1515
#define IDMC_PROFILE 1520  // cascade: profile files
#define IDM_PROFILEOPEN 1521
#define IDM_PROFILEMERGE 1522
#define IDM_PROFILESAVE 1523
#define IDMC_BUILTIN 1530  // cascade: the built-in profile
#define IDM_BUILTINLOAD 1531
#define IDM_BUILTINMERGE 1532

// Help submenu; it also carries the system's help commands SC_HELPEXTENDED, SC_HELPKEYS
// and SC_HELPINDEX.
#define IDMS_HELP 1600
#define IDM_HELPPRODUCT 1610  // help panel 20102
#define IDM_ABOUT 1615

#endif
