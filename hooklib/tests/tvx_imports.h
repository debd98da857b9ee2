// The hook library's exports as a monitor reaches them: the module loaded by name and each
// export looked up by its ordinal.
#pragma once

#include "tvx_protocol.h"
#include "travexhk.h"

typedef struct _TVXIMPORTS {
    HMODULE hmod;
    PFNTVXINPUTHOOKPROC pfnInputHook;
    PFNTVXSENDMSGHOOKPROC pfnSendMsgHook;
    PFNTVXREGISTER pfnRegister;
    PFNTVXDEREGISTER pfnDeRegister;
    PFNTVXSETTARGET pfnSetTarget;
    PFNTVXUNSETTARGET pfnUnSetTarget;
    PFNTVXQUERYTARGETWINDOW pfnQueryTargetWindow;
    PFNTVXQUERYTARGETQUEUE pfnQueryTargetQueue;
    PFNTVXSETTARGETISWINDOW pfnSetTargetIsWindow;
    PFNTVXQUERYTARGETISWINDOW pfnQueryTargetIsWindow;
    PFNTVXSETTARGETMSGRANGE pfnSetTargetMsgRange;
    PFNTVXDLLVERSION pfnDllVersion;
    PFNTVXQUERYDLLREGISTERMAX pfnQueryDllRegisterMax;
} TvxImports;

// Looks up one export by ordinal into a typed pointer.
template <typename F>
static inline BOOL TvxImportOrdinal(HMODULE hmod, ULONG ulOrdinal, F *ppfn) {
    PFN pfn = 0;
    if (DosQueryProcAddr(hmod, ulOrdinal, NULL, &pfn) != NO_ERROR || pfn == 0) return FALSE;
    *ppfn = reinterpret_cast<F>(reinterpret_cast<void (*)(void)>(pfn));
    return TRUE;
}

// Loads TRAVEXHK and fills in all thirteen exports by ordinal; FALSE if any is missing.
static inline BOOL TvxImport(TvxImports *p) {
    CHAR szFail[80];
    if (DosLoadModule(szFail, sizeof(szFail), "TRAVEXHK", &p->hmod) != NO_ERROR) return FALSE;
    return TvxImportOrdinal(p->hmod, ORD_TVXINPUTHOOKPROC, &p->pfnInputHook) &&
           TvxImportOrdinal(p->hmod, ORD_TVXSENDMSGHOOKPROC, &p->pfnSendMsgHook) &&
           TvxImportOrdinal(p->hmod, ORD_TVXREGISTER, &p->pfnRegister) &&
           TvxImportOrdinal(p->hmod, ORD_TVXDEREGISTER, &p->pfnDeRegister) &&
           TvxImportOrdinal(p->hmod, ORD_TVXSETTARGET, &p->pfnSetTarget) &&
           TvxImportOrdinal(p->hmod, ORD_TVXUNSETTARGET, &p->pfnUnSetTarget) &&
           TvxImportOrdinal(p->hmod, ORD_TVXQUERYTARGETWINDOW, &p->pfnQueryTargetWindow) &&
           TvxImportOrdinal(p->hmod, ORD_TVXQUERYTARGETQUEUE, &p->pfnQueryTargetQueue) &&
           TvxImportOrdinal(p->hmod, ORD_TVXSETTARGETISWINDOW, &p->pfnSetTargetIsWindow) &&
           TvxImportOrdinal(p->hmod, ORD_TVXQUERYTARGETISWINDOW, &p->pfnQueryTargetIsWindow) &&
           TvxImportOrdinal(p->hmod, ORD_TVXSETTARGETMSGRANGE, &p->pfnSetTargetMsgRange) &&
           TvxImportOrdinal(p->hmod, ORD_TVXDLLVERSION, &p->pfnDllVersion) &&
           TvxImportOrdinal(p->hmod, ORD_TVXQUERYDLLREGISTERMAX, &p->pfnQueryDllRegisterMax);
}
