// A module with hook procedures for the core tests: they record what they see in the
// shared CoreHookRecord, can discard one kind of message, and can try to recurse.
#include <unistd.h>

#include "core_test_hooks.h"

namespace {
// Looked up on every call: a test process may run several desktops one after another.
CoreHookRecord *Record() {
    PVOID p = nullptr;
    if (DosGetNamedSharedMem(&p, CORE_HOOK_MEM, PAG_READ | PAG_WRITE) != NO_ERROR) return nullptr;
    return static_cast<CoreHookRecord *>(p);
}
}  // namespace

extern "C" BOOL EXPENTRY CoreInputHook(HAB hab, PQMSG pqmsg, ULONG) {
    CoreHookRecord *rec = Record();
    if (!rec) return FALSE;
    rec->lastInput = *pqmsg;
    rec->inputPid = getpid();
    if (pqmsg->msg == WM_PAINT) {
        rec->paintHwnd = pqmsg->hwnd;
        __atomic_add_fetch(&rec->paintCount, 1, __ATOMIC_SEQ_CST);
    } else if (pqmsg->msg == WM_TIMER) {
        rec->timerHwnd = pqmsg->hwnd;
        rec->timerId = SHORT1FROMMP(pqmsg->mp1);
        __atomic_add_fetch(&rec->timerCount, 1, __ATOMIC_SEQ_CST);
    }
    __atomic_add_fetch(&rec->inputCount, 1, __ATOMIC_SEQ_CST);
    if (rec->peekInside) {
        QMSG next;
        WinPeekMsg(hab, &next, 0, 0, 0, PM_NOREMOVE);  // takes the next message: not hooked
    }
    return rec->discardMsg && pqmsg->msg == rec->discardMsg ? TRUE : FALSE;
}

extern "C" VOID EXPENTRY CoreSendHook(HAB, PSMHSTRUCT psmh, BOOL fInterTask) {
    CoreHookRecord *rec = Record();
    if (!rec) return;
    rec->sendHwnd = psmh->hwnd;
    rec->sendMsg = psmh->msg;
    rec->sendMp1 = psmh->mp1;
    rec->sendMp2 = psmh->mp2;
    rec->sendInterTask = fInterTask;
    rec->sendModel = psmh->model;
    rec->sendPid = getpid();
    for (int i = 0; i < 16; ++i) {
        LONG expected = 0;
        if (rec->pids[i] == getpid() ||
            __atomic_compare_exchange_n(&rec->pids[i], &expected, getpid(), false, __ATOMIC_SEQ_CST,
                                        __ATOMIC_SEQ_CST)) {
            __atomic_add_fetch(&rec->countOf[i], 1, __ATOMIC_SEQ_CST);
            break;
        }
    }
    __atomic_add_fetch(&rec->sendCount, 1, __ATOMIC_SEQ_CST);
    if (rec->recurse && rec->depth < 5) {
        rec->depth = rec->depth + 1;
        WinSendMsg(psmh->hwnd, psmh->msg, psmh->mp1, psmh->mp2);
        rec->depth = rec->depth - 1;
    }
}

// Through void (*)(void), the generic function pointer type, as any procedure is stored.
#define AS_PFN(f) reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(f))
PM_MODULE_EXPORTS({1, "CoreInputHook", AS_PFN(CoreInputHook)},
                  {2, "CoreSendHook", AS_PFN(CoreSendHook)});
PM_MODULE_DESCRIPTION("core test hooks");
