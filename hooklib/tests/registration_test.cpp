// Registration and target control of the hook library with real monitor processes on a
// private desktop: handles and slots, the full table, deregistration and renumbering, the
// library's own module reference, invalid and stale handles, ranges, targets, and the
// registrations of monitors that ended or lost their window.
#include "tvx_test_support.h"

#include <signal.h>
#include <string.h>

namespace {

using tvxtest::HookLibTest;
using tvxtest::Monitor;
using tvxtest::Target;

// The registration part of the table (everything a refused call must leave alone).
struct TableImage {
    USHORT ausSlotIndex[TVX_MAX_MONITORS];
    MonitorSlot aSlot[TVX_SLOT_COUNT];
    USHORT cRegistered;
    HMODULE hmodSelf;
};

TableImage Snapshot(const MonitorTable *p) {
    TableImage img;
    memset(&img, 0, sizeof(img));
    memcpy(img.ausSlotIndex, p->ausSlotIndex, sizeof(img.ausSlotIndex));
    memcpy(img.aSlot, p->aSlot, sizeof(img.aSlot));
    img.cRegistered = p->cRegistered;
    img.hmodSelf = p->hmodSelf;
    return img;
}

bool SameImage(const TableImage &a, const TableImage &b) {
    return memcmp(&a, &b, sizeof(a)) == 0;
}

TEST_F(HookLibTest, ThreeMonitorsGetHandlesZeroOneTwoInTheirSlots) {
    Monitor m[3] = {StartMonitor("a"), StartMonitor("b"), StartMonitor("c")};
    for (USHORT i = 0; i < 3; i++) {
        EXPECT_EQ(Send(m[i].hwnd, MON_REGISTER, UM_TRACE), i);
        EXPECT_EQ(Table()->ausSlotIndex[i], i);
        EXPECT_EQ(Table()->aSlot[i].hwndMonitor, m[i].hwnd);
        EXPECT_EQ(Table()->aSlot[i].hmqMonitor, Send(m[i].hwnd, MON_QUERYQUEUE));
        EXPECT_EQ(Table()->aSlot[i].ulNotifyMsg, ULONG(UM_TRACE));
    }
    EXPECT_EQ(Table()->cRegistered, 3);
    EXPECT_NE(Table()->hmodSelf, 0u);
    EXPECT_EQ(Table()->aSlot[3].fInUse, 0u);
}

TEST_F(HookLibTest, NewSlotStartsWithoutTargetAndWithTheFullRange) {
    Monitor m = StartMonitor("a");
    USHORT h = Send(m.hwnd, MON_REGISTER, UM_TRACE);
    ASSERT_EQ(h, 0);
    EXPECT_EQ(tvx.pfnQueryTargetWindow(h), TVX_NO_TARGET);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(h), TVX_NO_TARGET);
    EXPECT_FALSE(tvx.pfnQueryTargetIsWindow(h));
    EXPECT_TRUE(tvx.pfnSetTargetIsWindow(h, 5));  // kept as given
    EXPECT_EQ(tvx.pfnQueryTargetIsWindow(h), 5u);
    const MonitorSlot &s = Table()->aSlot[0];
    EXPECT_EQ(s.fInUse, 1u);
    EXPECT_EQ(s.usHandle, h);
    EXPECT_EQ(s.ulMsgFirst, 0u);
    EXPECT_EQ(s.ulMsgLast, 0xFFFFu);
    TracedMessage zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(memcmp(&s.tmsg, &zero, sizeof(zero)), 0);
}

TEST_F(HookLibTest, NinthRegistrationIsRefusedAndChangesNothing) {
    EXPECT_EQ(tvx.pfnQueryDllRegisterMax(), 8);
    HWND ahwnd[9];
    for (int i = 0; i < 9; i++) ahwnd[i] = CreateOwnWindow();
    for (USHORT i = 0; i < 8; i++) ASSERT_EQ(tvx.pfnRegister(ahwnd[i], UM_TRACE), i);
    TableImage before = Snapshot(Table());
    EXPECT_EQ(tvx.pfnRegister(ahwnd[8], UM_TRACE), NO_SLOT);
    EXPECT_TRUE(SameImage(before, Snapshot(Table())));
    EXPECT_EQ(Table()->aSlot[8].fInUse, 0u);
    for (USHORT i = 0; i < 8; i++) EXPECT_TRUE(tvx.pfnDeRegister(i));
}

