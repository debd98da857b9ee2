// The library as a module and its shared table: exports by ordinal and by name, version,
// description, the table's initial values in named shared memory, the table reached by
// many processes at once, and its repair after a process was killed changing it.
#include "tvx_test_support.h"

#include <dlfcn.h>
#include <signal.h>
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
        EXPECT_EQ(s.usHandle, NO_SLOT);
    }
    // No handle taken away from anyone, no record held, nothing posted yet.
    for (ULONG pid : p->aulHandlePid) EXPECT_EQ(pid, 0u);
    for (ULONG ul : p->aulSlotForward) EXPECT_EQ(ul, 0u);
    for (const TraceCopy &c : p->aCopy) EXPECT_EQ(c.ulHolder, 0u);
    for (const PostedFields &f : p->aPosted) {
        EXPECT_EQ(f.ulWriter, 0u);
        EXPECT_EQ(f.time, 0u);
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

// A change of the registrations that a process had under way when it was killed holding
// the lock: what it had done, and what the repair must make of it. Before it, handles 0 to
// cBefore - 1 name the test's windows 0 to cBefore - 1 in the slots of the same numbers.
struct AbandonedChange {
    const char *pszName;
    int cBefore;
    void (*pfnDone)(MonitorTable *);
    int aiWindowAfter[TVX_MAX_MONITORS];  // per handle: its window after the repair, -1: refused
};

const AbandonedChange kAbandonedChanges[] = {
    {"DeregistrationStoppedBeforeItsHandleWasCleared",
     3,
     [](MonitorTable *p) {
         // Handle 0 was being deregistered: the count lowered, the slots moved up and their
         // handles renumbered, but handle 0 still names slot 0, now handle 1's.
         p->cRegistered = 2;
         for (int i = 0; i + 1 < TVX_SLOT_COUNT; i++) p->aSlot[i] = p->aSlot[i + 1];
         p->ausSlotIndex[1] = 0;
         p->ausSlotIndex[2] = 1;
     },
     {-1, 1, 2, -1, -1, -1, -1, -1}},
    {"DeregistrationStoppedWhileMovingTheSlots",
     3,
     [](MonitorTable *p) {
         // Only the first move was made: slots 0 and 1 both hold handle 1's registration.
         p->cRegistered = 2;
         p->aSlot[0] = p->aSlot[1];
     },
     {-1, 1, 2, -1, -1, -1, -1, -1}},
    {"LastDeregistrationStoppedAfterTheModuleHandleWasCleared",
     1,
     [](MonitorTable *p) {
         p->hmodSelf = 0;
         p->cRegistered = 0;
     },
     {0, -1, -1, -1, -1, -1, -1, -1}},
    {"RegistrationStoppedBeforeAHandleNamedItsSlot",
     3,
     [](MonitorTable *p) {
         p->aSlot[3] = p->aSlot[2];
         p->aSlot[3].hwndMonitor = 0x1234;
     },
     {0, 1, 2, -1, -1, -1, -1, -1}},
};

void PrintTo(const AbandonedChange &change, std::ostream *pos) {
    *pos << change.pszName;
}

class AbandonedLockTest : public HookLibTest,
                          public ::testing::WithParamInterface<AbandonedChange> {};

// A process takes the lock, makes the change's first steps and is killed holding the lock.
void KillWhileHoldingTheLock(MonitorTable *p, void (*pfnDone)(MonitorTable *)) {
    int afd[2];
    ASSERT_EQ(pipe(afd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(afd[0]);
        pthread_mutex_lock(&p->mtxRegister);
        pfnDone(p);
        char c = 1;
        if (write(afd[1], &c, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(afd[1]);
    char c = 0;
    EXPECT_EQ(read(afd[0], &c, 1), 1) << "the process did not take the lock";
    close(afd[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST_P(AbandonedLockTest, NextCallerRepairsTheTableAndEachHandleReachesItsOwnMonitor) {
    const AbandonedChange &change = GetParam();
    HWND ahwnd[TVX_MAX_MONITORS];
    for (int i = 0; i < change.cBefore; i++) {
        ahwnd[i] = CreateOwnWindow();
        ASSERT_EQ(tvx.pfnRegister(ahwnd[i], UM_TRACE), i);
    }
    MonitorTable *p = Table();
    KillWhileHoldingTheLock(p, change.pfnDone);

    // The first call after it finds the lock abandoned and repairs the table.
    int cAfter = 0;
    for (USHORT h = 0; h < TVX_MAX_MONITORS; h++) {
        const int iWindow = change.aiWindowAfter[h];
        if (iWindow < 0) {
            EXPECT_EQ(tvx.pfnQueryTargetWindow(h), TVX_NO_TARGET) << "handle " << h;
            EXPECT_FALSE(tvx.pfnSetTargetIsWindow(h, TRUE)) << "handle " << h;
            continue;
        }
        cAfter++;
        ASSERT_LT(p->ausSlotIndex[h], TVX_MAX_MONITORS) << "handle " << h;
        EXPECT_EQ(p->aSlot[p->ausSlotIndex[h]].hwndMonitor, ahwnd[iWindow]) << "handle " << h;
        EXPECT_TRUE(tvx.pfnSetTargetMsgRange(h, 0x2000 + h, 0x2000 + h)) << "handle " << h;
    }
    EXPECT_EQ(p->cRegistered, cAfter);
    for (int s = cAfter; s < TVX_SLOT_COUNT; s++) EXPECT_EQ(p->aSlot[s].fInUse, 0u) << "slot " << s;
    EXPECT_EQ(p->hmodSelf, tvx.hmod);

    // A monitor that registers now gets a handle nobody else holds and traces as ever.
    Monitor m = StartMonitor("after");
    const ULONG h = Send(m.hwnd, MON_REGISTER, UM_TRACE);
    ASSERT_LT(h, ULONG(TVX_MAX_MONITORS));
    EXPECT_LT(change.aiWindowAfter[h], 0) << "handle " << h << " is another's";
    tvxtest::Target t = StartTarget("t");
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    ASSERT_TRUE(Send(m.hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1);
    EXPECT_EQ(Traces(m).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(KilledMidChange, AbandonedLockTest, ::testing::ValuesIn(kAbandonedChanges),
                         [](const ::testing::TestParamInfo<AbandonedChange> &row) {
                             return std::string(row.param.pszName);
                         });

}  // namespace
