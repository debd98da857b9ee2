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
// Records for forwards to a slot whose own record is in use by another forward.
#define TVX_COPY_POOL_SIZE 16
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
} MonitorSlot;

// A record lent to one forward while the slot's own record is taken by another.
typedef struct _TRACECOPY {
    ULONG ulHolder;  // process id of the forward using it, 0 when free
    ULONG ulReserved;
    TracedMessage tmsg;
} TraceCopy;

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
    ULONG ulInitState;                     // 0, the initialising process id, or READY
    ULONG aulHandlePid[TVX_MAX_MONITORS];  // process that registered each handle
    ULONG aulSlotForward[TVX_SLOT_COUNT];  // process id of the forward using aSlot[i].tmsg
    TraceCopy aCopy[TVX_COPY_POOL_SIZE];   // lent records for concurrent forwards
    pthread_mutex_t mtxRegister;           // serialises changes of the registrations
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
static_assert(offsetof(MonitorTable, aSlot) == 16);
static_assert(sizeof(MonitorTable) < 4096, "the table fits one page");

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
// entries of the moved slots follow them. The caller holds the lock.
VOID TvxRemoveSlot(MonitorTable *pTable, USHORT usSlot);
