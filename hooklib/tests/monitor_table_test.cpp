// The library as a module and its shared table: exports by ordinal and by name, version,
// description, the table's initial values in named shared memory, and the table reached
// by many processes at once.
#include "tvx_test_support.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <string.h>

namespace {

using tvxtest::HookLibTest;
using tvxtest::Monitor;

TEST_F(HookLibTest, ExportsResolveByOrdinalAndByNameToTheSameProcedures) {
    struct Case {
        ULONG ulOrdinal;
        const char *pszName;
    };
    const Case cases[] = {
        {1, "TvxInputHookProc"},        {2, "TvxSendMsgHookProc"},    {3, "TvxRegister"},
        {4, "TvxDeRegister"},           {5, "TvxSetTarget"},          {6, "TvxUnSetTarget"},
        {7, "TvxQueryTargetWindow"},    {8, "TvxQueryTargetQueue"},   {9, "TvxSetTargetIsWindow"},
        {10, "TvxQueryTargetIsWindow"}, {11, "TvxSetTargetMsgRange"}, {12, "TvxDllVersion"},
        {13, "TvxQueryDllRegisterMax"},
    };
    std::set<PFN> distinct;
    for (const Case &c : cases) {
        PFN pfnByOrdinal = 0, pfnByName = 0;
        ASSERT_EQ(DosQueryProcAddr(tvx.hmod, c.ulOrdinal, NULL, &pfnByOrdinal), NO_ERROR)
            << c.pszName;
        ASSERT_EQ(DosQueryProcAddr(tvx.hmod, 0, c.pszName, &pfnByName), NO_ERROR) << c.pszName;
        EXPECT_EQ(pfnByOrdinal, pfnByName) << c.pszName;
        EXPECT_NE(pfnByOrdinal, PFN(0));
        distinct.insert(pfnByOrdinal);
    }
    EXPECT_EQ(distinct.size(), 13u);
    PFN pfn = 0;
    EXPECT_NE(DosQueryProcAddr(tvx.hmod, 14, NULL, &pfn), NO_ERROR);
    EXPECT_NE(DosQueryProcAddr(tvx.hmod, 0, "TvxNoSuchExport", &pfn), NO_ERROR);
}

TEST_F(HookLibTest, VersionIsOneTenAndTheLimitEightMonitors) {
    EXPECT_EQ(tvx.pfnDllVersion(), 110);
    EXPECT_EQ(tvx.pfnQueryDllRegisterMax(), 8);
}

TEST_F(HookLibTest, ModuleCarriesItsDescription) {
    CHAR szPath[512] = "";
    ASSERT_EQ(DosQueryModuleName(tvx.hmod, sizeof(szPath), szPath), NO_ERROR);
    EXPECT_NE(strstr(szPath, "TRAVEXHK.so"), nullptr) << szPath;
    void *pdl = dlopen(szPath, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(pdl, nullptr);
    const char *pszDescription = static_cast<const char *>(dlsym(pdl, "PmModuleDescription"));
    ASSERT_NE(pszDescription, nullptr);
    EXPECT_STREQ(pszDescription, "TRAVEX Hook DLL - Version 1.10");
    dlclose(pdl);
}

TEST_F(HookLibTest, TableStartsWithItsInitialValuesInNamedSharedMemory) {
    const MonitorTable *p = Table();
    EXPECT_EQ(p->ulInitState, TVX_TABLE_READY);
    for (USHORT us : p->ausSlotIndex) EXPECT_EQ(us, NO_SLOT);
    for (const MonitorSlot &s : p->aSlot) {
        EXPECT_EQ(s.fInUse, 0u);
        EXPECT_EQ(s.hwndTarget, TVX_NO_TARGET);
        EXPECT_EQ(s.hmqTarget, TVX_NO_TARGET);
        EXPECT_EQ(s.fTargetIsWindow, 0u);
        EXPECT_EQ(s.hwndMonitor, TVX_NO_TARGET);
        EXPECT_EQ(s.ulNotifyMsg, 0u);
        EXPECT_EQ(s.ulMsgFirst, 0u);
        EXPECT_EQ(s.ulMsgLast, 0xFFFFu);
        EXPECT_EQ(s.hmqMonitor, 0u);
    }
    EXPECT_STREQ(p->szModName, "TRAVEXHK");
    EXPECT_EQ(p->slotNew.fInUse, 1u);
    EXPECT_EQ(p->slotNew.hwndTarget, TVX_NO_TARGET);
    EXPECT_EQ(p->slotNew.hmqTarget, TVX_NO_TARGET);
    EXPECT_EQ(p->slotNew.ulMsgLast, 0xFFFFu);
    EXPECT_EQ(p->cRegistered, 0);
    EXPECT_EQ(p->hmodSelf, 0u);
}

TEST_F(HookLibTest, HookDefinitionsNameThisProcesssInputThenSendMessageProcedure) {
    CHAR szPath[512] = "";
    ASSERT_EQ(DosQueryModuleName(tvx.hmod, sizeof(szPath), szPath), NO_ERROR);
    void *pdl = dlopen(szPath, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(pdl, nullptr);
    const HookDef *pDefs = static_cast<const HookDef *>(dlsym(pdl, "aHookDef"));
    ASSERT_NE(pDefs, nullptr);
    PFN pfnInput = 0, pfnSend = 0;
    ASSERT_EQ(DosQueryProcAddr(tvx.hmod, ORD_TVXINPUTHOOKPROC, NULL, &pfnInput), NO_ERROR);
    ASSERT_EQ(DosQueryProcAddr(tvx.hmod, ORD_TVXSENDMSGHOOKPROC, NULL, &pfnSend), NO_ERROR);
    EXPECT_EQ(pDefs[0].sHookType, HK_INPUT);
    EXPECT_EQ(pDefs[0].pfnHook, pfnInput);
    EXPECT_EQ(pDefs[1].sHookType, HK_SENDMSG);
    EXPECT_EQ(pDefs[1].pfnHook, pfnSend);
    dlclose(pdl);
}

TEST_F(HookLibTest, RegistrationOfOneProcessIsSeenAtTheSameAddressByAnother) {
    Monitor m = StartMonitor("a");
    ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u);
    // The monitor's process created or opened the same table this process reads.
    EXPECT_EQ(Table()->cRegistered, 1);
    EXPECT_EQ(Table()->aSlot[0].hwndMonitor, m.hwnd);
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), TVX_NO_TARGET);
    ASSERT_TRUE(tvx.pfnSetTargetMsgRange(0, 0x10, 0x20));
    EXPECT_TRUE(Send(m.hwnd, MON_SETRANGE, 0x30, 0x40));
    EXPECT_EQ(Table()->aSlot[0].ulMsgFirst, 0x30u);
}