TEST_F(HookLibTest, DeregisteringHandleZeroKeepsTheOthersAndReusesHandleZeroInSlotTwo) {
    Target t = StartTarget("t");
    Monitor m[3] = {StartMonitor("a"), StartMonitor("b"), StartMonitor("c")};
    for (USHORT i = 0; i < 3; i++) ASSERT_EQ(Send(m[i].hwnd, MON_REGISTER, UM_TRACE), i);
    ASSERT_TRUE(Send(m[1].hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    ASSERT_TRUE(Send(m[1].hwnd, MON_SETRANGE, 0x2010, 0x2020));
    ASSERT_TRUE(Send(m[2].hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_THREAD], t.hmq[TGT_WIN_THREAD]));
    ASSERT_TRUE(Send(m[2].hwnd, MON_SETISWINDOW, TRUE));
    ASSERT_TRUE(Send(m[2].hwnd, MON_SETRANGE, 0x2030, 0x2040));

    ASSERT_TRUE(Send(m[0].hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->cRegistered, 2);
    EXPECT_EQ(Table()->ausSlotIndex[0], NO_SLOT);
    EXPECT_EQ(Table()->ausSlotIndex[1], 0);
    EXPECT_EQ(Table()->ausSlotIndex[2], 1);
    EXPECT_EQ(tvx.pfnQueryTargetWindow(1), t.hwnd[TGT_WIN_MAIN]);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(1), t.hmq[TGT_WIN_MAIN]);
    EXPECT_FALSE(tvx.pfnQueryTargetIsWindow(1));
    EXPECT_EQ(Table()->aSlot[0].ulMsgFirst, 0x2010u);
    EXPECT_EQ(Table()->aSlot[0].ulMsgLast, 0x2020u);
    EXPECT_EQ(Table()->aSlot[0].hwndMonitor, m[1].hwnd);
    EXPECT_EQ(tvx.pfnQueryTargetWindow(2), t.hwnd[TGT_WIN_THREAD]);
    EXPECT_TRUE(tvx.pfnQueryTargetIsWindow(2));
    EXPECT_EQ(Table()->aSlot[1].ulMsgFirst, 0x2030u);
    EXPECT_EQ(Table()->aSlot[1].hwndMonitor, m[2].hwnd);
    EXPECT_EQ(Table()->aSlot[2].fInUse, 0u);

    // The moved monitors still receive what they watch.
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2015, TGT_WIN_MAIN), 7);
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2035, TGT_WIN_THREAD), 8);
    ASSERT_EQ(Traces(m[1]).size(), 1u);
    EXPECT_EQ(Traces(m[1])[0].msg, 0x2015u);
    ASSERT_EQ(Traces(m[2]).size(), 1u);
    EXPECT_EQ(Traces(m[2])[0].msg, 0x2035u);

    Monitor d = StartMonitor("d");
    EXPECT_EQ(Send(d.hwnd, MON_REGISTER, UM_TRACE), 0u);
    EXPECT_EQ(Table()->ausSlotIndex[0], 2);
    EXPECT_EQ(Table()->aSlot[2].hwndMonitor, d.hwnd);
}

