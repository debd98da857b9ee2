// The hook procedures at work across processes on a private desktop: which messages reach
// which monitor in window, queue and all-queues mode, the records they receive, forwards
// from several threads at once (also when every record is held), and records being read
// while slots move.
#include "tvx_test_support.h"

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <string.h>

namespace {

using tvxtest::Hex;
using tvxtest::HookLibTest;
using tvxtest::Monitor;
using tvxtest::Target;
using tvxtest::Trace;

// A monitor registered and pointed at `hwnd`/`hmq`, matching by window or by queue.
Monitor Watch(HookLibTest &t, const char *pszName, HWND hwnd, HMQ hmq, BOOL fIsWindow,
              const char *pszExtra = NULL) {
    Monitor m = t.StartMonitor(pszName, pszExtra);
    EXPECT_NE(t.Send(m.hwnd, MON_REGISTER, UM_TRACE), NO_SLOT);
    EXPECT_TRUE(t.Send(m.hwnd, MON_SETISWINDOW, fIsWindow));
    EXPECT_TRUE(t.Send(m.hwnd, MON_SETRANGE, TEST_MSG_FIRST, TEST_MSG_LAST));
    EXPECT_TRUE(t.Send(m.hwnd, MON_SETTARGET, hwnd, hmq));
    return m;
}

// Sends message `msg` with `ulParam` from the target's thread to its window `ulWindow`.
VOID TargetSends(HookLibTest &t, const Target &tgt, ULONG ulWindow, ULONG msg, ULONG ulParam) {
    EXPECT_EQ(t.Send(tgt.hwnd[TGT_WIN_MAIN], TGT_SEND, MAKEULONG(msg, ulWindow), ulParam), 1u);
}

VOID TargetPosts(HookLibTest &t, const Target &tgt, ULONG ulWindow, ULONG msg, ULONG ulParam) {
    EXPECT_EQ(t.Send(tgt.hwnd[TGT_WIN_MAIN], TGT_POST, MAKEULONG(msg, ulWindow), ulParam), 1u);
}

// The messages of a monitor's traces, in order.
std::vector<ULONG> Messages(const std::vector<Trace> &traces) {
    std::vector<ULONG> v;
    for (const Trace &tr : traces) v.push_back(tr.msg);
    return v;
}

TEST_F(HookLibTest, SentMessageRecordCarriesTheSentFieldsAndNotificationZero) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetSends(*this, t, TGT_WIN_MAIN, 0x2001, 0x1234);
    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(traces.size(), 1u);
    const Trace &tr = traces[0];
    EXPECT_EQ(tr.ulPosted, 0u);
    EXPECT_EQ(tr.hwnd, t.hwnd[TGT_WIN_MAIN]);
    EXPECT_EQ(tr.msg, 0x2001u);
    EXPECT_EQ(tr.mp1, 0x1234u);
    EXPECT_EQ(tr.mp2, TestCheckValue(t.hwnd[TGT_WIN_MAIN], 0x2001, 0x1234));
    // Nothing was posted before: the posted-only fields are still zero.
    EXPECT_EQ(tr.time, 0u);
    EXPECT_EQ(tr.x, 0);
    EXPECT_EQ(tr.y, 0);
    EXPECT_EQ(tr.reserved, 0u);
    // The record lies in the monitor's slot, at one address in every process.
    EXPECT_EQ(tr.rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg));
}

TEST_F(HookLibTest, PostedMessageRecordIsTheWholeQueueMessageAndNotificationOne) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2002, 0x55);
    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].ulPosted, 1u);
    EXPECT_EQ(traces[0].hwnd, t.hwnd[TGT_WIN_MAIN]);
    EXPECT_EQ(traces[0].msg, 0x2002u);
    EXPECT_EQ(traces[0].mp1, 0x55u);
    EXPECT_EQ(traces[0].mp2, TestCheckValue(t.hwnd[TGT_WIN_MAIN], 0x2002, 0x55));
    EXPECT_NE(traces[0].time, 0u);
    EXPECT_EQ(Table()->aSlot[0].tmsg.time, traces[0].time);
}

