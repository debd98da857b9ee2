/* Ids of the dialogs and items of pm_dialog_helper. */
#define IDD_TEST 100
#define IDT_NAME 10
#define IDE_NAME 11
#define IDC_CHECK 12
#define IDR_RED 13
#define IDR_GREEN 14
#define IDR_BLUE 15
#define IDB_APPLY 20
#define IDD_NODEFAULT 200
#define IDE_ONLY 21