TEST_F(HookLibTest, DeregisteringAMiddleSlotRenumbersOnlyTheSlotsBehindIt) {
    HWND ahwnd[5];
    for (int i = 0; i < 5; i++) ahwnd[i] = CreateOwnWindow();
    for (USHORT i = 0; i < 5; i++) ASSERT_EQ(tvx.pfnRegister(ahwnd[i], UM_TRACE), i);
    ASSERT_TRUE(tvx.pfnDeRegister(2));
    const USHORT expected[8] = {0, 1, NO_SLOT, 2, 3, NO_SLOT, NO_SLOT, NO_SLOT};
    for (int h = 0; h < 8; h++) EXPECT_EQ(Table()->ausSlotIndex[h], expected[h]) << "handle " << h;
    const HWND slots[4] = {ahwnd[0], ahwnd[1], ahwnd[3], ahwnd[4]};
    for (int s = 0; s < 4; s++) EXPECT_EQ(Table()->aSlot[s].hwndMonitor, slots[s]);
    EXPECT_EQ(Table()->aSlot[4].fInUse, 0u);
    EXPECT_EQ(Table()->aSlot[4].hwndMonitor, TVX_NO_TARGET);
    EXPECT_EQ(tvx.pfnRegister(ahwnd[2], UM_TRACE), 2);
    EXPECT_EQ(Table()->ausSlotIndex[2], 4);
    for (USHORT h = 0; h < 5; h++) EXPECT_TRUE(tvx.pfnDeRegister(h));
    EXPECT_EQ(Table()->cRegistered, 0);
}

TEST_F(HookLibTest, LastDeregistrationFreesTheModuleAndTheNextRegistrationLoadsItAgain) {
    HWND hwnd = CreateOwnWindow();
    ASSERT_EQ(Table()->hmodSelf, 0u);
    ASSERT_EQ(tvx.pfnRegister(hwnd, UM_TRACE), 0);
    const HMODULE hmod = Table()->hmodSelf;
    EXPECT_EQ(hmod, tvx.hmod);  // one handle for the module, session-wide
    ASSERT_TRUE(tvx.pfnDeRegister(0));
    EXPECT_EQ(Table()->hmodSelf, 0u);
    // Only this test's own reference is left: giving it back unloads the library.
    MonitorTable *pTable = Table();
    ASSERT_EQ(DosFreeModule(tvx.hmod), NO_ERROR);
    EXPECT_FALSE(tvxtest::LibraryMapped());
    EXPECT_NE(DosFreeModule(tvx.hmod), NO_ERROR);

    ASSERT_TRUE(TvxImport(&tvx));
    ASSERT_EQ(tvx.pfnRegister(hwnd, UM_TRACE), 0);
    EXPECT_EQ(pTable->hmodSelf, tvx.hmod);
    EXPECT_EQ(pTable->cRegistered, 1);
    EXPECT_TRUE(tvx.pfnDeRegister(0));
}

TEST_F(HookLibTest, FirstRegistrationFailsWhenTheLibraryCannotLoadItself) {
    Monitor m = StartMonitor("lost", "nolibpath");
    EXPECT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), ULONG(NO_SLOT));
    EXPECT_EQ(Table()->cRegistered, 0);
    EXPECT_EQ(Table()->hmodSelf, 0u);
    EXPECT_EQ(Table()->aSlot[0].fInUse, 0u);
    for (USHORT us : Table()->ausSlotIndex) EXPECT_EQ(us, NO_SLOT);
}

