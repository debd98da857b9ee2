/* The client window of pmdemo: paints a shape in a colour, the marks left by clicks, a
 * cross hair where the mouse is and a bar that a timer moves along; the arrow keys move the
 * shape, + and - size it, s and Space change shape and colour. The menu commands come here
 * as WM_COMMAND, from the action bar and the accelerators alike. Its window text is a
 * status line of the state, drawn at the bottom and readable by other programs. */
#include <stdio.h>
#include <string.h>

#include "pmdemo.h"

#define ID_TIMER 1
#define TIMER_MS 500
#define MAX_MARKS 32
#define MOVE_STEP 10
#define SIZE_STEP 10
#define MIN_SIZE 10
#define MAX_SIZE 200
#define STATUS_LINE 16  /* pels from one status line to the next */
#define STATUS_SPACE 54 /* pels kept at the bottom for the status lines */

#define SHAPE_BOX 0
#define SHAPE_ROUNDBOX 1
#define SHAPE_STAR 2
#define SHAPES 3
#define COLORS 3

static const PCSZ apszShapes[SHAPES] = {"box", "roundbox", "star"};
static const PCSZ apszColors[COLORS] = {"red", "green", "blue"};
static const LONG alColors[COLORS] = {CLR_RED, CLR_DARKGREEN, CLR_BLUE};

/* What the client shows. */
static struct {
    ULONG ulShape, ulColor;
    LONG x, y, lSize; /* the shape's centre and its size */
    POINTL ptlMouse;
    BOOL fMouse; /* the mouse has been over the client */
    CHAR szLastKey[16];
    ULONG ulTicks;
    BOOL fPaused;
    ULONG cMarks;
    POINTL aptlMarks[MAX_MARKS];
    ULONG ulPings;   /* what the worker answered last */
    ULONG ulNotes;   /* what the object window answered last */
    BOOL fCrossHair; /* the settings dialog's choices */
    BOOL fShowMarks;
    CHAR szLabel[32];
    CHAR szAnswer[8];     /* the last message box's answer */
    CHAR szHelpError[12]; /* the last HM_ERROR code */
} demo;

static VOID Note(ULONG ulKind)
{
    if (hwndObject != NULLHANDLE)
        WinPostMsg(hwndObject, UM_NOTE, MPFROMLONG(ulKind), 0);
}

/* The status line in three parts, as painted; the window text joins them. */
static CHAR szStatusInput[160], szStatusShape[96], szStatusChoices[128];

/* Writes the status line into the window text and repaints. */
static VOID UpdateStatus(HWND hwnd)
{
    CHAR sz[sizeof szStatusInput + sizeof szStatusShape + sizeof szStatusChoices + 3];

    snprintf(szStatusInput, sizeof szStatusInput,
             "mouse=%ld,%ld key=%s ticks=%lu paused=%s marks=%lu pings=%lu notes=%lu",
             (long)demo.ptlMouse.x, (long)demo.ptlMouse.y, demo.szLastKey[0] ? demo.szLastKey : "-",
             (unsigned long)demo.ulTicks, demo.fPaused ? "yes" : "no", (unsigned long)demo.cMarks,
             (unsigned long)demo.ulPings, (unsigned long)demo.ulNotes);
    snprintf(szStatusShape, sizeof szStatusShape, "shape=%s color=%s pos=%ld,%ld size=%ld",
             apszShapes[demo.ulShape], apszColors[demo.ulColor], (long)demo.x, (long)demo.y,
             (long)demo.lSize);
    /* The label comes last: it may hold spaces. */
    snprintf(szStatusChoices, sizeof szStatusChoices,
             "crosshair=%s showmarks=%s answer=%s helperror=%s label=%s",
             demo.fCrossHair ? "yes" : "no", demo.fShowMarks ? "yes" : "no",
             demo.szAnswer[0] ? demo.szAnswer : "-", demo.szHelpError[0] ? demo.szHelpError : "-",
             demo.szLabel);
    snprintf(sz, sizeof sz, "%s %s %s", szStatusInput, szStatusShape, szStatusChoices);
    WinSetWindowText(hwnd, sz);
    WinInvalidateRect(hwnd, NULL, FALSE);
}

