// The MonitorTable: the registrations of all monitors of the desktop, kept in the named
// shared memory \SHAREMEM\TRAVEXHK so that it lies at one address in every process that
// loads the library. Also the per-process hook definitions and the table's lock.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include <os2.h>
#include <pthread.h>
#include <stddef.h>

#include "travexhk.h"

// Name of the shared memory that holds the table.
#define TVX_SHAREMEM_NAME "\\SHAREMEM\\TRAVEXHK"
// Number of slots: one per monitor and a ninth that stays free, so every walk ends.
#define TVX_SLOT_COUNT (TVX_MAX_MONITORS + 1)
// Records for forwards to a slot whose own record is in use by another forward. Each
// message being delivered with hooks holds at most two records at once (its forward and the
// receiving monitor's forward of that notification), so this covers 64 deliveries in
// progress at once, say 64 threads sending to one hooked thread.
#define TVX_COPY_POOL_SIZE 128
// ulInitState of a table whose initialisation is complete (other values: 0, not yet
// initialised; a process id, being initialised by that process).
#define TVX_TABLE_READY 0xFFFFFFFFUL

// One registered monitor: its window, notification, target, range and record.
typedef struct _MONITORSLOT {
    ULONG fInUse;           // slot registered
    HWND hwndTarget;        // target window; 0xFFFFFFFF = none
    HMQ hmqTarget;          // queue of the target; 0xFFFFFFFF = none, 0 = all queues
    ULONG fTargetIsWindow;  // match by window (non-zero) or by queue (0)
    HWND hwndMonitor;       // the window that receives the notifications
    ULONG ulNotifyMsg;      // message number of the notification
    ULONG ulMsgFirst;       // lowest message number forwarded
    ULONG ulMsgLast;        // highest message number forwarded
    TracedMessage tmsg;     // the record whose address the monitor receives
    HMQ hmqMonitor;         // the monitor window's queue, never forwarded in all-queues mode
    // Kept by this implementation in the slot's former padding:
    USHORT usHandle;  // the handle of the registration, NO_SLOT in a free slot; it moves
                      // with the slot, so a handle is valid only where its slot names it
    USHORT usReserved;
} MonitorSlot;

// A record lent to one forward while the slot's own record is taken by another.
typedef struct _TRACECOPY {
    ULONG ulHolder;  // process id of the forward using it, 0 when free
    ULONG ulReserved;
    TracedMessage tmsg;
} TraceCopy;

// The time, point and reserved fields of the last posted message forwarded to a
// registration, whichever record carried it: what its next sent message's record carries.
// Written by one forward at a time (ulWriter) and read without a lock (ulSeq).
typedef struct _POSTEDFIELDS {
    ULONG ulWriter;  // process id of the forward writing the fields, 0 when none
    ULONG ulSeq;     // odd while they are being written, changed by every write
    ULONG time;
    POINTL ptl;
    ULONG reserved;
} PostedFields;

// A hook installed for a target: its type and procedure. The procedures' addresses are
// those of the library's image in the calling process, so aHookDef is kept per process.
typedef struct _HOOKDEF {
    SHORT sHookType;
    PFN pfnHook;
} HookDef;

typedef struct _MONITORTABLE {
    USHORT ausSlotIndex[TVX_MAX_MONITORS];  // slot of each handle, NO_SLOT when free
    MonitorSlot aSlot[TVX_SLOT_COUNT];      // in use from slot 0 on, packed at the front
    CHAR szModName[12];                     // the module name the library loads itself by
    MonitorSlot slotNew;                    // the values a new slot starts from
    USHORT cRegistered;                     // number of registered monitors, 0 to 8
    USHORT usReserved;
    HMODULE hmodSelf;  // the library's module while monitors exist
    // Kept by this implementation besides the registrations:
    ULONG ulInitState;  // 0, the initialising process id, or READY
    // Process that registered each handle. It stays after the registration was taken away
    // without that process (by another one, or by a repair), so that the handle is not given
    // out again while its holder lives.
    ULONG aulHandlePid[TVX_MAX_MONITORS];
    ULONG aulSlotForward[TVX_SLOT_COUNT];    // process id of the forward using aSlot[i].tmsg
    PostedFields aPosted[TVX_MAX_MONITORS];  // per handle: what its last posted message left
    TraceCopy aCopy[TVX_COPY_POOL_SIZE];     // lent records for concurrent forwards
    pthread_mutex_t mtxRegister;             // serialises changes of the registrations
} MonitorTable;

static_assert(sizeof(TracedMessage) == sizeof(QMSG), "TracedMessage has QMSG's layout");
static_assert(offsetof(TracedMessage, hwnd) == offsetof(QMSG, hwnd));
static_assert(offsetof(TracedMessage, msg) == offsetof(QMSG, msg));
static_assert(offsetof(TracedMessage, mp1) == offsetof(QMSG, mp1));
static_assert(offsetof(TracedMessage, mp2) == offsetof(QMSG, mp2));
static_assert(offsetof(TracedMessage, time) == offsetof(QMSG, time));
static_assert(offsetof(TracedMessage, ptl) == offsetof(QMSG, ptl));
static_assert(offsetof(TracedMessage, reserved) == offsetof(QMSG, reserved));
static_assert(sizeof(TracedMessage) == 40 && sizeof(MonitorSlot) == 80);
static_assert(offsetof(MonitorSlot, tmsg) == 32 && offsetof(MonitorSlot, hmqMonitor) == 72);
static_assert(offsetof(MonitorSlot, usHandle) == 76, "the handle sits in the former padding");
static_assert(offsetof(MonitorTable, aSlot) == 16);
static_assert(sizeof(MonitorTable) < 8 * 1024, "every hooked process maps the table");

// The hooks installed for a target, in the order of installation and release.
extern const HookDef aHookDef[2];

// The shared table, mapped into this process (created and initialised by the first
// process); NULL when it cannot be reached (no session).
MonitorTable *TvxTable(VOID);

// Takes the registration lock of the table; FALSE when this thread already held it, and
// then TvxUnlockTable leaves it to the outer holder.
BOOL TvxLockTable(MonitorTable *pTable);
VOID TvxUnlockTable(MonitorTable *pTable, BOOL fLocked);

// Frees slot `usSlot`: the slots behind it move one place towards the front and the index
// entries of the moved slots follow them. A record that a forward holds is not written
// over, since a monitor may still be reading it. The caller holds the lock.
VOID TvxRemoveSlot(MonitorTable *pTable, USHORT usSlot);
// Writes `*pFrom` into slot `usSlot`; its record only when no forward holds that record.
// The caller holds the lock.
VOID TvxWriteSlot(MonitorTable *pTable, USHORT usSlot, const MonitorSlot *pFrom);

// Frees the value of a handle whose registration is gone (its index entry already cleared),
// unless the process that registered it still runs and did not give it back itself
// (`fGivenBack`): that process may still use the value, so it is not handed out again
// until the process ends. The caller holds the lock.
VOID TvxReleaseHandle(MonitorTable *pTable, USHORT usHandle, BOOL fGivenBack);

// True when process `pid` has ended, so what it held in the table can be taken over.
bool TvxProcessGone(ULONG pid);
// Claims a holder word (0 = free) for process `ulSelf`; with `fTakeOver` a holder that has
// ended is replaced. The claim orders what the holder writes after what it read before.
bool TvxClaim(ULONG *pulHolder, ULONG ulSelf, bool fTakeOver);
VOID TvxRelease(ULONG *pulHolder);