TEST_F(HookLibTest, LaterRegistrationUsesTheModuleHandleAlreadyLoaded) {
    Monitor a = StartMonitor("a");
    ASSERT_EQ(Send(a.hwnd, MON_REGISTER, UM_TRACE), 0u);
    const HMODULE hmod = Table()->hmodSelf;
    // This process could not load the library by name, but the handle is already there.
    Monitor b = StartMonitor("b", "nolibpath");
    EXPECT_EQ(Send(b.hwnd, MON_REGISTER, UM_TRACE), 1u);
    EXPECT_EQ(Table()->hmodSelf, hmod);
    Target t = StartTarget("t");
    EXPECT_TRUE(Send(b.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    EXPECT_TRUE(Send(b.hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1);
    EXPECT_EQ(Traces(b).size(), 1u);
    EXPECT_TRUE(Send(b.hwnd, MON_DEREGISTER));
    EXPECT_TRUE(Send(a.hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->hmodSelf, 0u);
}

TEST_F(HookLibTest, ModuleStaysWhileAnyMonitorOfAnyProcessIsRegistered) {
    Monitor a = StartMonitor("a"), b = StartMonitor("b");
    ASSERT_EQ(Send(a.hwnd, MON_REGISTER, UM_TRACE), 0u);
    ASSERT_EQ(Send(b.hwnd, MON_REGISTER, UM_TRACE), 1u);
    const HMODULE hmod = Table()->hmodSelf;
    ASSERT_NE(hmod, 0u);
    ASSERT_TRUE(Send(a.hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->hmodSelf, hmod);
    // The other monitor still installs hooks with it.
    Target t = StartTarget("t");
    EXPECT_TRUE(Send(b.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    EXPECT_TRUE(Send(b.hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1);
    EXPECT_EQ(Traces(b).size(), 1u);
    ASSERT_TRUE(Send(b.hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->hmodSelf, 0u);
    EXPECT_EQ(Table()->cRegistered, 0);
}

// One export called with a handle it must refuse, and its failure value.
struct InvalidCall {
    const char *pszName;
    ULONG (*pfnCall)(const TvxImports &, USHORT);
    ULONG ulFailure;
};

const InvalidCall kInvalidCalls[] = {
    {"TvxDeRegister", [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnDeRegister(h); },
     FALSE},
    {"TvxSetTarget", [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnSetTarget(h, 0, 0); },
     FALSE},
    {"TvxUnSetTarget", [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnUnSetTarget(h); },
     FALSE},
    {"TvxQueryTargetWindow",
     [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnQueryTargetWindow(h); }, 0xFFFFFFFF},
    {"TvxQueryTargetQueue",
     [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnQueryTargetQueue(h); }, 0xFFFFFFFF},
    {"TvxSetTargetIsWindow",
     [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnSetTargetIsWindow(h, TRUE); }, FALSE},
    {"TvxQueryTargetIsWindow",
     [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnQueryTargetIsWindow(h); }, FALSE},
    {"TvxSetTargetMsgRange",
     [](const TvxImports &t, USHORT h) -> ULONG { return t.pfnSetTargetMsgRange(h, 1, 2); }, FALSE},
};

TEST_F(HookLibTest, InvalidHandlesAreRefusedByEveryExportAndChangeNothing) {
    HWND hwnd = CreateOwnWindow();
    ASSERT_EQ(tvx.pfnRegister(hwnd, UM_TRACE), 0);
    ASSERT_TRUE(tvx.pfnSetTargetIsWindow(0, TRUE));  // so FALSE from the query means refusal
    const USHORT ausInvalid[] = {1, 7, 8, 100, 0xFFFF};
    for (USHORT h : ausInvalid) {
        for (const InvalidCall &c : kInvalidCalls) {
            TableImage before = Snapshot(Table());
            EXPECT_EQ(c.pfnCall(tvx, h), c.ulFailure) << c.pszName << " with handle " << h;
            EXPECT_TRUE(SameImage(before, Snapshot(Table()))) << c.pszName << " " << h;
        }
    }
    // A handle given back is refused like one never handed out.
    ASSERT_TRUE(tvx.pfnDeRegister(0));
    for (const InvalidCall &c : kInvalidCalls) {
        TableImage before = Snapshot(Table());
        EXPECT_EQ(c.pfnCall(tvx, 0), c.ulFailure) << c.pszName << " after deregistration";
        EXPECT_TRUE(SameImage(before, Snapshot(Table()))) << c.pszName;
    }
}

TEST_F(HookLibTest, MessageRangeRefusesFirstAboveLastAndAcceptsASingleMessage) {
    HWND hwnd = CreateOwnWindow();
    ASSERT_EQ(tvx.pfnRegister(hwnd, UM_TRACE), 0);
    struct Case {
        ULONG ulFirst, ulLast;
        BOOL fAccepted;
        ULONG ulFirstAfter, ulLastAfter;
    };
    const Case cases[] = {
        {0x10, 0x20, TRUE, 0x10, 0x20},
        {5, 4, FALSE, 0x10, 0x20},
        {7, 7, TRUE, 7, 7},
        {0xFFFFFFFF, 0, FALSE, 7, 7},
        {0, 0xFFFFFFFF, TRUE, 0, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tvx.pfnSetTargetMsgRange(0, c.ulFirst, c.ulLast), c.fAccepted)
            << c.ulFirst << ".." << c.ulLast;
        EXPECT_EQ(Table()->aSlot[0].ulMsgFirst, c.ulFirstAfter);
        EXPECT_EQ(Table()->aSlot[0].ulMsgLast, c.ulLastAfter);
    }
    EXPECT_TRUE(tvx.pfnDeRegister(0));
}

TEST_F(HookLibTest, UnSetTargetWithoutTargetSucceedsAndKeepsFlagAndRange) {
    Monitor m = StartMonitor("a");
    ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u);
    ASSERT_TRUE(Send(m.hwnd, MON_SETISWINDOW, TRUE));
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, 0x2000, 0x2100));
    EXPECT_TRUE(Send(m.hwnd, MON_UNSETTARGET));
    EXPECT_TRUE(Send(m.hwnd, MON_UNSETTARGET));
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), TVX_NO_TARGET);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), TVX_NO_TARGET);
    EXPECT_TRUE(tvx.pfnQueryTargetIsWindow(0));
    EXPECT_EQ(Table()->aSlot[0].ulMsgFirst, 0x2000u);
    EXPECT_EQ(Table()->aSlot[0].ulMsgLast, 0x2100u);
}

TEST_F(HookLibTest, UnSetTargetReleasesTheHooksAndClearsTheTargetButKeepsTheFlag) {
    Target t = StartTarget("t");
    Monitor m = StartMonitor("a");
    ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u);
    ASSERT_TRUE(Send(m.hwnd, MON_SETISWINDOW, TRUE));
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    ASSERT_TRUE(Send(m.hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1);
    ASSERT_EQ(Traces(m).size(), 1u);
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), t.hwnd[TGT_WIN_MAIN]);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), t.hmq[TGT_WIN_MAIN]);
    EXPECT_TRUE(Send(m.hwnd, MON_UNSETTARGET));
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), TVX_NO_TARGET);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), TVX_NO_TARGET);
    EXPECT_TRUE(tvx.pfnQueryTargetIsWindow(0));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2002, TGT_WIN_MAIN), 2);
    EXPECT_EQ(Traces(m).size(), 1u);
}

