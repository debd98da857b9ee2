// A hook library of another version for the shell's tests: the thirteen exports of TRAVEXHK,
// each answering as a library that serves nobody, and a version that is not 1.10.
#define INCL_WIN
#include <os2.h>

#include "pm/module_exports.h"
#include "travexhk.h"

static BOOL EXPENTRY InputHook(HAB, PQMSG, ULONG)
{
    return FALSE;
}
static VOID EXPENTRY SendMsgHook(HAB, PSMHSTRUCT, BOOL) {}
static USHORT EXPENTRY Register(HWND, ULONG)
{
    return NO_SLOT;
}
static BOOL EXPENTRY Refuse(USHORT)
{
    return FALSE;
}
static BOOL EXPENTRY SetTarget(USHORT, HWND, HMQ)
{
    return FALSE;
}
static HWND EXPENTRY NoTarget(USHORT)
{
    return TVX_NO_TARGET;
}
static BOOL EXPENTRY SetFlag(USHORT, BOOL)
{
    return FALSE;
}
static BOOL EXPENTRY SetRange(USHORT, ULONG, ULONG)
{
    return FALSE;
}
static USHORT EXPENTRY Version(VOID)
{
    return 109;
}
static USHORT EXPENTRY Max(VOID)
{
    return TVX_MAX_MONITORS;
}

#define EXPORT(ord, name, fn)                                                    \
    {                                                                            \
        (ord), name, reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(fn)) \
    }

PM_MODULE_EXPORTS(EXPORT(1, "TvxInputHookProc", InputHook),
                  EXPORT(2, "TvxSendMsgHookProc", SendMsgHook), EXPORT(3, "TvxRegister", Register),
                  EXPORT(4, "TvxDeRegister", Refuse), EXPORT(5, "TvxSetTarget", SetTarget),
                  EXPORT(6, "TvxUnSetTarget", Refuse), EXPORT(7, "TvxQueryTargetWindow", NoTarget),
                  EXPORT(8, "TvxQueryTargetQueue", NoTarget),
                  EXPORT(9, "TvxSetTargetIsWindow", SetFlag),
                  EXPORT(10, "TvxQueryTargetIsWindow", Refuse),
                  EXPORT(11, "TvxSetTargetMsgRange", SetRange),
                  EXPORT(12, "TvxDllVersion", Version), EXPORT(13, "TvxQueryDllRegisterMax", Max));
PM_MODULE_DESCRIPTION("TRAVEX Hook DLL - another version, for tests");
