// The two hook procedures. They run in the threads of the hooked queues, in any process,
// walk the shared table without its lock, and forward a copy of every matching message to
// each monitor whose range and target match, with a synchronous notification.
#include "monitor_table.h"

#include <sched.h>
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

// Where a forward's record lies and the holder word it holds it by (NULL: held by none).
typedef struct _LEASE {
    TracedMessage *pRecord;
    ULONG *pulHolder;
} Lease;

// The records this thread holds for forwards whose notifications are being handled.
static thread_local ULONG cRecordsHeld = 0;

// A message number nothing posts: a peek for it alone takes no message, it only answers
// the sends waiting for the thread.
#define TVX_NO_MESSAGE 0xFFFFFFFFUL

template <typename T>
static T LoadRelaxed(const T &field) {
    return std::atomic_ref<T>(const_cast<T &>(field)).load(std::memory_order_relaxed);
}

template <typename T>
static VOID StoreRelaxed(T &field, T value) {
    std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

// A sequence number that no read of the posted fields gives (they are whole at even ones).
#define TVX_SEQ_UNKNOWN 1UL

// Remembers a posted message's time, point and reserved fields for its registration's
// later sent messages. Skipped while another forward writes them: its message is as recent.
// Gives the sequence number they have now, TVX_SEQ_UNKNOWN when skipped.
static ULONG WritePostedFields(PostedFields *pPosted, const QMSG *pqmsg, ULONG ulSelf) {
    if (!TvxClaim(&pPosted->ulWriter, ulSelf, true)) return TVX_SEQ_UNKNOWN;
    std::atomic_ref<ULONG> seq(pPosted->ulSeq);
    const ULONG ulOdd = seq.load(std::memory_order_relaxed) | 1;
    seq.store(ulOdd, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    StoreRelaxed(pPosted->time, pqmsg->time);
    StoreRelaxed(pPosted->ptl.x, pqmsg->ptl.x);
    StoreRelaxed(pPosted->ptl.y, pqmsg->ptl.y);
    StoreRelaxed(pPosted->reserved, pqmsg->reserved);
    seq.store(ulOdd + 1, std::memory_order_seq_cst);
    TvxRelease(&pPosted->ulWriter);
    return ulOdd + 1;
}

// Copies the remembered fields into a record; gives the sequence number they were read at.
// A writer that stays in the middle (it was killed there) is waited for a few tries only.
static ULONG ReadPostedFields(const PostedFields *pPosted, TracedMessage *pRecord) {
    std::atomic_ref<ULONG> seq(const_cast<ULONG &>(pPosted->ulSeq));
    ULONG ulSeq = 0;
    for (int iTry = 0; iTry < 8; iTry++) {
        ulSeq = seq.load(std::memory_order_acquire);
        pRecord->time = LoadRelaxed(pPosted->time);
        pRecord->ptl.x = LoadRelaxed(pPosted->ptl.x);
        pRecord->ptl.y = LoadRelaxed(pPosted->ptl.y);
        pRecord->reserved = LoadRelaxed(pPosted->reserved);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((ulSeq & 1) == 0 && seq.load(std::memory_order_relaxed) == ulSeq) break;
    }
    return ulSeq;
}

// Fills a record from the message: a posted one whole (and its last three fields are
// remembered for the registration), a sent one in its first four fields, the others being
// what the registration's last posted message left. Gives the sequence number of the
// remembered fields that the record now agrees with.
static ULONG FillRecord(TracedMessage *pRecord, const HookedMessage *pMsg, PostedFields *pPosted,
                        ULONG ulSelf) {
    if (pMsg->pqmsg != NULL) {
        memcpy(pRecord, pMsg->pqmsg, sizeof(TracedMessage));
        return WritePostedFields(pPosted, pMsg->pqmsg, ulSelf);
    }
    pRecord->hwnd = pMsg->psmh->hwnd;
    pRecord->msg = pMsg->psmh->msg;
    pRecord->mp1 = pMsg->psmh->mp1;
    pRecord->mp2 = pMsg->psmh->mp2;
    return ReadPostedFields(pPosted, pRecord);
}

// Gives back the slot's own record, which this forward holds and its monitor has finished
// with, its last three fields up to date with the registration's last posted message (the
// record agrees with the fields of sequence number `ulSeq`). A posted message forwarded
// meanwhile through another record found this one taken; when its fields came in after
// the check, the record is claimed again for them.
static VOID GiveBackSlotRecord(MonitorTable *pTable, int iSlot, ULONG ulSelf, ULONG ulSeq) {
    ULONG *pulClaim = &pTable->aulSlotForward[iSlot];
    MonitorSlot *pSlot = &pTable->aSlot[iSlot];
    for (;;) {
        const USHORT usHandle = LoadRelaxed(pSlot->usHandle);
        if (usHandle >= TVX_MAX_MONITORS) break;
        const PostedFields *pPosted = &pTable->aPosted[usHandle];
        std::atomic_ref<ULONG> seq(const_cast<ULONG &>(pPosted->ulSeq));
        if (seq.load(std::memory_order_acquire) != ulSeq)
            ulSeq = ReadPostedFields(pPosted, &pSlot->tmsg);
        TvxRelease(pulClaim);
        if (seq.load(std::memory_order_seq_cst) == ulSeq) return;
        // Otherwise whoever holds it now fills it from the newer fields.
        if (!TvxClaim(pulClaim, ulSelf, false)) return;
    }
    TvxRelease(pulClaim);
}

// The record for a forward to slot `iSlot`: the slot's own unless another forward holds
// it, else a lent one. When every record is held, a forward that nothing can be waiting
// for (its thread holds no record and handles no send of another thread) waits for one
// and answers the sends addressed to its thread meanwhile. Any other forward must not
// wait: the records may be held by its own thread further up, or by forwards that wait
// for this thread's reply. It uses the slot's own record as it is.
static Lease TakeRecord(MonitorTable *pTable, int iSlot, HAB hab, ULONG ulSelf) {
    MonitorSlot *pSlot = &pTable->aSlot[iSlot];
    ULONG *pulSlot = &pTable->aulSlotForward[iSlot];
    if (TvxClaim(pulSlot, ulSelf, false)) return {&pSlot->tmsg, pulSlot};
    const bool fMayWait = cRecordsHeld == 0 && !WinInSendMsg(hab);
    for (unsigned uRound = 0;; uRound++) {
        // Holders that ended are looked for now and then only: that costs a system call each.
        const bool fTakeOver = uRound % 64 == 0;
        if (TvxClaim(pulSlot, ulSelf, fTakeOver)) return {&pSlot->tmsg, pulSlot};
        for (TraceCopy &copy : pTable->aCopy) {
            if (TvxClaim(&copy.ulHolder, ulSelf, false)) return {&copy.tmsg, &copy.ulHolder};
        }
        if (fTakeOver) {
            for (TraceCopy &copy : pTable->aCopy) {
                if (TvxClaim(&copy.ulHolder, ulSelf, true)) return {&copy.tmsg, &copy.ulHolder};
            }
        }
        if (!fMayWait) return {&pSlot->tmsg, NULL};
        QMSG qmsg;
        WinPeekMsg(hab, &qmsg, NULLHANDLE, TVX_NO_MESSAGE, TVX_NO_MESSAGE, PM_NOREMOVE);
        if (uRound < 64) {
            sched_yield();
        } else {
            usleep(100);
        }
    }
}

// Forwards the message to one slot, in a record that stays as it is until the monitor has
// handled it (TakeRecord says when that cannot be had). No lock is held across the
// notification, since the monitor may send back to this thread.
static VOID ForwardToSlot(MonitorTable *pTable, int iSlot, const HookedMessage *pMsg, HAB hab) {
    MonitorSlot *pSlot = &pTable->aSlot[iSlot];
    const HWND hwndMonitor = pSlot->hwndMonitor;
    const ULONG ulNotifyMsg = pSlot->ulNotifyMsg;
    const USHORT usHandle = pSlot->usHandle;
    if (usHandle >= TVX_MAX_MONITORS) return;  // the slot is being freed
    const MPARAM mp2 = MPFROMLONG(pMsg->pqmsg != NULL ? 1 : 0);
    const ULONG ulSelf = static_cast<ULONG>(getpid());

    Lease lease = TakeRecord(pTable, iSlot, hab, ulSelf);
    const ULONG ulSeq = FillRecord(lease.pRecord, pMsg, &pTable->aPosted[usHandle], ulSelf);
    // A posted message's fields reach the slot's own record now if it is free, else when
    // its holder gives it back.
    if (pMsg->pqmsg != NULL && lease.pulHolder != &pTable->aulSlotForward[iSlot] &&
        TvxClaim(&pTable->aulSlotForward[iSlot], ulSelf, false))
        GiveBackSlotRecord(pTable, iSlot, ulSelf, TVX_SEQ_UNKNOWN);
    if (lease.pulHolder != NULL) cRecordsHeld++;
    WinSendMsg(hwndMonitor, ulNotifyMsg, MPFROMP(lease.pRecord), mp2);
    if (lease.pulHolder == NULL) return;
    cRecordsHeld--;
    if (lease.pulHolder == &pTable->aulSlotForward[iSlot]) {
        GiveBackSlotRecord(pTable, iSlot, ulSelf, ulSeq);
    } else {
        TvxRelease(lease.pulHolder);
    }
}

// The walk shared by both hook procedures, in the hooked thread of anchor block `hab`.
static VOID WalkMonitors(HookedMessage *pMsg, HAB hab) {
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
        if (fMatch) ForwardToSlot(pTable, i, pMsg, hab);
    }
}

BOOL EXPENTRY TvxInputHookProc(HAB hab, PQMSG pQmsg, ULONG fs) {
    (void)fs;
    HookedMessage m = {pQmsg->hwnd, pQmsg->msg, pQmsg, NULL, 0, FALSE};
    WalkMonitors(&m, hab);
    return FALSE;
}

VOID EXPENTRY TvxSendMsgHookProc(HAB hab, PSMHSTRUCT psmh, BOOL fInterTask) {
    (void)fInterTask;
    HookedMessage m = {psmh->hwnd, psmh->msg, NULL, psmh, 0, FALSE};
    WalkMonitors(&m, hab);
}