/* Checks the menu items that show the shape, the colour and the pause. */
static VOID UpdateMenu(HWND hwnd)
{
    HWND hwndMenu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
    ULONG i;

    if (hwndMenu == NULLHANDLE)
        return;
    for (i = 0; i < SHAPES; i++)
        WinCheckMenuItem(hwndMenu, (USHORT)(IDM_BOX + i), i == demo.ulShape);
    for (i = 0; i < COLORS; i++)
        WinCheckMenuItem(hwndMenu, (USHORT)(IDM_RED + i), i == demo.ulColor);
    WinCheckMenuItem(hwndMenu, IDM_PAUSE, demo.fPaused);
}

static VOID PaintShape(HPS hps)
{
    POINTL ptl;
    LONG lHalf = demo.lSize / 2;
    LONG i;

    GpiSetColor(hps, alColors[demo.ulColor]);
    switch (demo.ulShape) {
    case SHAPE_BOX:
    case SHAPE_ROUNDBOX:
        ptl.x = demo.x - lHalf;
        ptl.y = demo.y - lHalf;
        GpiMove(hps, &ptl);
        ptl.x = demo.x + lHalf;
        ptl.y = demo.y + lHalf;
        GpiBox(hps, DRO_OUTLINEFILL, &ptl, demo.ulShape == SHAPE_ROUNDBOX ? lHalf : 0,
               demo.ulShape == SHAPE_ROUNDBOX ? lHalf : 0);
        break;
    case SHAPE_STAR:
        /* Eight rays from the centre. */
        for (i = 0; i < 8; i++) {
            static const LONG alDx[8] = {2, 1, 0, -1, -2, -1, 0, 1};
            static const LONG alDy[8] = {0, 1, 2, 1, 0, -1, -2, -1};

            ptl.x = demo.x;
            ptl.y = demo.y;
            GpiMove(hps, &ptl);
            ptl.x = demo.x + alDx[i] * lHalf / 2;
            ptl.y = demo.y + alDy[i] * lHalf / 2;
            GpiLine(hps, &ptl);
        }
        break;
    }
    if (demo.szLabel[0] != '\0') {
        ptl.x = demo.x - lHalf;
        ptl.y = demo.y - lHalf - 14;
        GpiSetColor(hps, CLR_BLACK);
        GpiCharStringAt(hps, &ptl, (LONG)strlen(demo.szLabel), demo.szLabel);
    }
}

