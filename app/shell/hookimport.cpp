// The program's import of the hook library: the module TRAVEXHK found on the module path and
// its exports taken by ordinal, as a program linked against it by ordinal would have them.
#include "shell/hookimport.h"

#include "shell/shell.h"

typedef struct _HookImports {
    HMODULE hmod;
    PFNTVXREGISTER pfnRegister;
    PFNTVXDEREGISTER pfnDeRegister;
    PFNTVXSETTARGET pfnSetTarget;
    PFNTVXUNSETTARGET pfnUnSetTarget;
    PFNTVXQUERYTARGETWINDOW pfnQueryTargetWindow;
    PFNTVXQUERYTARGETQUEUE pfnQueryTargetQueue;
    PFNTVXSETTARGETISWINDOW pfnSetTargetIsWindow;
    PFNTVXSETTARGETMSGRANGE pfnSetTargetMsgRange;
    PFNTVXDLLVERSION pfnDllVersion;
    PFNTVXQUERYDLLREGISTERMAX pfnQueryDllRegisterMax;
} HookImports;

static HookImports hookImports;

// Looks up one export by ordinal into a typed pointer; FALSE when it is missing.
template <typename F>
static BOOL ImportOrdinal(HMODULE hmod, ULONG ulOrdinal, F *ppfn)
{
    PFN pfn = 0;
    if (DosQueryProcAddr(hmod, ulOrdinal, NULL, &pfn) != NO_ERROR || pfn == 0)
        return FALSE;
    *ppfn = reinterpret_cast<F>(reinterpret_cast<void (*)(void)>(pfn));
    return TRUE;
}

BOOL ImportHookLibrary(VOID)
{
    HookImports imp = {};
    PFNTVXINPUTHOOKPROC pfnInput = NULL;
    PFNTVXSENDMSGHOOKPROC pfnSendMsg = NULL;
    PFNTVXQUERYTARGETISWINDOW pfnIsWindow = NULL;
    if (DosLoadModule(NULL, 0, "TRAVEXHK", &imp.hmod) != NO_ERROR)
        return FALSE;
    BOOL fOk = ImportOrdinal(imp.hmod, ORD_TVXINPUTHOOKPROC, &pfnInput) &&
               ImportOrdinal(imp.hmod, ORD_TVXSENDMSGHOOKPROC, &pfnSendMsg) &&
               ImportOrdinal(imp.hmod, ORD_TVXREGISTER, &imp.pfnRegister) &&
               ImportOrdinal(imp.hmod, ORD_TVXDEREGISTER, &imp.pfnDeRegister) &&
               ImportOrdinal(imp.hmod, ORD_TVXSETTARGET, &imp.pfnSetTarget) &&
               ImportOrdinal(imp.hmod, ORD_TVXUNSETTARGET, &imp.pfnUnSetTarget) &&
               ImportOrdinal(imp.hmod, ORD_TVXQUERYTARGETWINDOW, &imp.pfnQueryTargetWindow) &&
               ImportOrdinal(imp.hmod, ORD_TVXQUERYTARGETQUEUE, &imp.pfnQueryTargetQueue) &&
               ImportOrdinal(imp.hmod, ORD_TVXSETTARGETISWINDOW, &imp.pfnSetTargetIsWindow) &&
               ImportOrdinal(imp.hmod, ORD_TVXQUERYTARGETISWINDOW, &pfnIsWindow) &&
               ImportOrdinal(imp.hmod, ORD_TVXSETTARGETMSGRANGE, &imp.pfnSetTargetMsgRange) &&
               ImportOrdinal(imp.hmod, ORD_TVXDLLVERSION, &imp.pfnDllVersion) &&
               ImportOrdinal(imp.hmod, ORD_TVXQUERYDLLREGISTERMAX, &imp.pfnQueryDllRegisterMax);
    if (!fOk) {
        DosFreeModule(imp.hmod);
        return FALSE;
    }
    hookImports = imp;
    pfnTvxQueryTargetIsWindow = pfnIsWindow;
    return TRUE;
}

USHORT HkRegister(HWND hwndMonitor, ULONG ulNotifyMsg)
{
    return hookImports.pfnRegister ? hookImports.pfnRegister(hwndMonitor, ulNotifyMsg) : NO_SLOT;
}

BOOL HkDeRegister(USHORT usHandle)
{
    return hookImports.pfnDeRegister ? hookImports.pfnDeRegister(usHandle) : FALSE;
}

BOOL HkSetTarget(USHORT usHandle, HWND hwnd, HMQ hmq)
{
    return hookImports.pfnSetTarget ? hookImports.pfnSetTarget(usHandle, hwnd, hmq) : FALSE;
}

BOOL HkUnSetTarget(USHORT usHandle)
{
    return hookImports.pfnUnSetTarget ? hookImports.pfnUnSetTarget(usHandle) : FALSE;
}

HWND HkQueryTargetWindow(USHORT usHandle)
{
    return hookImports.pfnQueryTargetWindow ? hookImports.pfnQueryTargetWindow(usHandle)
                                            : TVX_NO_TARGET;
}

HMQ HkQueryTargetQueue(USHORT usHandle)
{
    return hookImports.pfnQueryTargetQueue ? hookImports.pfnQueryTargetQueue(usHandle)
                                           : TVX_NO_TARGET;
}

BOOL HkSetTargetIsWindow(USHORT usHandle, BOOL fIsWindow)
{
    return hookImports.pfnSetTargetIsWindow ? hookImports.pfnSetTargetIsWindow(usHandle, fIsWindow)
                                            : FALSE;
}

BOOL HkSetTargetMsgRange(USHORT usHandle, ULONG ulFirst, ULONG ulLast)
{
    return hookImports.pfnSetTargetMsgRange
               ? hookImports.pfnSetTargetMsgRange(usHandle, ulFirst, ulLast)
               : FALSE;
}

USHORT HkDllVersion(VOID)
{
    return hookImports.pfnDllVersion ? hookImports.pfnDllVersion() : 0;
}

USHORT HkQueryDllRegisterMax(VOID)
{
    return hookImports.pfnQueryDllRegisterMax ? hookImports.pfnQueryDllRegisterMax() : 0;
}
