// The two hook procedures. They run in the threads of the hooked queues, in any process,
// walk the shared table without its lock, and forward a copy of every matching message to
// each monitor whose range and target match, with a synchronous notification.
#include "monitor_table.h"

#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

// The message as the walk sees it: where it comes from and how to fill a record.
typedef struct _HOOKEDMESSAGE {
    HWND hwnd;
    ULONG msg;
    const QMSG *pqmsg;      // posted message (input hook), else NULL
    const SMHSTRUCT *psmh;  // sent message (send-message hook), else NULL
    HMQ hmqWindow;          // queue of hwnd, looked up on first need
    BOOL fQueueKnown;
} HookedMessage;

// True when process `pid` has ended, so a record it held can be taken over.
static bool HolderGone(ULONG pid) {
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Claims a holder word (0 = free) for this process; a holder that ended is replaced.
static bool ClaimRecord(ULONG *pulHolder, ULONG ulSelf, bool fCheckGone) {
    std::atomic_ref<ULONG> holder(*pulHolder);
    ULONG seen = holder.load(std::memory_order_relaxed);
    if (seen != 0 && !(fCheckGone && HolderGone(seen))) return false;
    return holder.compare_exchange_strong(seen, ulSelf, std::memory_order_acquire);
}

static VOID ReleaseRecord(ULONG *pulHolder) {
    std::atomic_ref<ULONG>(*pulHolder).store(0, std::memory_order_release);
}

// Fills a record from the message: a posted one whole, a sent one in its first four
// fields, the others taken from `pPrevious` (what the slot's record holds).
static VOID FillRecord(TracedMessage *pRecord, const HookedMessage *pMsg,
                       const TracedMessage *pPrevious) {
    if (pMsg->pqmsg != NULL) {
        memcpy(pRecord, pMsg->pqmsg, sizeof(TracedMessage));
        return;
    }
    pRecord->hwnd = pMsg->psmh->hwnd;
    pRecord->msg = pMsg->psmh->msg;
    pRecord->mp1 = pMsg->psmh->mp1;
    pRecord->mp2 = pMsg->psmh->mp2;
    if (pPrevious != pRecord) {
        pRecord->time = std::atomic_ref<ULONG>(const_cast<ULONG &>(pPrevious->time))
                            .load(std::memory_order_relaxed);
        pRecord->ptl.x = std::atomic_ref<LONG>(const_cast<LONG &>(pPrevious->ptl.x))
                             .load(std::memory_order_relaxed);
        pRecord->ptl.y = std::atomic_ref<LONG>(const_cast<LONG &>(pPrevious->ptl.y))
                             .load(std::memory_order_relaxed);
        pRecord->reserved = std::atomic_ref<ULONG>(const_cast<ULONG &>(pPrevious->reserved))
                                .load(std::memory_order_relaxed);
    }
}

// Forwards the message to one slot. The slot's own record is used unless another forward
// to the slot is still being handled (possible in all-queues mode); then a record of the
// pool is lent, so a monitor never sees its record change while it handles it. No lock is
// held across the notification, since the monitor may send back to this thread.
static VOID ForwardToSlot(MonitorTable *pTable, int iSlot, const HookedMessage *pMsg) {
    MonitorSlot *pSlot = &pTable->aSlot[iSlot];
    const HWND hwndMonitor = pSlot->hwndMonitor;
    const ULONG ulNotifyMsg = pSlot->ulNotifyMsg;
    const MPARAM mp2 = MPFROMLONG(pMsg->pqmsg != NULL ? 1 : 0);
    const ULONG ulSelf = static_cast<ULONG>(getpid());

    if (ClaimRecord(&pTable->aulSlotForward[iSlot], ulSelf, false)) {
        FillRecord(&pSlot->tmsg, pMsg, &pSlot->tmsg);
        WinSendMsg(hwndMonitor, ulNotifyMsg, MPFROMP(&pSlot->tmsg), mp2);
        ReleaseRecord(&pTable->aulSlotForward[iSlot]);
        return;
    }
    // The slot's record is taken: this is rare, so holders that ended are checked here.
    for (unsigned uRound = 0;; uRound++) {
        if (ClaimRecord(&pTable->aulSlotForward[iSlot], ulSelf, true)) {
            FillRecord(&pSlot->tmsg, pMsg, &pSlot->tmsg);
            WinSendMsg(hwndMonitor, ulNotifyMsg, MPFROMP(&pSlot->tmsg), mp2);
            ReleaseRecord(&pTable->aulSlotForward[iSlot]);
            return;
        }
        for (int i = 0; i < TVX_COPY_POOL_SIZE; i++) {
            TraceCopy *pCopy = &pTable->aCopy[i];
            if (!ClaimRecord(&pCopy->ulHolder, ulSelf, true)) continue;
            FillRecord(&pCopy->tmsg, pMsg, &pSlot->tmsg);
            WinSendMsg(hwndMonitor, ulNotifyMsg, MPFROMP(&pCopy->tmsg), mp2);
            ReleaseRecord(&pCopy->ulHolder);
            return;
        }
        // Every record is being handled: the monitors finish them without this thread.
        if (uRound < 64) {
            sched_yield();
        } else {
            usleep(100);
        }
    }
}

// The walk shared by both hook procedures.
static VOID WalkMonitors(HookedMessage *pMsg) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return;
    for (int i = 0; i < TVX_SLOT_COUNT; i++) {
        const MonitorSlot *pSlot = &pTable->aSlot[i];
        if (!pSlot->fInUse) break;
        if (pMsg->msg < pSlot->ulMsgFirst || pMsg->msg > pSlot->ulMsgLast) continue;
        BOOL fMatch;
        if (pSlot->fTargetIsWindow) {
            fMatch = pMsg->hwnd == pSlot->hwndTarget;
        } else {
            if (!pMsg->fQueueKnown) {
                pMsg->hmqWindow = pMsg->hwnd != 0 ? WinQueryWindowULong(pMsg->hwnd, QWL_HMQ) : 0;
                pMsg->fQueueKnown = TRUE;
            }
            if (pSlot->hmqTarget == 0) {
                fMatch = pMsg->hmqWindow != pSlot->hmqMonitor;
            } else {
                fMatch = pMsg->hmqWindow == pSlot->hmqTarget;
            }
        }
        if (fMatch) ForwardToSlot(pTable, i, pMsg);
    }
}

BOOL EXPENTRY TvxInputHookProc(HAB hab, PQMSG pQmsg, ULONG fs) {
    (void)hab;
    (void)fs;
    HookedMessage m = {pQmsg->hwnd, pQmsg->msg, pQmsg, NULL, 0, FALSE};
    WalkMonitors(&m);
    return FALSE;
}

VOID EXPENTRY TvxSendMsgHookProc(HAB hab, PSMHSTRUCT psmh, BOOL fInterTask) {
    (void)hab;
    (void)fInterTask;
    HookedMessage m = {psmh->hwnd, psmh->msg, NULL, psmh, 0, FALSE};
    WalkMonitors(&m);
}