TEST_F(HookLibTest, SentMessageAfterAPostedOneCarriesThePostedTimePointAndReserved) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2003, 1);
    TargetSends(*this, t, TGT_WIN_MAIN, 0x2004, 2);
    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(traces.size(), 2u);
    const Trace &posted = traces[0], &sent = traces[1];
    ASSERT_EQ(posted.ulPosted, 1u);
    ASSERT_EQ(sent.ulPosted, 0u);
    ASSERT_NE(posted.time, 0u);  // the platform stamps posted messages
    EXPECT_EQ(sent.msg, 0x2004u);
    EXPECT_EQ(sent.mp1, 2u);
    EXPECT_EQ(sent.time, posted.time);
    EXPECT_EQ(sent.x, posted.x);
    EXPECT_EQ(sent.y, posted.y);
    EXPECT_EQ(sent.reserved, posted.reserved);
}

TEST_F(HookLibTest, WindowModeForwardsOnlyTheTargetWindowNotItsChildren) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetSends(*this, t, TGT_WIN_CHILD, 0x2010, 1);
    TargetSends(*this, t, TGT_WIN_OTHER, 0x2011, 2);
    TargetSends(*this, t, TGT_WIN_MAIN, 0x2012, 3);
    TargetPosts(*this, t, TGT_WIN_CHILD, 0x2013, 4);
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2014, 5);
    EXPECT_EQ(Messages(Traces(m)), (std::vector<ULONG>{0x2012, 0x2014}));
}

TEST_F(HookLibTest, QueueModeForwardsEveryWindowOfTheTargetThreadOnly) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], FALSE);
    TargetSends(*this, t, TGT_WIN_MAIN, 0x2020, 1);
    TargetSends(*this, t, TGT_WIN_CHILD, 0x2021, 2);
    TargetSends(*this, t, TGT_WIN_OTHER, 0x2022, 3);
    TargetSends(*this, t, TGT_WIN_THREAD, 0x2023, 4);  // another queue of the same process
    TargetPosts(*this, t, TGT_WIN_CHILD, 0x2024, 5);
    TargetPosts(*this, t, TGT_WIN_THREAD, 0x2025, 6);
    // A message from another process to a window of the queue is seen too.
    RunSender({"to", Hex(t.hwnd[TGT_WIN_OTHER]), "0x2026", "7"});
    std::vector<Trace> traces = Traces(m);
    EXPECT_EQ(Messages(traces), (std::vector<ULONG>{0x2020, 0x2021, 0x2022, 0x2024, 0x2026}));
    ASSERT_EQ(traces.size(), 5u);
    EXPECT_EQ(traces[1].hwnd, t.hwnd[TGT_WIN_CHILD]);
    EXPECT_EQ(traces[3].ulPosted, 1u);
    EXPECT_EQ(traces[4].hwnd, t.hwnd[TGT_WIN_OTHER]);
    EXPECT_EQ(traces[4].ulPosted, 0u);
}

TEST_F(HookLibTest, PostedMessageWithoutWindowNeverMatchesAQueueTarget) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], FALSE);
    EXPECT_TRUE(Send(t.hwnd[TGT_WIN_MAIN], TGT_POSTQUEUE, 0x2030, 1));
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2031, 2);
    EXPECT_EQ(Messages(Traces(m)), (std::vector<ULONG>{0x2031}));
}

TEST_F(HookLibTest, AllQueuesModeExcludesOnlyTheMonitorsOwnQueue) {
    Target t = StartTarget("t");
    Monitor other = StartMonitor("other");
    Monitor m = Watch(*this, "a", 0, 0, FALSE);
    TargetSends(*this, t, TGT_WIN_CHILD, 0x2040, 1);
    TargetSends(*this, t, TGT_WIN_THREAD, 0x2041, 2);
    Send(m.hwnd, 0x2042, 3);      // the monitor's own window: never its own trace
    Send(other.hwnd, 0x2043, 4);  // another monitor's window is not excluded
    EXPECT_TRUE(Send(t.hwnd[TGT_WIN_MAIN], TGT_POSTQUEUE, 0x2044, 5));  // no window at all
    std::vector<Trace> traces = Traces(m);
    EXPECT_EQ(Messages(traces), (std::vector<ULONG>{0x2040, 0x2041, 0x2043, 0x2044}));
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_EQ(traces[2].hwnd, other.hwnd);
    EXPECT_EQ(traces[3].hwnd, 0u);
    EXPECT_EQ(traces[3].ulPosted, 1u);
    EXPECT_EQ(traces[3].mp2, TestCheckValue(0, 0x2044, 5));
}

