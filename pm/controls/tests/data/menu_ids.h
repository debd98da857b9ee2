/* Ids shared by the menu tests, their helper program and its resource script. */
#ifndef MENU_IDS_H
#define MENU_IDS_H
#define IDM_BAR 1
#define IDM_POPUP 2
#define IDM_FILE 100
#define IDM_OPEN 101
#define IDM_EXIT 102
#define IDM_RECENT 110
#define IDM_ONE 111
#define IDM_TWO 112
#define IDM_EDIT 200
#define IDM_COPY 201
#define IDM_PASTE 202
#define IDM_HELP 300
#define IDM_ALPHA 401
#define IDM_BETA 402
#define IDM_CLOSE 0x8004 /* SC_CLOSE */
#endif
