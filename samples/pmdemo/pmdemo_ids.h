/* The resource ids of pmdemo: read by its C code and by its resource script. */
#ifndef PMDEMO_IDS_H
#define PMDEMO_IDS_H

/* The frame's resources: menu, accelerator table and icon. */
#define ID_PMDEMO 1

/* Menu commands. */
#define IDM_FILE 100
#define IDM_CLEAR 101
#define IDM_PAUSE 102
#define IDM_EXIT 103
#define IDM_SHAPE 200
#define IDM_BOX 201
#define IDM_ROUNDBOX 202
#define IDM_STAR 203
#define IDM_NEXTSHAPE 204
#define IDM_COLOR 300
#define IDM_RED 301
#define IDM_GREEN 302
#define IDM_BLUE 303
#define IDM_NEXTCOLOR 304
#define IDM_WINDOWS 400
#define IDM_PINGWORKER 401
#define IDM_ASKOBJECT 402
#define IDM_DIALOGS 500
#define IDM_SETTINGS 501
#define IDM_MESSAGE 502
#define IDM_HELP 600
#define IDM_HELPGENERAL 601
#define IDM_HELPKEYS 602
#define IDM_HELPINDEX 603
#define IDM_ABOUT 604
#define IDM_HELPCONTENTS 605

/* The settings dialog and its items; the message box's window id. */
#define IDD_SETTINGS 700
#define IDT_LABEL 701
#define IDE_LABEL 702
#define IDT_SHAPE 703
#define IDL_SHAPE 704
#define IDC_CROSSHAIR 705
#define IDC_MARKS 706
#define IDB_RESET 707
#define IDD_CLEARBOX 710
#define IDD_ABOUTBOX 711

/* Help subtables; the panels are those of pmdemo.hlp. */
#define IDH_MAIN 800
#define IDH_SETTINGS 801
#define PANEL_MAIN 1000
#define PANEL_KEYS 1001
#define PANEL_CLEARBOX 1600

#endif
