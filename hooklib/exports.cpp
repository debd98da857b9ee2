// The module's export table (ordinals 1 to 13, as monitors import them) and its
// description.
#include "monitor_table.h"

#define TVX_EXPORT(ord, fn) \
    { (ord), #fn, reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(fn)) }

PM_MODULE_EXPORTS(TVX_EXPORT(ORD_TVXINPUTHOOKPROC, TvxInputHookProc),
                  TVX_EXPORT(ORD_TVXSENDMSGHOOKPROC, TvxSendMsgHookProc),
                  TVX_EXPORT(ORD_TVXREGISTER, TvxRegister),
                  TVX_EXPORT(ORD_TVXDEREGISTER, TvxDeRegister),
                  TVX_EXPORT(ORD_TVXSETTARGET, TvxSetTarget),
                  TVX_EXPORT(ORD_TVXUNSETTARGET, TvxUnSetTarget),
                  TVX_EXPORT(ORD_TVXQUERYTARGETWINDOW, TvxQueryTargetWindow),
                  TVX_EXPORT(ORD_TVXQUERYTARGETQUEUE, TvxQueryTargetQueue),
                  TVX_EXPORT(ORD_TVXSETTARGETISWINDOW, TvxSetTargetIsWindow),
                  TVX_EXPORT(ORD_TVXQUERYTARGETISWINDOW, TvxQueryTargetIsWindow),
                  TVX_EXPORT(ORD_TVXSETTARGETMSGRANGE, TvxSetTargetMsgRange),
                  TVX_EXPORT(ORD_TVXDLLVERSION, TvxDllVersion),
                  TVX_EXPORT(ORD_TVXQUERYDLLREGISTERMAX, TvxQueryDllRegisterMax));

PM_MODULE_DESCRIPTION("TRAVEX Hook DLL - Version 1.10");