TEST_F(HookLibTest, MessagesOutsideTheRangeAreNotForwardedEvenWhenTheWindowMatches) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, 0x2107, 0x2107));
    ASSERT_FALSE(Send(m.hwnd, MON_SETRANGE, 0x2105, 0x2104));  // refused, range kept
    for (ULONG msg = 0x2105; msg <= 0x2109; msg++) {
        TargetSends(*this, t, TGT_WIN_MAIN, msg, msg);
        TargetPosts(*this, t, TGT_WIN_MAIN, msg, msg);
    }
    EXPECT_EQ(Messages(Traces(m)), (std::vector<ULONG>{0x2107, 0x2107}));
}

TEST_F(HookLibTest, TwoMonitorsOnOneTargetEachGetTheirOwnRecordFromOneHookCall) {
    Target t = StartTarget("t");
    Monitor a = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], FALSE);
    Monitor b = Watch(*this, "b", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2050, 9);
    std::vector<Trace> ta = Traces(a), tb = Traces(b);
    ASSERT_EQ(ta.size(), 1u);
    ASSERT_EQ(tb.size(), 1u);
    EXPECT_EQ(ta[0].rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg));
    EXPECT_EQ(tb[0].rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[1].tmsg));
    for (const Trace *p : {&ta[0], &tb[0]}) {
        EXPECT_EQ(p->msg, 0x2050u);
        EXPECT_EQ(p->mp1, 9u);
        EXPECT_EQ(p->ulPosted, 1u);
    }
    EXPECT_EQ(ta[0].time, tb[0].time);
    // The target's window received the message once, unchanged.
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_RECEIVED, MAKEULONG(0x2050, TGT_WIN_MAIN)), 1u);
}

TEST_F(HookLibTest, InputHookLetsEveryMessageThroughMatchedOrNot) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, 0x2060, 0x2060));
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2060, 1);   // forwarded
    TargetPosts(*this, t, TGT_WIN_MAIN, 0x2061, 2);   // out of range
    TargetPosts(*this, t, TGT_WIN_CHILD, 0x2060, 3);  // other window
    EXPECT_EQ(Traces(m).size(), 1u);
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_RECEIVED, MAKEULONG(0x2060, TGT_WIN_MAIN)), 1u);
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_RECEIVED, MAKEULONG(0x2061, TGT_WIN_MAIN)), 1u);
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_RECEIVED, MAKEULONG(0x2060, TGT_WIN_CHILD)), 1u);

    // Called directly, with and without registrations that match.
    QMSG q;
    memset(&q, 0, sizeof(q));
    q.hwnd = CreateOwnWindow();
    q.msg = WM_USER;
    EXPECT_FALSE(tvx.pfnInputHook(hab, &q, PM_REMOVE));
    EXPECT_FALSE(tvx.pfnInputHook(hab, &q, PM_NOREMOVE));
}

TEST_F(HookLibTest, HookLibraryIsLoadedIntoTheTargetProcessByTheHook) {
    Target t = StartTarget("t");
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_LIBLOADED), 0u);
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_MAIN], t.hmq[TGT_WIN_MAIN], TRUE);
    TargetSends(*this, t, TGT_WIN_MAIN, 0x2070, 1);
    ASSERT_EQ(Traces(m).size(), 1u);
    EXPECT_EQ(Send(t.hwnd[TGT_WIN_MAIN], TGT_LIBLOADED), 1u);
}

