/* Ids of the dialog templates of the resource module TRAVEX and of their controls, for the
 * dialog procedures and for dialogs.rc. Dialogs are IDD_, list boxes IDL_, push buttons
 * IDB_, check boxes IDC_, entry fields IDE_ and static texts IDT_. Labels that the code never
 * addresses have ids of their own too, so that each control of a dialog is distinct.
 *
 * Three texts of the templates are formats that the dialog procedures fill in; as with the
 * module's strings, a 32-bit value is passed widened to unsigned long or long:
 *   the title of IDD_DETAIL    one string conversion (%s): the message name;
 *   IDT_COUNTS                 two integer conversions (%lu, %lu): the total count and the
 *                              count since the last reset, in that order, as unsigned long;
 *   IDT_WINDOWCOUNT            one integer conversion (%ld): the number of listed lines, as
 *                              long. */
#ifndef TRAVEX_DIALOG_IDS_H
#define TRAVEX_DIALOG_IDS_H

/* Message filter dialog. */
#define IDD_MESSAGEFILTER 2000
#define IDL_MESSAGES 2000      /* multiple selection: one line per message definition */
#define IDT_MESSAGES 2001      /* label of IDL_MESSAGES */
#define IDB_INCLUDE 2100       /* include the selected messages */
#define IDB_EXCLUDE 2101       /* exclude the selected messages */
#define IDB_FREEZETRIGGER 2105 /* make them freeze triggers */
#define IDB_THAWTRIGGER 2106   /* make them thaw triggers */
#define IDB_NOTRIGGER 2107     /* clear both triggers */
#define IDB_RESETCOUNT 2110    /* reset the since-reset counter */
#define IDB_DELETEMESSAGE 2115 /* delete the selected definitions */

/* The colour choice, in the message and the group filter dialog. */
#define IDL_COLORS 4000 /* single selection: "no change" and the eight colour slots */
#define IDT_COLORS 4001 /* label of IDL_COLORS */

/* Group filter dialog. */
#define IDD_GROUPFILTER 3000
#define IDT_GROUPS 3001       /* label of IDL_GROUPS */
#define IDL_GROUPS 3100       /* multiple selection: one line per group */
#define IDB_INCLUDEGROUP 3200 /* include the selected groups and their members */
#define IDB_EXCLUDEGROUP 3201 /* exclude them */
#define IDB_DELETEGROUP 3203  /* delete them with their members */

/* About dialog. */
#define IDD_ABOUT 5000
#define IDT_ABOUTICON 5100    /* static text that the dialog turns into the program's icon */
#define IDT_ABOUTNAME 5101    /* program name */
#define IDT_ABOUTPURPOSE 5102 /* what the program does */
#define IDT_ABOUTVERSION 5103 /* version */

/* Window list dialog. */
#define IDD_WINDOWLIST 6000
#define IDL_WINDOWS 6100     /* single selection: one line per window */
#define IDT_WINDOWS 6101     /* label of IDL_WINDOWS */
#define IDB_TRACEWINDOW 6200 /* trace the selected window */
#define IDB_TRACEQUEUE 6201  /* trace the selected window's queue */
#define IDB_LISTAGAIN 6202   /* list again with the check boxes' states */
#define IDT_WINDOWCOUNT 6300 /* the number of lines, by the template's format */
#define IDC_DESKTOPTREE 6400 /* list the desktop tree */
#define IDC_OBJECTTREE 6401  /* list the object-window tree */

/* Note dialog. */
#define IDD_NOTE 7000
#define IDE_NOTE 7100 /* the note text */
#define IDT_NOTE 7101 /* label of IDE_NOTE */

/* Font dialog. */
#define IDD_FONT 8000
#define IDL_FONTS 8100 /* single selection: the fixed-pitch fonts */
#define IDT_FONTS 8101 /* label of IDL_FONTS */

/* Message detail dialog. */
#define IDD_DETAIL 9000
#define IDT_MSGNUMBER 9100      /* the message number */
#define IDT_MSGNUMBERLABEL 9101 /* label of IDT_MSGNUMBER */
#define IDT_MP1VALUE 9200       /* mp1 in the chosen format */
#define IDL_MP1FORMAT 9210      /* single selection: the formats for mp1 */
#define IDT_MP1FORMAT 9211      /* label of IDL_MP1FORMAT */
#define IDT_MP2VALUE 9300       /* mp2 in the chosen format */
#define IDL_MP2FORMAT 9310      /* single selection: the formats for mp2 */
#define IDT_MP2FORMAT 9311      /* label of IDL_MP2FORMAT */
#define IDT_COUNTS 9400         /* both counters, by the template's format */

#endif
