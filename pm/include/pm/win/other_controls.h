/* Message numbers of the platform's other controls (multi-line entry fields, spin buttons,
 * containers, notebooks, sliders, value sets, circular sliders, graphic buttons, direct
 * manipulation, media notifications), for programs that name or monitor them. INCL_WINMLE,
 * INCL_WINSTDDLGS and its finer switches. */
#ifndef PM_WIN_OTHER_CONTROLS_H
#define PM_WIN_OTHER_CONTROLS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Multi-line entry fields. */
#define MLM_SETTEXTLIMIT          0x01B0
#define MLM_QUERYTEXTLIMIT        0x01B1
#define MLM_SETFORMATRECT         0x01B2
#define MLM_QUERYFORMATRECT       0x01B3
#define MLM_SETWRAP               0x01B4
#define MLM_QUERYWRAP             0x01B5
#define MLM_SETTABSTOP            0x01B6
#define MLM_QUERYTABSTOP          0x01B7
#define MLM_SETREADONLY           0x01B8
#define MLM_QUERYREADONLY         0x01B9
#define MLM_QUERYCHANGED          0x01BA
#define MLM_SETCHANGED            0x01BB
#define MLM_QUERYLINECOUNT        0x01BC
#define MLM_CHARFROMLINE          0x01BD
#define MLM_LINEFROMCHAR          0x01BE
#define MLM_QUERYLINELENGTH       0x01BF
#define MLM_QUERYTEXTLENGTH       0x01C0
#define MLM_FORMAT                0x01C1
#define MLM_SETIMPORTEXPORT       0x01C2
#define MLM_IMPORT                0x01C3
#define MLM_EXPORT                0x01C4
#define MLM_DELETE                0x01C6
#define MLM_QUERYFORMATLINELENGTH 0x01C7
#define MLM_QUERYFORMATTEXTLENGTH 0x01C8
#define MLM_INSERT                0x01C9
#define MLM_SETSEL                0x01CA
#define MLM_QUERYSEL              0x01CB
#define MLM_QUERYSELTEXT          0x01CC
#define MLM_QUERYUNDO             0x01CD
#define MLM_UNDO                  0x01CE
#define MLM_RESETUNDO             0x01CF
#define MLM_QUERYFONT             0x01D0
#define MLM_SETFONT               0x01D1
#define MLM_SETTEXTCOLOR          0x01D2
#define MLM_QUERYTEXTCOLOR        0x01D3
#define MLM_SETBACKCOLOR          0x01D4
#define MLM_QUERYBACKCOLOR        0x01D5
#define MLM_QUERYFIRSTCHAR        0x01D6
#define MLM_SETFIRSTCHAR          0x01D7
#define MLM_CUT                   0x01D8
#define MLM_COPY                  0x01D9
#define MLM_PASTE                 0x01DA
#define MLM_CLEAR                 0x01DB
#define MLM_ENABLEREFRESH         0x01DC
#define MLM_DISABLEREFRESH        0x01DD
#define MLM_SEARCH                0x01DE
#define MLM_QUERYIMPORTEXPORT     0x01DF

/* Spin buttons. */
#define SPBM_OVERRIDESETLIMITS 0x0200
#define SPBM_QUERYLIMITS       0x0201
#define SPBM_SETTEXTLIMIT      0x0202
#define SPBM_SPINUP            0x0203
#define SPBM_SPINDOWN          0x0204
#define SPBM_QUERYVALUE        0x0205
#define SPBN_UPARROW           0x020A
#define SPBN_DOWNARROW         0x020B
#define SPBN_ENDSPIN           0x020C
#define SPBN_CHANGE            0x020D
#define SPBN_SETFOCUS          0x020E
#define SPBN_KILLFOCUS         0x020F

/* Direct manipulation (drag and drop). */
#define DM_DRAGOVERNOTIFY   0x0321
#define DM_RENDERFILE       0x0322
#define DM_FILERENDERED     0x0323
#define DM_DRAGERROR        0x0324
#define DM_EMPHASIZETARGET  0x0325
#define DM_DRAGFILECOMPLETE 0x0326
#define DM_RENDERPREPARE    0x0327
#define DM_RENDERCOMPLETE   0x0328
#define DM_RENDER           0x0329
#define DM_PRINT            0x032A
#define DM_ENDCONVERSATION  0x032B
#define DM_DROPHELP         0x032C
#define DM_DRAGLEAVE        0x032D
#define DM_DRAGOVER         0x032E
#define DM_DROP             0x032F