TEST_F(HookLibTest, TargetWhoseHooksCannotBeInstalledIsKeptAndClearedByUnSetTarget) {
    Monitor m = StartMonitor("a");
    ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u);
    const HMQ hmqBogus = 0x7777;  // no such queue: both installations fail
    EXPECT_FALSE(Send(m.hwnd, MON_SETTARGET, 0x1234, hmqBogus));
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), 0x1234u);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), hmqBogus);
    // Nothing to release: FALSE, yet the target is gone all the same.
    EXPECT_FALSE(Send(m.hwnd, MON_UNSETTARGET));
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), TVX_NO_TARGET);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), TVX_NO_TARGET);
    // Deregistration succeeds even when releasing the target's hooks fails.
    EXPECT_FALSE(Send(m.hwnd, MON_SETTARGET, 0x1234, hmqBogus));
    EXPECT_TRUE(Send(m.hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->cRegistered, 0);
}

TEST_F(HookLibTest, AllQueuesTargetInstallsSystemWideHooksAndIsReleasedLikeAnyOther) {
    Target t1 = StartTarget("t1"), t2 = StartTarget("t2");
    Monitor m = StartMonitor("a");
    ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u);
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    ASSERT_TRUE(Send(m.hwnd, MON_SETTARGET, 0, 0));
    EXPECT_EQ(tvx.pfnQueryTargetWindow(0), 0u);
    EXPECT_EQ(tvx.pfnQueryTargetQueue(0), 0u);
    Send(t1.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_CHILD), 1);
    Send(t2.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2002, TGT_WIN_THREAD), 2);
    EXPECT_EQ(Traces(m).size(), 2u);
    EXPECT_TRUE(Send(m.hwnd, MON_UNSETTARGET));
    Send(t1.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2003, TGT_WIN_MAIN), 3);
    Send(t2.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2004, TGT_WIN_MAIN), 4);
    EXPECT_EQ(Traces(m).size(), 2u);
}