// Threads of one sender process forwarding to one all-queues monitor at once, while the
// monitor keeps every record a while and checks it did not change under it.
VOID CheckConcurrentForwards(HookLibTest &t, ULONG cThreads, ULONG cEach) {
    const ULONG msg = 0x2080;
    Monitor m = Watch(t, "a", 0, 0, FALSE, "hold=300");
    ASSERT_TRUE(t.Send(m.hwnd, MON_SETRANGE, msg, msg));
    t.RunSender({"burst", std::to_string(cThreads), std::to_string(cEach), Hex(msg)});

    std::vector<Trace> traces = t.Traces(m);
    EXPECT_EQ(traces.size(), size_t(cThreads * cEach));
    std::set<ULONG> seen;
    std::set<uintptr_t> records;
    for (const Trace &tr : traces) {
        EXPECT_EQ(tr.stable, 1) << "record changed while the monitor held it";
        EXPECT_EQ(tr.msg, msg);
        EXPECT_EQ(tr.mp2, TestCheckValue(tr.hwnd, tr.msg, tr.mp1)) << "fields of two messages";
        EXPECT_EQ(tr.ulPosted, (tr.mp1 & 0xFFFF) % 2) << "odd messages are the posted ones";
        EXPECT_TRUE(seen.insert(tr.mp1).second) << "forwarded twice: " << tr.mp1;
        records.insert(tr.rec);
    }
    EXPECT_EQ(seen.size(), size_t(cThreads * cEach));
    // All records were the slot's own or lent ones of the shared table.
    const uintptr_t lo = reinterpret_cast<uintptr_t>(t.Table());
    for (uintptr_t rec : records) {
        EXPECT_GE(rec, lo);
        EXPECT_LT(rec, lo + sizeof(MonitorTable));
    }
    // Every lent record has been given back.
    for (const TraceCopy &c : t.Table()->aCopy) EXPECT_EQ(c.ulHolder, 0u);
    EXPECT_EQ(t.Table()->aulSlotForward[0], 0u);
}

// Every record a forward claimed has been given back: the slots' own and the lent ones.
VOID ExpectEveryRecordGivenBack(HookLibTest &t) {
    for (int s = 0; s < TVX_SLOT_COUNT; s++)
        EXPECT_EQ(t.Table()->aulSlotForward[s], 0u) << "record of slot " << s;
    for (const TraceCopy &c : t.Table()->aCopy) EXPECT_EQ(c.ulHolder, 0u) << "lent record";
}

// A monitor of all queues that watches the messages from `ulFirst` to `ulLast`.
Monitor WatchAllQueues(HookLibTest &t, const char *pszName, ULONG ulFirst, ULONG ulLast) {
    Monitor m = Watch(t, pszName, 0, 0, FALSE);
    EXPECT_TRUE(t.Send(m.hwnd, MON_SETRANGE, ulFirst, ulLast));
    return m;
}

// The range of the two monitors of all queues below: the test messages and the
// notifications, so that each is also told of the other's notifications one level deep.
constexpr ULONG kWideFirst = UM_TRACE;
constexpr ULONG kWideLast = TEST_MSG_LAST;

TEST_F(HookLibTest, TwoMonitorsOfAllQueuesAreToldOfEveryMessageThirtyTwoThreadsSendToOneWindow) {
    const ULONG msg = 0x2200, cThreads = 32, cEach = 10;
    Target t = StartTarget("t");
    const HWND hwndTarget = t.hwnd[TGT_WIN_MAIN];
    const Monitor m[2] = {WatchAllQueues(*this, "a", kWideFirst, kWideLast),
                          WatchAllQueues(*this, "b", kWideFirst, kWideLast)};
    RunSender({"at", Hex(hwndTarget), std::to_string(cThreads), std::to_string(cEach), Hex(msg)});

    for (int k = 0; k < 2; k++) {
        std::set<ULONG> seen;
        for (const Trace &tr : Traces(m[k])) {
            if (tr.hwnd == hwndTarget && tr.msg == msg) {
                EXPECT_EQ(tr.ulPosted, 0u);
                EXPECT_EQ(tr.mp2, TestCheckValue(tr.hwnd, tr.msg, tr.mp1))
                    << "fields of two messages";
                EXPECT_TRUE(seen.insert(tr.mp1).second) << "told twice of " << Hex(tr.mp1);
            } else {
                // Anything else is what the other monitor's window received, one level deep.
                EXPECT_EQ(tr.hwnd, m[1 - k].hwnd) << "record of neither kind, msg " << Hex(tr.msg);
            }
        }
        EXPECT_EQ(seen.size(), size_t(cThreads * cEach)) << "monitor " << k;
    }
    EXPECT_EQ(Send(hwndTarget, TGT_RECEIVED, MAKEULONG(msg, TGT_WIN_MAIN)), cThreads * cEach);
    ExpectEveryRecordGivenBack(*this);
}