static VOID Paint(HWND hwnd)
{
    RECTL rcl, rclUpdate;
    POINTL ptl;
    HPS hps;
    ULONG i;

    hps = WinBeginPaint(hwnd, NULLHANDLE, &rclUpdate);
    WinQueryWindowRect(hwnd, &rcl);
    WinFillRect(hps, &rcl, CLR_WHITE);

    PaintShape(hps);

    /* The marks of the clicks: small crosses. */
    GpiSetColor(hps, CLR_BLACK);
    for (i = 0; demo.fShowMarks && i < demo.cMarks; i++) {
        ptl.x = demo.aptlMarks[i].x - 4;
        ptl.y = demo.aptlMarks[i].y;
        GpiMove(hps, &ptl);
        ptl.x += 8;
        GpiLine(hps, &ptl);
        ptl.x -= 4;
        ptl.y -= 4;
        GpiMove(hps, &ptl);
        ptl.y += 8;
        GpiLine(hps, &ptl);
    }

    /* The cross hair follows the mouse. */
    if (demo.fMouse && demo.fCrossHair) {
        GpiSetColor(hps, CLR_PALEGRAY);
        ptl.x = rcl.xLeft;
        ptl.y = demo.ptlMouse.y;
        GpiMove(hps, &ptl);
        ptl.x = rcl.xRight;
        GpiLine(hps, &ptl);
        ptl.x = demo.ptlMouse.x;
        ptl.y = rcl.yBottom + STATUS_SPACE;
        GpiMove(hps, &ptl);
        ptl.y = rcl.yTop;
        GpiLine(hps, &ptl);
    }

    /* The timer's bar runs along the status line. */
    if (rcl.xRight > 20) {
        RECTL rclBar;

        rclBar.xLeft = (LONG)((demo.ulTicks * 8) % (ULONG)(rcl.xRight - 20));
        rclBar.xRight = rclBar.xLeft + 20;
        rclBar.yBottom = STATUS_SPACE - 4;
        rclBar.yTop = STATUS_SPACE;
        WinFillRect(hps, &rclBar, demo.fPaused ? CLR_PALEGRAY : CLR_DARKCYAN);
    }

    GpiSetColor(hps, CLR_BLACK);
    ptl.x = 4;
    ptl.y = 4;
    GpiCharStringAt(hps, &ptl, (LONG)strlen(szStatusInput), szStatusInput);
    ptl.y += STATUS_LINE;
    GpiCharStringAt(hps, &ptl, (LONG)strlen(szStatusChoices), szStatusChoices);
    ptl.y += STATUS_LINE;
    GpiCharStringAt(hps, &ptl, (LONG)strlen(szStatusShape), szStatusShape);
    WinEndPaint(hps);
}

static VOID SetKeyName(PCSZ pszName)
{
    snprintf(demo.szLastKey, sizeof demo.szLastKey, "%s", pszName);
}

/* WM_CHAR: TRUE for the keys the client takes. */
static BOOL Key(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    USHORT fs = SHORT1FROMMP(mp1);
    USHORT usChar = SHORT1FROMMP(mp2);
    USHORT usVk = SHORT2FROMMP(mp2);

    if (fs & KC_KEYUP)
        return FALSE;
    if (fs & KC_VIRTUALKEY) {
        switch (usVk) {
        case VK_LEFT:
            demo.x -= MOVE_STEP;
            SetKeyName("left");
            break;
        case VK_RIGHT:
            demo.x += MOVE_STEP;
            SetKeyName("right");
            break;
        case VK_UP:
            demo.y += MOVE_STEP;
            SetKeyName("up");
            break;
        case VK_DOWN:
            demo.y -= MOVE_STEP;
            SetKeyName("down");
            break;
        default:
            usVk = 0;
            break;
        }
        if (usVk != 0) {
            Note(NOTE_KEY);
            UpdateStatus(hwnd);
            return TRUE;
        }
    }
    if (!(fs & KC_CHAR) || (fs & (KC_CTRL | KC_ALT)))
        return FALSE;
    switch (usChar) {
    case '+':
        if (demo.lSize + SIZE_STEP <= MAX_SIZE)
            demo.lSize += SIZE_STEP;
        break;
    case '-':
        if (demo.lSize - SIZE_STEP >= MIN_SIZE)
            demo.lSize -= SIZE_STEP;
        break;
    case ' ':
        demo.ulColor = (demo.ulColor + 1) % COLORS;
        UpdateMenu(hwnd);
        break;
    case 's':
        demo.ulShape = (demo.ulShape + 1) % SHAPES;
        UpdateMenu(hwnd);
        break;
    default:
        break;
    }
    if (usChar == ' ')
        SetKeyName("space");
    else if (usChar > ' ' && usChar < 0x7F) {
        CHAR sz[2] = {(CHAR)usChar, '\0'};

        SetKeyName(sz);
    } else
        snprintf(demo.szLastKey, sizeof demo.szLastKey, "0x%02x", (unsigned)usChar);
    Note(NOTE_KEY);
    UpdateStatus(hwnd);
    return TRUE;
}

