// Registration of monitor windows and their targets: handing out and taking back handles,
// the slots behind them, the hooks installed for a target, the window/queue flag and the
// message range. Every change of the table is made under its registration lock.
#include "monitor_table.h"

#include <string.h>
#include <unistd.h>

// The module reference this process took for the library (0: none). The handle itself is
// the same in every process; each registering process holds a reference of its own, so a
// deregistration never unloads the library from a process that is still running it.
static HMODULE hmodOwnRef = 0;

// The slot of a handle, or NULL when the handle is not valid. A handle names a
// registration: it reaches only the slot that names it back.
static MonitorSlot *SlotOfHandle(MonitorTable *pTable, USHORT usHandle) {
    if (usHandle >= TVX_MAX_MONITORS) return NULL;
    USHORT usSlot = pTable->ausSlotIndex[usHandle];
    if (usSlot == NO_SLOT || usSlot >= TVX_MAX_MONITORS) return NULL;
    MonitorSlot *pSlot = &pTable->aSlot[usSlot];
    if (!pSlot->fInUse || pSlot->usHandle != usHandle) return NULL;
    return pSlot;
}

// Releases the hooks of a slot's target and clears it; TRUE when both releases succeeded
// or there was no target.
static BOOL UnSetSlotTarget(MonitorTable *pTable, MonitorSlot *pSlot) {
    BOOL fResult = TRUE;
    if (pSlot->hmqTarget != TVX_NO_TARGET) {
        HAB hab = WinQueryAnchorBlock(pSlot->hwndMonitor);
        for (const HookDef &def : aHookDef) {
            if (!WinReleaseHook(hab, pSlot->hmqTarget, def.sHookType, def.pfnHook,
                                pTable->hmodSelf))
                fResult = FALSE;
        }
    }
    pSlot->hwndTarget = TVX_NO_TARGET;
    pSlot->hmqTarget = TVX_NO_TARGET;
    return fResult;
}

// True when some registration of this process remains in the table.
static bool OwnRegistrationsLeft(MonitorTable *pTable) {
    const ULONG self = static_cast<ULONG>(getpid());
    for (int h = 0; h < TVX_MAX_MONITORS; h++) {
        if (pTable->ausSlotIndex[h] != NO_SLOT && pTable->aulHandlePid[h] == self) return true;
    }
    return false;
}

// Gives back this process's module reference once it has no registration left.
static VOID FreeOwnReferenceIfUnused(MonitorTable *pTable) {
    if (hmodOwnRef != 0 && !OwnRegistrationsLeft(pTable)) {
        DosFreeModule(hmodOwnRef);
        hmodOwnRef = 0;
    }
}

// Deregisters a valid handle: target released, the registration ended with its index
// entry, then its slot freed and the slots behind it moved up.
static VOID DeRegisterHandle(MonitorTable *pTable, USHORT usHandle) {
    USHORT usSlot = pTable->ausSlotIndex[usHandle];
    UnSetSlotTarget(pTable, &pTable->aSlot[usSlot]);
    pTable->ausSlotIndex[usHandle] = NO_SLOT;
    TvxReleaseHandle(pTable, usHandle,
                     pTable->aulHandlePid[usHandle] == static_cast<ULONG>(getpid()));
    if (pTable->cRegistered == 1) pTable->hmodSelf = 0;
    pTable->cRegistered--;
    TvxRemoveSlot(pTable, usSlot);
    FreeOwnReferenceIfUnused(pTable);
}

// Deregisters every registration whose registering process has ended (killed before it
// could deregister), so that ended monitors do not keep places in the table. A monitor
// window that is gone while its process runs keeps its registration: that process still
// holds the handle and may use it.
static VOID ReclaimEndedRegistrations(MonitorTable *pTable) {
    for (USHORT h = 0; h < TVX_MAX_MONITORS; h++) {
        if (SlotOfHandle(pTable, h) != NULL && TvxProcessGone(pTable->aulHandlePid[h]))
            DeRegisterHandle(pTable, h);
    }
}

// The lowest handle value that is free: no registration, and no running process that had
// it taken away and may still use it. NO_SLOT when there is none.
static USHORT FreeHandle(MonitorTable *pTable) {
    for (USHORT h = 0; h < TVX_MAX_MONITORS; h++) {
        if (pTable->ausSlotIndex[h] != NO_SLOT) continue;
        ULONG pid = pTable->aulHandlePid[h];
        if (pid == 0 || TvxProcessGone(pid)) return h;
    }
    return NO_SLOT;
}