// Lent records taken by this process, as forwards in flight hold them, so that a few
// dozen threads find every record held; given back when it goes out of scope.
class TakenRecords {
  public:
    TakenRecords(MonitorTable *pTable, int cLeftFree) : pTable_(pTable) {
        const ULONG ulSelf = static_cast<ULONG>(getpid());
        for (int i = cLeftFree; i < TVX_COPY_POOL_SIZE; i++) {
            ULONG ulFree = 0;
            EXPECT_TRUE(std::atomic_ref<ULONG>(pTable->aCopy[i].ulHolder)
                            .compare_exchange_strong(ulFree, ulSelf));
        }
    }
    ~TakenRecords() {
        for (int i = 0; i < TVX_COPY_POOL_SIZE; i++) {
            ULONG ulSelf = static_cast<ULONG>(getpid());
            std::atomic_ref<ULONG>(pTable_->aCopy[i].ulHolder).compare_exchange_strong(ulSelf, 0);
        }
    }

  private:
    MonitorTable *pTable_;
};

// Two monitors of all queues that see each other's notifications, and 32 threads whose
// messages they are told of, with only 16 lent records free: each thread that forwards,
// each monitor that forwards what it is told, and the target that forwards while it waits
// for a monitor finds every record held sooner or later. None of them may stall the others.
TEST_F(HookLibTest, ForwardersFindingEveryRecordHeldNeverStallTheDesktop) {
    struct Shape {
        const char *pszName;
        bool fOneWindow;  // all threads send to one window, else each to its own
        ULONG msg;
    };
    const Shape shapes[] = {
        {"threads sending and posting to windows of their own", false, 0x2300},
        {"threads sending to one window of another process", true, 0x2301},
    };
    const int cRuns = 20, cThreads = 32, cEach = 10, cFree = 16;
    // Generous: a run takes a fraction of a second; only a hang comes near it.
    const int iBoundMs = 60000;

    Target t = StartTarget("t");
    const HWND hwndTarget = t.hwnd[TGT_WIN_MAIN];
    const Monitor m[2] = {WatchAllQueues(*this, "a", kWideFirst, kWideLast),
                          WatchAllQueues(*this, "b", kWideFirst, kWideLast)};
    for (const Shape &shape : shapes) {
        size_t acBefore[2] = {Traces(m[0]).size(), Traces(m[1]).size()};
        {
            TakenRecords taken(Table(), cFree);
            std::vector<std::string> args = {"burst", std::to_string(cThreads),
                                             std::to_string(cEach), Hex(shape.msg)};
            if (shape.fOneWindow) args = {"at", Hex(hwndTarget), args[1], args[2], args[3]};
            const auto start = std::chrono::steady_clock::now();
            for (int iRun = 0; iRun < cRuns; iRun++) {
                const auto elapsed = std::chrono::steady_clock::now() - start;
                const int iLeftMs =
                    iBoundMs -
                    int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
                ASSERT_EQ(RunSenderWithin(args, iLeftMs > 0 ? iLeftMs : 1), 0)
                    << shape.pszName << ": run " << iRun << " did not finish";
            }
        }
        // Each message is told to both monitors, and each monitor is told once of every
        // notification of the other: none is dropped, whichever record carried it.
        for (int k = 0; k < 2; k++)
            EXPECT_EQ(Traces(m[k]).size() - acBefore[k], size_t(cRuns * cThreads * cEach * 2))
                << shape.pszName << ", monitor " << k;
        if (shape.fOneWindow) {
            EXPECT_EQ(Send(hwndTarget, TGT_RECEIVED, MAKEULONG(shape.msg, TGT_WIN_MAIN)),
                      ULONG(cRuns * cThreads * cEach));
        }
        ExpectEveryRecordGivenBack(*this);
    }
}

TEST_F(HookLibTest, ConcurrentForwardsInAllQueuesModeNeverMixRecords) {
    CheckConcurrentForwards(*this, 6, 30);
}

TEST_F(HookLibTest, ConcurrentForwardsBeyondThePoolOfLentRecordsWaitAndNeverMix) {
    CheckConcurrentForwards(*this, TVX_COPY_POOL_SIZE + 8, 6);
}

