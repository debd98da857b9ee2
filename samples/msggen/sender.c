/* The sending loop of msggen: sends or posts WM_MSGGEN_TRAFFIC to the target at full rate
 * or paced to a rate, for a count or a time, then asks a counting target how many arrived
 * and prints the figures. */
#include <sched.h>
#include <string.h>
#include <time.h>

#include "msggen.h"

#define QUERY_TIMEOUT 10.0 /* seconds to wait for a fence to reach the target */

static double Now(VOID)
{
    struct timespec ts;

    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static VOID SleepUntil(double dWhen)
{
    struct timespec ts;

    ts.tv_sec = (time_t)dWhen;
    ts.tv_nsec = (long)((dWhen - (double)ts.tv_sec) * 1e9);
    if (ts.tv_nsec >= 1000000000L)
        ts.tv_nsec = 999999999L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) != 0)
        ;
}

/* Handles what waits in this thread's queue: the posts to a window of our own. */
static VOID DrainQueue(HAB hab)
{
    QMSG qmsg;

    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
        WinDispatchMsg(hab, &qmsg);
}

/* Posts one message, waiting while the target's queue is full; FALSE when the window is
 * gone. *pulFull counts the refusals. */
static BOOL PostWaiting(HAB hab, HWND hwnd, ULONG msg, MPARAM mp1, BOOL fOwnQueue, ULONG *pulFull)
{
    while (!WinPostMsg(hwnd, msg, mp1, 0)) {
        if (!WinIsWindow(hab, hwnd))
            return FALSE;
        (*pulFull)++;
        if (fOwnQueue)
            DrainQueue(hab);
        else
            sched_yield();
    }
    return TRUE;
}

/* The count of a counting window once everything posted to it before has arrived: a fence
 * is posted behind the traffic and the count asked for until the fence is seen. */
static BOOL QueryCount(HAB hab, HWND hwnd, BOOL fOwnQueue, ULONG ulToken, ULONG *pulCount)
{
    ULONG ulFull = 0;
    double dGiveUp = Now() + QUERY_TIMEOUT;

    if (!PostWaiting(hab, hwnd, WM_MSGGEN_FENCE, MPFROMLONG(ulToken), fOwnQueue, &ulFull))
        return FALSE;
    for (;;) {
        ULONG ul;

        if (fOwnQueue)
            DrainQueue(hab);
        ul = (ULONG)LONGFROMMR(WinSendMsg(hwnd, WM_MSGGEN_QUERY, MPFROMLONG(ulToken), 0));
        if (ul != MSGGEN_NOTYET) {
            if (ul == 0 && !WinIsWindow(hab, hwnd))
                return FALSE;
            *pulCount = ul;
            return TRUE;
        }
        if (Now() > dGiveUp)
            return FALSE;
        SleepUntil(Now() + 0.001);
    }
}

static PCSZ TargetName(ULONG ulTarget)
{
    switch (ulTarget) {
    case TARGET_SELF:
        return "a window of this thread";
    case TARGET_THREAD:
        return "a window of another thread";
    default:
        return "a window of another process";
    }
}

int RunSender(HAB hab, PMSGGENOPTS pOpts, HWND hwndTarget)
{
    BOOL fOwnQueue = pOpts->ulTarget == TARGET_SELF;
    BOOL fCounting, fGone = FALSE;
    ULONG ulBefore = 0, ulAfter = 0, ulDone = 0, ulFull = 0, ulDelivered;
    double dStart, dEnd, dElapsed;

    fCounting = (ULONG)LONGFROMMR(WinSendMsg(hwndTarget, WM_MSGGEN_HELLO, 0, 0)) == MSGGEN_MAGIC;
    if (fCounting && !QueryCount(hab, hwndTarget, fOwnQueue, 1, &ulBefore)) {
        fprintf(stderr, "msggen: the window %08lx does not answer\n", (unsigned long)hwndTarget);
        return 1;
    }

    dStart = Now();
    dEnd = dStart + pOpts->dSeconds;
    for (;;) {
        if (pOpts->dSeconds > 0.0 ? Now() >= dEnd : ulDone >= pOpts->ulCount)
            break;
        if (pOpts->dRate > 0.0) {
            double dDue = dStart + (double)ulDone / pOpts->dRate;

            if (pOpts->dSeconds > 0.0 && dDue >= dEnd)
                break;
            SleepUntil(dDue);
        }
        if (pOpts->fPost) {
            if (!PostWaiting(hab, hwndTarget, WM_MSGGEN_TRAFFIC, MPFROMLONG(ulDone), fOwnQueue,
                             &ulFull)) {
                fGone = TRUE;
                break;
            }
            /* Our own window gets its posts when this thread reads its queue. */
            if (fOwnQueue && (pOpts->dRate > 0.0 || (ulDone & 63) == 63))
                DrainQueue(hab);
        } else if (WinSendMsg(hwndTarget, WM_MSGGEN_TRAFFIC, MPFROMLONG(ulDone), 0) == 0 &&
                   !WinIsWindow(hab, hwndTarget)) {
            fGone = TRUE;
            break;
        }
        ulDone++;
    }
    if (fOwnQueue)
        DrainQueue(hab);
    dElapsed = Now() - dStart;

    ulDelivered = ulDone;
    if (fCounting) {
        if (QueryCount(hab, hwndTarget, fOwnQueue, 2, &ulAfter))
            ulDelivered = ulAfter - ulBefore;
        else
            fGone = TRUE;
    }

    printf(
        "msggen: %s %lu messages to %s (%08lx): %lu delivered in %.3f s, %.1f messages a "
        "second",
        pOpts->fPost ? "posted" : "sent", (unsigned long)ulDone, TargetName(pOpts->ulTarget),
        (unsigned long)hwndTarget, (unsigned long)ulDelivered, dElapsed,
        dElapsed > 0.0 ? (double)ulDone / dElapsed : 0.0);
    if (ulFull != 0)
        printf("; the queue was full %lu times", (unsigned long)ulFull);
    if (!fCounting)
        printf(" (the window does not count: delivered is what it accepted)");
    printf("\n");
    fflush(stdout);
    if (fGone) {
        fprintf(stderr, "msggen: the window %08lx went away\n", (unsigned long)hwndTarget);
        return 1;
    }
    return ulDelivered == ulDone ? 0 : 1;
}
