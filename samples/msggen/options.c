/* The command line of msggen: what to send, where, how fast and for how long. Every error
 * names the argument that is wrong; main prints the usage after it. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "msggen.h"

VOID PrintUsage(FILE *pf)
{
    fprintf(pf,
            "usage: msggen [--send | --post] [TARGET] [--count N | --time SECONDS]\n"
            "              [--rate N] [--queue N]\n"
            "       msggen --receive TITLE [--queue N]\n"
            "\n"
            "Creates a window and sends (default) or posts messages to it, then prints how\n"
            "many were delivered and at what rate.\n"
            "\n"
            "TARGET, where the messages go:\n"
            "  --self          a window of the sending thread (default)\n"
            "  --thread        a window of a second thread with its own queue\n"
            "  --title TEXT    the window of another process whose text is TEXT\n"
            "  --hwnd HANDLE   the window of another process with this handle (hex)\n"
            "  --count N       send N messages (default 1000)\n"
            "  --time SECONDS  send for this long instead (e.g. 2 or 0.5)\n"
            "  --rate N        at most N messages a second (default: as fast as possible)\n"
            "  --queue N       room for N posted messages in the receiving queue\n"
            "  --receive TITLE be a counting window named TITLE for other msggen runs,\n"
            "                  until WM_QUIT or the end of the session\n"
            "\n"
            "A window that is not a msggen window is not asked for its count: what it\n"
            "accepted is reported as delivered. Exit status: 0 all delivered, 1 some were\n"
            "not, 2 bad arguments, 3 no desktop or no such window.\n");
}

static BOOL ParseULong(PCSZ pszOpt, PCSZ pszValue, int iBase, ULONG ulMin, ULONG *pul)
{
    char *pszEnd;
    unsigned long ul;

    errno = 0;
    ul = strtoul(pszValue, &pszEnd, iBase);
    if (errno != 0 || pszEnd == pszValue || *pszEnd != '\0' || pszValue[0] == '-' ||
        ul > 0xFFFFFFFFUL || ul < ulMin) {
        fprintf(stderr, "msggen: %s wants a number of at least %lu, not \"%s\"\n", pszOpt,
                (unsigned long)ulMin, pszValue);
        return FALSE;
    }
    *pul = (ULONG)ul;
    return TRUE;
}

static BOOL ParsePositive(PCSZ pszOpt, PCSZ pszValue, double *pd)
{
    char *pszEnd;
    double d;

    errno = 0;
    d = strtod(pszValue, &pszEnd);
    if (errno != 0 || pszEnd == pszValue || *pszEnd != '\0' || !(d > 0.0) || d > 1e9) {
        fprintf(stderr, "msggen: %s wants a positive number, not \"%s\"\n", pszOpt, pszValue);
        return FALSE;
    }
    *pd = d;
    return TRUE;
}

static BOOL SetTarget(PMSGGENOPTS pOpts, ULONG ulTarget, PCSZ pszOpt)
{
    if (pOpts->ulTarget != 0 && pOpts->ulTarget != ulTarget) {
        fprintf(stderr, "msggen: %s: give only one of --self, --thread, --title, --hwnd\n", pszOpt);
        return FALSE;
    }
    pOpts->ulTarget = ulTarget;
    return TRUE;
}

BOOL ParseOptions(int argc, char **argv, PMSGGENOPTS pOpts)
{
    int i;
    BOOL fSend = FALSE, fCount = FALSE;
    ULONG ul;

    memset(pOpts, 0, sizeof *pOpts);
    pOpts->ulCount = 1000;
    for (i = 1; i < argc; i++) {
        PCSZ pszArg = argv[i];
        PCSZ pszValue = i + 1 < argc ? argv[i + 1] : NULL;
        BOOL fTakesValue = strcmp(pszArg, "--title") == 0 || strcmp(pszArg, "--hwnd") == 0 ||
                           strcmp(pszArg, "--count") == 0 || strcmp(pszArg, "--time") == 0 ||
                           strcmp(pszArg, "--rate") == 0 || strcmp(pszArg, "--queue") == 0 ||
                           strcmp(pszArg, "--receive") == 0;

        if (fTakesValue && pszValue == NULL) {
            fprintf(stderr, "msggen: %s needs a value\n", pszArg);
            return FALSE;
        }
        if (strcmp(pszArg, "--send") == 0)
            fSend = TRUE;
        else if (strcmp(pszArg, "--post") == 0)
            pOpts->fPost = TRUE;
        else if (strcmp(pszArg, "--self") == 0) {
            if (!SetTarget(pOpts, TARGET_SELF, pszArg))
                return FALSE;
        } else if (strcmp(pszArg, "--thread") == 0) {
            if (!SetTarget(pOpts, TARGET_THREAD, pszArg))
                return FALSE;
        } else if (strcmp(pszArg, "--title") == 0 || strcmp(pszArg, "--receive") == 0) {
            if (pszValue[0] == '\0' || strlen(pszValue) >= sizeof pOpts->szTitle) {
                fprintf(stderr, "msggen: %s wants a title of 1 to %u characters\n", pszArg,
                        (unsigned)(sizeof pOpts->szTitle - 1));
                return FALSE;
            }
            if (pszArg[2] == 't') {
                if (!SetTarget(pOpts, TARGET_TITLE, pszArg))
                    return FALSE;
            } else
                pOpts->fReceive = TRUE;
            snprintf(pOpts->szTitle, sizeof pOpts->szTitle, "%s", pszValue);
            i++;
        } else if (strcmp(pszArg, "--hwnd") == 0) {
            if (!SetTarget(pOpts, TARGET_HWND, pszArg) || !ParseULong(pszArg, pszValue, 16, 1, &ul))
                return FALSE;
            pOpts->hwndTarget = (HWND)ul;
            i++;
        } else if (strcmp(pszArg, "--count") == 0) {
            if (!ParseULong(pszArg, pszValue, 10, 1, &pOpts->ulCount))
                return FALSE;
            fCount = TRUE;
            i++;
        } else if (strcmp(pszArg, "--time") == 0) {
            if (!ParsePositive(pszArg, pszValue, &pOpts->dSeconds))
                return FALSE;
            i++;
        } else if (strcmp(pszArg, "--rate") == 0) {
            if (!ParsePositive(pszArg, pszValue, &pOpts->dRate))
                return FALSE;
            i++;
        } else if (strcmp(pszArg, "--queue") == 0) {
            if (!ParseULong(pszArg, pszValue, 10, 1, &ul) || ul > 0x7FFFFFFFUL)
                return FALSE;
            pOpts->lQueueSize = (LONG)ul;
            i++;
        } else {
            fprintf(stderr, "msggen: unknown argument \"%s\"\n", pszArg);
            return FALSE;
        }
    }
    if (fSend && pOpts->fPost) {
        fprintf(stderr, "msggen: give only one of --send and --post\n");
        return FALSE;
    }
    if (fCount && pOpts->dSeconds > 0.0) {
        fprintf(stderr, "msggen: give only one of --count and --time\n");
        return FALSE;
    }
    if (pOpts->fReceive && (pOpts->ulTarget != 0 || fSend || pOpts->fPost || fCount ||
                            pOpts->dSeconds > 0.0 || pOpts->dRate > 0.0)) {
        fprintf(stderr, "msggen: --receive takes only --queue besides its title\n");
        return FALSE;
    }
    if (pOpts->ulTarget == 0)
        pOpts->ulTarget = TARGET_SELF;
    if (pOpts->lQueueSize != 0 &&
        (pOpts->ulTarget == TARGET_TITLE || pOpts->ulTarget == TARGET_HWND)) {
        fprintf(stderr, "msggen: --queue is for a queue of this process, not another's\n");
        return FALSE;
    }
    return TRUE;
}