TEST_F(HookLibTest, MessageForwardedWhileTheMonitorSendsBackGetsARecordOfItsOwn) {
    Target t = StartTarget("t");
    Monitor m = Watch(*this, "a", t.hwnd[TGT_WIN_CHILD], t.hmq[TGT_WIN_CHILD], TRUE, "sendback");
    // The text query the monitor sends back is in range too, and reaches the send hook of
    // the target's thread while that thread still waits inside its input hook.
    ASSERT_TRUE(Send(m.hwnd, MON_SETRANGE, WM_QUERYWINDOWPARAMS, TEST_MSG_LAST));
    TargetPosts(*this, t, TGT_WIN_CHILD, 0x2100, 1);
    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(traces.size(), 2u);
    const Trace &nested = traces[0], &outer = traces[1];
    EXPECT_EQ(nested.msg, ULONG(WM_QUERYWINDOWPARAMS));
    EXPECT_EQ(nested.ulPosted, 0u);
    EXPECT_EQ(nested.hwnd, t.hwnd[TGT_WIN_CHILD]);
    EXPECT_NE(nested.rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg));
    EXPECT_EQ(outer.msg, 0x2100u);
    EXPECT_EQ(outer.ulPosted, 1u);
    EXPECT_EQ(outer.rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg));
    EXPECT_EQ(outer.stable, 1) << "the nested forward overwrote the record being handled";
}

// Lets a monitor started with "wait=" go on with the notification it keeps.
VOID Release(const std::string &release) {
    FILE *pf = fopen(release.c_str(), "w");
    ASSERT_NE(pf, nullptr);
    fclose(pf);
}

// Whether process `pid` holds a lent record.
bool HoldsALentRecord(HookLibTest &t, pid_t pid) {
    for (const TraceCopy &c : t.Table()->aCopy) {
        if (std::atomic_ref<ULONG>(const_cast<ULONG &>(c.ulHolder)).load() == ULONG(pid))
            return true;
    }
    return false;
}

bool NoRecordHeld(HookLibTest &t) {
    for (ULONG &ul : t.Table()->aulSlotForward) {
        if (std::atomic_ref<ULONG>(ul).load() != 0) return false;
    }
    for (TraceCopy &c : t.Table()->aCopy) {
        if (std::atomic_ref<ULONG>(c.ulHolder).load() != 0) return false;
    }
    return true;
}

TEST_F(HookLibTest, SentMessageCarriesTheFieldsOfAPostedOneThatWentThroughALentRecord) {
    Target t1 = StartTarget("t1"), t2 = StartTarget("t2");
    const std::string release = TestFile("release");
    const std::string wait = "wait=" + release;
    Monitor m = Watch(*this, "a", 0, 0, FALSE, wait.c_str());
    // t1's sent message is kept by the monitor: t1 holds the slot's own record.
    ASSERT_TRUE(WinPostMsg(t1.hwnd[TGT_WIN_MAIN], TGT_SEND,
                           MPFROMLONG(MAKEULONG(0x2400, TGT_WIN_MAIN)), MPFROMLONG(1)));
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return Table()->aulSlotForward[0] == ULONG(t1.pid); }, tvxtest::kPatienceMs));
    // t2's posted message finds that record taken and goes out in a lent one.
    ASSERT_TRUE(WinPostMsg(t2.hwnd[TGT_WIN_MAIN], TGT_POST,
                           MPFROMLONG(MAKEULONG(0x2401, TGT_WIN_MAIN)), MPFROMLONG(2)));
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil([&] { return HoldsALentRecord(*this, t2.pid); },
                                                tvxtest::kPatienceMs));
    Release(release);
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return Traces(m).size() == 2 && NoRecordHeld(*this); }, tvxtest::kPatienceMs));
    // The next sent message goes out in the slot's own record.
    TargetSends(*this, t2, TGT_WIN_MAIN, 0x2402, 3);

    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(Messages(traces), (std::vector<ULONG>{0x2400, 0x2401, 0x2402}));
    const Trace &posted = traces[1], &sent = traces[2];
    const uintptr_t recSlot = reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg);
    ASSERT_EQ(posted.ulPosted, 1u);
    ASSERT_NE(posted.rec, recSlot);
    ASSERT_NE(posted.time, 0u);
    EXPECT_EQ(sent.rec, recSlot);
    EXPECT_EQ(sent.time, posted.time);
    EXPECT_EQ(sent.x, posted.x);
    EXPECT_EQ(sent.y, posted.y);
    EXPECT_EQ(sent.reserved, posted.reserved);
    // The slot's own record holds them as well, whichever record carried the posted message.
    EXPECT_EQ(Table()->aSlot[0].tmsg.time, posted.time);
}