TEST_F(HookLibTest, TwoMonitorsOnOneTargetEachReleaseOnlyTheirOwnHooks) {
    Target t = StartTarget("t");
    Monitor a = StartMonitor("a"), b = StartMonitor("b");
    for (const Monitor *pm : {&a, &b}) {
        ASSERT_NE(Send(pm->hwnd, MON_REGISTER, UM_TRACE), NO_SLOT);
        ASSERT_TRUE(Send(pm->hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
        ASSERT_TRUE(Send(pm->hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    }
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1);
    EXPECT_EQ(Traces(a).size(), 1u);
    EXPECT_EQ(Traces(b).size(), 1u);
    EXPECT_TRUE(Send(a.hwnd, MON_UNSETTARGET));
    // b's hooks are untouched, and the one hook call serves b alone now.
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2002, TGT_WIN_MAIN), 2);
    EXPECT_EQ(Traces(a).size(), 1u);
    ASSERT_EQ(Traces(b).size(), 2u);
    EXPECT_EQ(Traces(b)[1].msg, 0x2002u);
    EXPECT_TRUE(Send(b.hwnd, MON_UNSETTARGET));
    Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2003, TGT_WIN_MAIN), 3);
    EXPECT_EQ(Traces(b).size(), 2u);
}

TEST_F(HookLibTest, KilledMonitorsSlotIsReclaimedByTheNextRegistration) {
    Target t = StartTarget("t");
    Monitor am[8];
    for (int i = 0; i < 8; i++) {
        char szName[8];
        snprintf(szName, sizeof(szName), "m%d", i);
        am[i] = StartMonitor(szName);
        ASSERT_EQ(Send(am[i].hwnd, MON_REGISTER, UM_TRACE), ULONG(i));
    }
    ASSERT_TRUE(Send(am[3].hwnd, MON_SETTARGET, t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN]));
    Kill(am[3], SIGKILL);  // its exit list cannot run: the slot stays behind
    EXPECT_EQ(Table()->cRegistered, 8);

    Monitor fresh = StartMonitor("fresh");
    EXPECT_EQ(Send(fresh.hwnd, MON_REGISTER, UM_TRACE), 3u);
    EXPECT_EQ(Table()->cRegistered, 8);
    for (int s = 0; s < 8; s++) EXPECT_NE(Table()->aSlot[s].hwndMonitor, am[3].hwnd);
    EXPECT_EQ(Table()->aSlot[7].hwndMonitor, fresh.hwnd);
    // The others kept their handles and the target process goes on unhindered.
    for (int i = 0; i < 8; i++) {
        if (i == 3) continue;
        EXPECT_EQ(Send(am[i].hwnd, MON_QUERYHANDLE), ULONG(i));
        EXPECT_NE(Table()->ausSlotIndex[i], NO_SLOT);
    }
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(0x2001, TGT_WIN_MAIN), 1), 1u);
}

TEST_F(HookLibTest, RegistrationOutlivesItsMonitorWindowWhileItsProcessRuns) {
    Monitor p = StartMonitor("p");
    ASSERT_EQ(Send(p.hwnd, MON_REGISTER, UM_TRACE), 0u);
    ASSERT_EQ(Send(p.hwnd, MON_REGISTEROTHER, UM_TRACE), 1u);
    const HWND hwndGone = Table()->aSlot[1].hwndMonitor;
    ASSERT_TRUE(Send(p.hwnd, MON_DESTROYOTHER));
    ASSERT_FALSE(WinIsWindow(hab, hwndGone));

    // p still holds handle 1: a registration made meanwhile leaves it alone.
    Monitor q = StartMonitor("q");
    EXPECT_EQ(Send(q.hwnd, MON_REGISTER, UM_TRACE), 2u);
    EXPECT_EQ(Table()->cRegistered, 3);
    EXPECT_EQ(Table()->aSlot[1].hwndMonitor, hwndGone);
    // p gives it back, and q's registration is untouched.
    Send(p.hwnd, MON_USEHANDLE, 1);
    EXPECT_TRUE(Send(p.hwnd, MON_DEREGISTER));
    EXPECT_EQ(Table()->cRegistered, 2);
    EXPECT_TRUE(Send(q.hwnd, MON_SETRANGE, 0x2010, 0x2020));
    EXPECT_EQ(Table()->aSlot[Table()->ausSlotIndex[2]].hwndMonitor, q.hwnd);
    EXPECT_EQ(Table()->aSlot[Table()->ausSlotIndex[2]].ulMsgFirst, 0x2010u);

    // Once p has ended, its remaining registration is reclaimed by the next one.
    Kill(p, SIGKILL);
    Monitor r = StartMonitor("r");
    EXPECT_EQ(Send(r.hwnd, MON_REGISTER, UM_TRACE), 0u);
    EXPECT_EQ(Table()->cRegistered, 2);
    EXPECT_EQ(Send(q.hwnd, MON_QUERYHANDLE), 2u);
}

