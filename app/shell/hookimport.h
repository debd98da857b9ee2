// The hook library TRAVEXHK as the program reaches it: loaded by name and each of its
// thirteen exports looked up by ordinal. Until the library is imported (and in programs
// that never import it) every call answers with the library's refusal value.
#ifndef TRAVEX_SHELL_HOOKIMPORT_H
#define TRAVEX_SHELL_HOOKIMPORT_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "travexhk.h"

// Loads TRAVEXHK and looks up all its exports; FALSE when the module or an export is missing.
BOOL ImportHookLibrary(VOID);

USHORT HkRegister(HWND hwndMonitor, ULONG ulNotifyMsg);
BOOL HkDeRegister(USHORT usHandle);
BOOL HkSetTarget(USHORT usHandle, HWND hwnd, HMQ hmq);
BOOL HkUnSetTarget(USHORT usHandle);
HWND HkQueryTargetWindow(USHORT usHandle);
HMQ HkQueryTargetQueue(USHORT usHandle);
BOOL HkSetTargetIsWindow(USHORT usHandle, BOOL fIsWindow);
BOOL HkSetTargetMsgRange(USHORT usHandle, ULONG ulFirst, ULONG ulLast);
USHORT HkDllVersion(VOID);
USHORT HkQueryDllRegisterMax(VOID);

#endif