TEST_F(HookLibTest, ManyProcessesReachingAFreshTableAtOnceInitialiseItOnce) {
    // The first calls of eight processes race to create the table; a second initialisation
    // would wipe registrations already made.
    std::vector<Monitor> monitors = StartMonitorsAtOnce(8, "register");
    EXPECT_EQ(Table()->cRegistered, 8);
    for (const Monitor &m : monitors) EXPECT_LT(Send(m.hwnd, MON_QUERYHANDLE), 8u);
}

TEST_F(HookLibTest, LockOfAProcessThatDiedMidChangeIsTakenOverAndTheTableRepaired) {
    HWND ahwnd[4];
    for (int i = 0; i < 4; i++) ahwnd[i] = CreateOwnWindow();
    for (USHORT i = 0; i < 3; i++) ASSERT_EQ(tvx.pfnRegister(ahwnd[i], UM_TRACE), i);
    MonitorTable *p = Table();
    // A process takes the lock, gets half-way through a change and dies holding it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        pthread_mutex_lock(&p->mtxRegister);
        p->cRegistered = 2;
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    // The next change finds the lock abandoned, counts the slots again and goes on.
    EXPECT_EQ(tvx.pfnRegister(ahwnd[3], UM_TRACE), 3);
    EXPECT_EQ(p->cRegistered, 4);
    for (int s = 0; s < 4; s++) EXPECT_EQ(p->aSlot[s].hwndMonitor, ahwnd[s]) << "slot " << s;
    for (USHORT h = 0; h < 4; h++) EXPECT_EQ(p->ausSlotIndex[h], h);
    EXPECT_EQ(p->aSlot[4].fInUse, 0u);
    for (USHORT h = 0; h < 4; h++) EXPECT_TRUE(tvx.pfnDeRegister(h));
    EXPECT_EQ(p->cRegistered, 0);
}

}  // namespace