TEST_F(HookLibTest, HandleTakenFromARunningProcessIsRefusedAndNotGivenToAnother) {
    Monitor p = StartMonitor("p");
    ASSERT_EQ(Send(p.hwnd, MON_REGISTER, UM_TRACE), 0u);
    // Another process (this one) deregisters p's registration; p still holds handle 0.
    ASSERT_TRUE(tvx.pfnDeRegister(0));
    Monitor q = StartMonitor("q");
    EXPECT_EQ(Send(q.hwnd, MON_REGISTER, UM_TRACE), 1u) << "p's stale handle would reach q";
    ASSERT_TRUE(Send(q.hwnd, MON_SETRANGE, 0x2010, 0x2020));
    TableImage before = Snapshot(Table());
    EXPECT_FALSE(Send(p.hwnd, MON_SETRANGE, 0x2030, 0x2040));
    EXPECT_FALSE(Send(p.hwnd, MON_DEREGISTER));
    EXPECT_TRUE(SameImage(before, Snapshot(Table())));
    // The value comes back into use once p has ended.
    Kill(p, SIGKILL);
    Monitor r = StartMonitor("r");
    EXPECT_EQ(Send(r.hwnd, MON_REGISTER, UM_TRACE), 0u);
    EXPECT_EQ(Send(q.hwnd, MON_QUERYHANDLE), 1u);
    EXPECT_EQ(Table()->aSlot[Table()->ausSlotIndex[1]].ulMsgFirst, 0x2010u);
}

TEST_F(HookLibTest, MonitorThatEndsDeregistersThroughItsExitList) {
    struct Case {
        const char *pszHow;
        int iSignal;
    };
    const Case cases[] = {{"WM_QUIT", 0}, {"SIGTERM", SIGTERM}};
    for (const Case &c : cases) {
        Monitor m = StartMonitor("a");
        ASSERT_EQ(Send(m.hwnd, MON_REGISTER, UM_TRACE), 0u) << c.pszHow;
        ASSERT_EQ(Table()->cRegistered, 1);
        if (c.iSignal == 0) {
            WinPostMsg(m.hwnd, WM_QUIT, 0, 0);
        } else {
            kill(m.pid, c.iSignal);
        }
        WaitForExit(m);
        EXPECT_EQ(Table()->cRegistered, 0) << c.pszHow;
        EXPECT_EQ(Table()->ausSlotIndex[0], NO_SLOT) << c.pszHow;
        EXPECT_EQ(Table()->hmodSelf, 0u) << c.pszHow;
    }
}

// The monitors register while their windows are being created, as the program does.
TEST_F(HookLibTest, MonitorsRegisteringAtOnceFromManyProcessesGetDistinctHandles) {
    std::vector<Monitor> monitors = StartMonitorsAtOnce(8, "register");
    bool afSeen[8] = {};
    for (const Monitor &m : monitors) {
        ULONG h = Send(m.hwnd, MON_QUERYHANDLE);
        ASSERT_LT(h, 8u);
        EXPECT_FALSE(afSeen[h]) << "handle " << h << " twice";
        afSeen[h] = true;
        EXPECT_EQ(Table()->aSlot[Table()->ausSlotIndex[h]].hwndMonitor, m.hwnd);
        EXPECT_EQ(Table()->aSlot[Table()->ausSlotIndex[h]].hmqMonitor,
                  Send(m.hwnd, MON_QUERYQUEUE));
    }
    EXPECT_EQ(Table()->cRegistered, 8);
    EXPECT_EQ(Table()->aSlot[8].fInUse, 0u);
}

}  // namespace