/* The settings dialog, run modally; the client keeps working behind it. */
static VOID Settings(HWND hwnd)
{
    DEMOSETTINGS ds;

    ds.ulShape = demo.ulShape;
    ds.fCrossHair = demo.fCrossHair;
    ds.fShowMarks = demo.fShowMarks;
    snprintf(ds.szLabel, sizeof ds.szLabel, "%s", demo.szLabel);
    if (!EditSettings(hwnd, &ds))
        return;
    if (ds.ulShape < SHAPES)
        demo.ulShape = ds.ulShape;
    demo.fCrossHair = ds.fCrossHair;
    demo.fShowMarks = ds.fShowMarks;
    snprintf(demo.szLabel, sizeof demo.szLabel, "%s", ds.szLabel);
}

/* Asks whether to clear the marks; Yes clears them. */
static VOID AskToClear(HWND hwnd)
{
    CHAR sz[96];
    ULONG ulAnswer;

    snprintf(sz, sizeof sz, "Clear the %lu marks of the clicks?", (unsigned long)demo.cMarks);
    ulAnswer = WinMessageBox(HWND_DESKTOP, hwnd, sz, "pmdemo", IDD_CLEARBOX,
                             MB_YESNO | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE | MB_APPLMODAL |
                                 (hwndHelp != NULLHANDLE ? MB_HELP : 0));
    snprintf(demo.szAnswer, sizeof demo.szAnswer, "%s",
             ulAnswer == MBID_YES  ? "yes"
             : ulAnswer == MBID_NO ? "no"
                                   : "error");
    if (ulAnswer == MBID_YES)
        demo.cMarks = 0;
}

static VOID Command(HWND hwnd, USHORT usCmd)
{
    Note(NOTE_COMMAND);
    switch (usCmd) {
    case IDM_CLEAR:
        demo.cMarks = 0;
        break;
    case IDM_PAUSE:
        demo.fPaused = !demo.fPaused;
        if (demo.fPaused)
            WinStopTimer(habMain, hwnd, ID_TIMER);
        else
            WinStartTimer(habMain, hwnd, ID_TIMER, TIMER_MS);
        break;
    case IDM_EXIT:
        WinPostMsg(hwnd, WM_CLOSE, 0, 0);
        return;
    case IDM_BOX:
    case IDM_ROUNDBOX:
    case IDM_STAR:
        demo.ulShape = usCmd - IDM_BOX;
        break;
    case IDM_NEXTSHAPE:
        demo.ulShape = (demo.ulShape + 1) % SHAPES;
        break;
    case IDM_RED:
    case IDM_GREEN:
    case IDM_BLUE:
        demo.ulColor = usCmd - IDM_RED;
        break;
    case IDM_NEXTCOLOR:
        demo.ulColor = (demo.ulColor + 1) % COLORS;
        break;
    case IDM_PINGWORKER:
        /* A send to a window of the other thread, which has a queue of its own. */
        if (hwndWorker != NULLHANDLE)
            demo.ulPings = (ULONG)LONGFROMMR(WinSendMsg(hwndWorker, UM_PING, 0, 0));
        break;
    case IDM_SETTINGS:
        Settings(hwnd);
        break;
    case IDM_MESSAGE:
        AskToClear(hwnd);
        break;
    case IDM_HELPGENERAL:
        WinSendMsg(hwndHelp, HM_EXT_HELP, 0, 0);
        break;
    case IDM_HELPKEYS:
        WinSendMsg(hwndHelp, HM_KEYS_HELP, 0, 0);
        break;
    case IDM_HELPINDEX:
        WinSendMsg(hwndHelp, HM_HELP_INDEX, 0, 0);
        break;
    case IDM_HELPCONTENTS:
        WinSendMsg(hwndHelp, HM_HELP_CONTENTS, 0, 0);
        break;
    case IDM_ABOUT:
        WinMessageBox(HWND_DESKTOP, hwnd,
                      "pmdemo paints a shape, follows the mouse, the keys and a timer, and "
                      "runs a worker thread and an object window, for a message monitor to "
                      "watch.",
                      "About pmdemo", IDD_ABOUTBOX, MB_OK | MB_INFORMATION | MB_MOVEABLE);
        snprintf(demo.szAnswer, sizeof demo.szAnswer, "ok");
        break;
    case IDM_ASKOBJECT:
        demo.ulNotes =
            (ULONG)LONGFROMMR(WinSendMsg(hwndObject, UM_QUERYNOTES, MPFROMSHORT(NOTE_ALL), 0));
        break;
    default:
        return;
    }
    UpdateMenu(hwnd);
    UpdateStatus(hwnd);
}

MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        memset(&demo, 0, sizeof demo);
        demo.x = 100;
        demo.y = 100;
        demo.lSize = 60;
        demo.fCrossHair = TRUE;
        demo.fShowMarks = TRUE;
        LoadSettings(habMain, &demo.ulShape, &demo.ulColor, &demo.lSize);
        if (demo.ulShape >= SHAPES)
            demo.ulShape = SHAPE_BOX;
        if (demo.ulColor >= COLORS)
            demo.ulColor = 0;
        if (demo.lSize < MIN_SIZE || demo.lSize > MAX_SIZE)
            demo.lSize = 60;
        WinStartTimer(habMain, hwnd, ID_TIMER, TIMER_MS);
        UpdateMenu(hwnd);
        UpdateStatus(hwnd);
        return 0;

    case WM_PAINT:
        Paint(hwnd);
        return 0;

    case WM_MOUSEMOVE:
        demo.ptlMouse.x = SHORT1FROMMP(mp1);
        demo.ptlMouse.y = SHORT2FROMMP(mp1);
        demo.fMouse = TRUE;
        UpdateStatus(hwnd);
        break; /* the default processing sets the pointer */

    case WM_BUTTON1DOWN:
        if (demo.cMarks < MAX_MARKS) {
            demo.aptlMarks[demo.cMarks].x = SHORT1FROMMP(mp1);
            demo.aptlMarks[demo.cMarks].y = SHORT2FROMMP(mp1);
            demo.cMarks++;
        }
        WinSetFocus(HWND_DESKTOP, hwnd);
        Note(NOTE_CLICK);
        UpdateStatus(hwnd);
        return MRFROMLONG(TRUE);

    case WM_CHAR:
        if (Key(hwnd, mp1, mp2))
            return MRFROMLONG(TRUE);
        break;

    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != ID_TIMER)
            break;
        demo.ulTicks++;
        Note(NOTE_TICK);
        UpdateStatus(hwnd);
        return 0;

    case WM_COMMAND:
        Command(hwnd, SHORT1FROMMP(mp1));
        return 0;

    case HM_QUERY_KEYS_HELP:
        return MRFROMSHORT(PANEL_KEYS);

    case HM_ERROR:
        snprintf(demo.szHelpError, sizeof demo.szHelpError, "0x%lx",
                 (unsigned long)LONGFROMMP(mp1));
        UpdateStatus(hwnd);
        return 0;

    case WM_HELP:
        /* The Help button of the clearing question: its panel, by the box's id. */
        if (SHORT1FROMMP(mp1) == IDD_CLEARBOX && hwndHelp != NULLHANDLE) {
            WinSendMsg(hwndHelp, HM_DISPLAY_HELP, MPFROMSHORT(PANEL_CLEARBOX),
                       MPFROMSHORT(HM_RESOURCEID));
            return 0;
        }
        break;

    case WM_SAVEAPPLICATION:
        SaveSettings(habMain, demo.ulShape, demo.ulColor, demo.lSize);
        return 0;

    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;

    case WM_DESTROY:
        WinStopTimer(habMain, hwnd, ID_TIMER);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
