/* Ids shared by the resource test program and its script. */
#ifndef RESOURCES_IDS_H
#define RESOURCES_IDS_H
#define IDM_FILE 1100
#define IDM_OPEN 1101
#define IDM_EXIT 1104
#define IDD_NOTE 7000
#define IDC_NOTE 7100
#define IDP_POINT 310
#endif