USHORT EXPENTRY TvxRegister(HWND hwndMonitor, ULONG ulNotifyMsg) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return NO_SLOT;
    BOOL fLocked = TvxLockTable(pTable);
    ReclaimEndedRegistrations(pTable);

    USHORT usHandle = NO_SLOT;
    const USHORT usFree = FreeHandle(pTable);
    if (pTable->cRegistered < TVX_MAX_MONITORS && usFree != NO_SLOT) {
        if (hmodOwnRef == 0) {
            CHAR szFailName[80];
            HMODULE hmod = 0;
            if (DosLoadModule(szFailName, sizeof(szFailName), pTable->szModName, &hmod) == NO_ERROR)
                hmodOwnRef = hmod;
        }
        // The first registration needs the module handle; later ones have it already.
        if (pTable->cRegistered == 0) pTable->hmodSelf = hmodOwnRef;
        if (pTable->hmodSelf != 0) {
            USHORT usSlot = pTable->cRegistered;
            MonitorSlot slot = pTable->slotNew;
            slot.hwndMonitor = hwndMonitor;
            slot.ulNotifyMsg = ulNotifyMsg;
            slot.hmqMonitor = WinQueryWindowULong(hwndMonitor, QWL_HMQ);
            slot.usHandle = usFree;
            TvxWriteSlot(pTable, usSlot, &slot);
            memset(&pTable->aPosted[usFree], 0, sizeof(pTable->aPosted[usFree]));
            pTable->aulHandlePid[usFree] = static_cast<ULONG>(getpid());
            pTable->ausSlotIndex[usFree] = usSlot;  // the registration exists from here on
            pTable->cRegistered++;
            usHandle = usFree;
        }
    }
    TvxUnlockTable(pTable, fLocked);
    return usHandle;
}

BOOL EXPENTRY TvxDeRegister(USHORT usHandle) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return FALSE;
    BOOL fLocked = TvxLockTable(pTable);
    BOOL fResult = FALSE;
    if (SlotOfHandle(pTable, usHandle) != NULL) {
        DeRegisterHandle(pTable, usHandle);
        fResult = TRUE;
    }
    TvxUnlockTable(pTable, fLocked);
    return fResult;
}

BOOL EXPENTRY TvxSetTarget(USHORT usHandle, HWND hwnd, HMQ hmq) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return FALSE;
    BOOL fLocked = TvxLockTable(pTable);
    BOOL fResult = FALSE;
    MonitorSlot *pSlot = SlotOfHandle(pTable, usHandle);
    if (pSlot != NULL) {
        pSlot->hwndTarget = hwnd;
        pSlot->hmqTarget = hmq;
        HAB hab = WinQueryAnchorBlock(pSlot->hwndMonitor);
        fResult = TRUE;
        for (const HookDef &def : aHookDef) {
            if (!WinSetHook(hab, hmq, def.sHookType, def.pfnHook, pTable->hmodSelf))
                fResult = FALSE;
        }
    }
    TvxUnlockTable(pTable, fLocked);
    return fResult;
}

BOOL EXPENTRY TvxUnSetTarget(USHORT usHandle) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return FALSE;
    BOOL fLocked = TvxLockTable(pTable);
    BOOL fResult = FALSE;
    MonitorSlot *pSlot = SlotOfHandle(pTable, usHandle);
    if (pSlot != NULL) fResult = UnSetSlotTarget(pTable, pSlot);
    TvxUnlockTable(pTable, fLocked);
    return fResult;
}

// Reads one field of a handle's slot under the lock; `ulFailure` for a handle not valid.
static ULONG QuerySlotField(USHORT usHandle, ULONG MonitorSlot::*pField, ULONG ulFailure) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return ulFailure;
    BOOL fLocked = TvxLockTable(pTable);
    MonitorSlot *pSlot = SlotOfHandle(pTable, usHandle);
    ULONG ulValue = pSlot != NULL ? pSlot->*pField : ulFailure;
    TvxUnlockTable(pTable, fLocked);
    return ulValue;
}

HWND EXPENTRY TvxQueryTargetWindow(USHORT usHandle) {
    return QuerySlotField(usHandle, &MonitorSlot::hwndTarget, TVX_NO_TARGET);
}

HMQ EXPENTRY TvxQueryTargetQueue(USHORT usHandle) {
    return QuerySlotField(usHandle, &MonitorSlot::hmqTarget, TVX_NO_TARGET);
}

BOOL EXPENTRY TvxQueryTargetIsWindow(USHORT usHandle) {
    return QuerySlotField(usHandle, &MonitorSlot::fTargetIsWindow, FALSE);
}

BOOL EXPENTRY TvxSetTargetIsWindow(USHORT usHandle, BOOL fIsWindow) {
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return FALSE;
    BOOL fLocked = TvxLockTable(pTable);
    MonitorSlot *pSlot = SlotOfHandle(pTable, usHandle);
    if (pSlot != NULL) pSlot->fTargetIsWindow = fIsWindow;
    TvxUnlockTable(pTable, fLocked);
    return pSlot != NULL ? TRUE : FALSE;
}

BOOL EXPENTRY TvxSetTargetMsgRange(USHORT usHandle, ULONG ulFirst, ULONG ulLast) {
    if (ulFirst > ulLast) return FALSE;
    MonitorTable *pTable = TvxTable();
    if (pTable == NULL) return FALSE;
    BOOL fLocked = TvxLockTable(pTable);
    MonitorSlot *pSlot = SlotOfHandle(pTable, usHandle);
    if (pSlot != NULL) {
        pSlot->ulMsgFirst = ulFirst;
        pSlot->ulMsgLast = ulLast;
    }
    TvxUnlockTable(pTable, fLocked);
    return pSlot != NULL ? TRUE : FALSE;
}

USHORT EXPENTRY TvxDllVersion(VOID) {
    return TVX_DLL_VERSION;
}

USHORT EXPENTRY TvxQueryDllRegisterMax(VOID) {
    return TVX_MAX_MONITORS;
}