TEST_F(HookLibTest, DeregistrationThatMovesSlotsLeavesARecordBeingReadAlone) {
    Target t1 = StartTarget("t1"), t2 = StartTarget("t2");
    const std::string release = TestFile("release");
    const std::string wait = "wait=" + release;
    // a and c watch t2's window; b watches every queue for one message and keeps its first.
    Monitor a = Watch(*this, "a", t2.hwnd[TGT_WIN_MAIN], t2.hmq[TGT_WIN_MAIN], TRUE);
    Monitor b = Watch(*this, "b", 0, 0, FALSE, wait.c_str());
    ASSERT_TRUE(Send(b.hwnd, MON_SETRANGE, 0x2500, 0x2500));
    Monitor c = Watch(*this, "c", t2.hwnd[TGT_WIN_MAIN], t2.hmq[TGT_WIN_MAIN], TRUE);
    ASSERT_EQ(Table()->aSlot[1].hwndMonitor, b.hwnd);
    ASSERT_TRUE(WinPostMsg(t1.hwnd[TGT_WIN_MAIN], TGT_SEND,
                           MPFROMLONG(MAKEULONG(0x2500, TGT_WIN_MAIN)), MPFROMLONG(1)));
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return Table()->aulSlotForward[1] == ULONG(t1.pid); }, tvxtest::kPatienceMs));

    // b reads the record of slot 1 while a's deregistration moves b and c up one slot.
    ASSERT_TRUE(Send(a.hwnd, MON_DEREGISTER));
    ASSERT_EQ(Table()->aSlot[0].hwndMonitor, b.hwnd);
    ASSERT_EQ(Table()->aSlot[1].hwndMonitor, c.hwnd);
    // c's slot now lies where b's record is still held: c gets a lent one.
    TargetSends(*this, t2, TGT_WIN_MAIN, 0x2501, 2);
    const uintptr_t recOfSlot1 = reinterpret_cast<uintptr_t>(&Table()->aSlot[1].tmsg);
    ASSERT_EQ(Traces(c).size(), 1u);
    EXPECT_NE(Traces(c)[0].rec, recOfSlot1);

    Release(release);
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return Traces(b).size() == 1 && NoRecordHeld(*this); }, tvxtest::kPatienceMs));
    const Trace held = Traces(b)[0];
    EXPECT_EQ(held.msg, 0x2500u);
    EXPECT_EQ(held.rec, recOfSlot1);
    EXPECT_EQ(held.stable, 1) << "the moved slot was written over the record b was reading";
    // Given back, the record is c's own again.
    TargetSends(*this, t2, TGT_WIN_MAIN, 0x2502, 3);
    ASSERT_EQ(Traces(c).size(), 2u);
    EXPECT_EQ(Traces(c)[1].rec, recOfSlot1);
    EXPECT_EQ(Traces(c)[1].msg, 0x2502u);
}

TEST_F(HookLibTest, RecordHeldByAForwarderThatWasKilledIsTakenOver) {
    Target t1 = StartTarget("t1"), t2 = StartTarget("t2");
    const std::string release = TestFile("release");
    const std::string wait = "wait=" + release;
    Monitor m = Watch(*this, "a", 0, 0, FALSE, wait.c_str());
    // t1 forwards, and the monitor keeps that notification: t1 holds the slot's record.
    ASSERT_TRUE(WinPostMsg(t1.hwnd[TGT_WIN_MAIN], TGT_SEND,
                           MPFROMLONG(MAKEULONG(0x2090, TGT_WIN_MAIN)), MPFROMLONG(1)));
    ASSERT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return Table()->aulSlotForward[0] == ULONG(t1.pid); }, tvxtest::kPatienceMs));
    KillProcess(t1.pid);
    EXPECT_EQ(Table()->aulSlotForward[0], ULONG(t1.pid));
    FILE *pf = fopen(release.c_str(), "w");
    ASSERT_NE(pf, nullptr);
    fclose(pf);
    // The next forward finds the holder gone and uses the slot's own record again.
    TargetSends(*this, t2, TGT_WIN_MAIN, 0x2091, 2);
    std::vector<Trace> traces = Traces(m);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[1].msg, 0x2091u);
    EXPECT_EQ(traces[1].rec, reinterpret_cast<uintptr_t>(&Table()->aSlot[0].tmsg));
    EXPECT_EQ(Table()->aulSlotForward[0], 0u);
    for (const TraceCopy &c : Table()->aCopy) EXPECT_EQ(c.ulHolder, 0u);
}

}  // namespace