/* Containers. */
#define CM_ALLOCDETAILFIELDINFO      0x0330
#define CM_ALLOCRECORD               0x0331
#define CM_ARRANGE                   0x0332
#define CM_ERASERECORD               0x0333
#define CM_FILTER                    0x0334
#define CM_FREEDETAILFIELDINFO       0x0335
#define CM_FREERECORD                0x0336
#define CM_HORZSCROLLSPLITWINDOW     0x0337
#define CM_INSERTDETAILFIELDINFO     0x0338
#define CM_INSERTRECORD              0x0339
#define CM_INVALIDATEDETAILFIELDINFO 0x033A
#define CM_INVALIDATERECORD          0x033B
#define CM_PAINTBACKGROUND           0x033C
#define CM_QUERYCNRINFO              0x033D
#define CM_QUERYDETAILFIELDINFO      0x033E
#define CM_QUERYDRAGIMAGE            0x033F
#define CM_QUERYRECORD               0x0340
#define CM_QUERYRECORDEMPHASIS       0x0341
#define CM_QUERYRECORDFROMRECT       0x0342
#define CM_QUERYRECORDRECT           0x0343
#define CM_QUERYVIEWPORTRECT         0x0344
#define CM_REMOVEDETAILFIELDINFO     0x0345
#define CM_REMOVERECORD              0x0346
#define CM_SCROLLWINDOW              0x0347
#define CM_SEARCHSTRING              0x0348
#define CM_SETCNRINFO                0x0349
#define CM_SETRECORDEMPHASIS         0x034A
#define CM_SORTRECORD                0x034B
#define CM_OPENEDIT                  0x034C
#define CM_CLOSEEDIT                 0x034D
#define CM_COLLAPSETREE              0x034E
#define CM_EXPANDTREE                0x034F
#define CM_QUERYRECORDINFO           0x0350

/* Notebooks. */
#define BKM_CALCPAGERECT        0x0353
#define BKM_DELETEPAGE          0x0354
#define BKM_INSERTPAGE          0x0355
#define BKM_INVALIDATETABS      0x0356
#define BKM_TURNTOPAGE          0x0357
#define BKM_QUERYPAGECOUNT      0x0358
#define BKM_QUERYPAGEID         0x0359
#define BKM_QUERYPAGEDATA       0x035A
#define BKM_QUERYPAGEWINDOWHWND 0x035B
#define BKM_QUERYTABBITMAP      0x035C
#define BKM_QUERYTABTEXT        0x035D
#define BKM_SETDIMENSIONS       0x035E
#define BKM_SETPAGEDATA         0x035F
#define BKM_SETPAGEWINDOWHWND   0x0360
#define BKM_SETSTATUSLINETEXT   0x0361
#define BKM_SETTABBITMAP        0x0362
#define BKM_SETTABTEXT          0x0363
#define BKM_SETNOTEBOOKCOLORS   0x0364
#define BKM_QUERYPAGESTYLE      0x0365
#define BKM_QUERYSTATUSLINETEXT 0x0366

/* Sliders. */
#define SLM_ADDDETENT       0x0369
#define SLM_QUERYDETENTPOS  0x036A
#define SLM_QUERYSCALETEXT  0x036B
#define SLM_QUERYSLIDERINFO 0x036C
#define SLM_QUERYTICKPOS    0x036D
#define SLM_QUERYTICKSIZE   0x036E
#define SLM_REMOVEDETENT    0x036F
#define SLM_SETSCALETEXT    0x0370
#define SLM_SETSLIDERINFO   0x0371
#define SLM_SETTICKSIZE     0x0372

/* Value sets. */
#define VM_QUERYITEM         0x0375
#define VM_QUERYITEMATTR     0x0376
#define VM_QUERYMETRICS      0x0377
#define VM_QUERYSELECTEDITEM 0x0378
#define VM_SELECTITEM        0x0379
#define VM_SETITEM           0x037A
#define VM_SETITEMATTR       0x037B
#define VM_SETMETRICS        0x037C

/* Media notifications. */
#define MM_MCINOTIFY          0x0500
#define MM_MCIPASSDEVICE      0x0501
#define MM_MCIPOSITIONCHANGE  0x0502
#define MM_MCICUEPOINT        0x0503
#define MM_MCIPLAYLISTMESSAGE 0x0504
#define MM_MCIEVENT           0x0505
#define MM_MCISYNCH           0x0506

/* Graphic buttons. */
#define GBN_BUTTONUP             0x0524
#define GBN_BUTTONDOWN           0x0525
#define GBN_BUTTONHILITE         0x0526
#define GBM_SETGRAPHICDATA       0x052A
#define GBM_ANIMATE              0x052B
#define GBM_SETANIMATIONRATE     0x052C
#define GBM_QUERYANIMATIONACTIVE 0x052D
#define GBM_QUERYANIMATIONRATE   0x052E
#define GBM_SETBITMAPINDEX       0x052F
#define GBM_QUERYBITMAPINDEX     0x0530
#define GBM_SETSTATE             0x0531
#define GBM_QUERYSTATE           0x0532
#define GBM_SETTEXTPOSITION      0x0533
#define GBM_QUERYTEXTPOSITION    0x0534

/* Circular sliders. */
#define CSM_QUERYRANGE           0x053D
#define CSM_SETRANGE             0x053E
#define CSM_QUERYVALUE           0x053F
#define CSM_SETVALUE             0x0540
#define CSM_QUERYRADIUS          0x0541
#define CSM_SETINCREMENT         0x0542
#define CSM_QUERYINCREMENT       0x0543
#define CSM_SETBITMAPDATA        0x0544
#define CSN_SETFOCUS             0x0548
#define CSN_CHANGED              0x0549
#define CSN_TRACKING             0x054A
#define CSN_QUERYBACKGROUNDCOLOR 0x054B

/* Others. */
#define MM_TABHELP 0x054C

#endif
