// The per-process reference table: a record per (process, entry) made once and found
// again, a high-water mark that only covers used records, a full table refused, and the
// walks by which an ended process's references are found (a reused pid told apart by its
// start time) and the reaper learns who holds references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "dos/dos_tables.h"
#include "dos/ref_table.h"

namespace {

using Table = pm::RefTable<pm::SharedMemRef, 4>;

// An all-zero table, as the session gives it.
std::unique_ptr<Table> ZeroTable() {
    auto t = std::make_unique<Table>();
    std::memset(static_cast<void *>(t.get()), 0, sizeof *t);
    return t;
}

TEST(RefTable, RecordIsMadeOncePerProcessAndEntryWithItsStartTime) {
    auto t = ZeroTable();
    EXPECT_EQ(t->Find(100, 1), nullptr);
    pm::SharedMemRef *a = t->FindOrCreate(100, 1, 7000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pid, 100);
    EXPECT_EQ(a->entry, 1u);
    EXPECT_EQ(a->startTime, 7000u);
    EXPECT_EQ(a->count, 0u);
    a->count = 3;
    // Found again, by both calls, with its counts; the start time of the first making stays.
    EXPECT_EQ(t->Find(100, 1), a);
    EXPECT_EQ(t->FindOrCreate(100, 1, 9999), a);
    EXPECT_EQ(a->count, 3u);
    EXPECT_EQ(a->startTime, 7000u);
    // Another entry or another process is another record.
    pm::SharedMemRef *b = t->FindOrCreate(100, 2, 7000);
    pm::SharedMemRef *c = t->FindOrCreate(200, 1, 8000);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(t->high, 3u);
}

TEST(RefTable, FullTableRefusesNewRecordsAndReusesDroppedOnes) {
    auto t = ZeroTable();
    for (int pid = 1; pid <= 4; ++pid) ASSERT_NE(t->FindOrCreate(pid, 0, 1), nullptr) << pid;
    EXPECT_EQ(t->FindOrCreate(5, 0, 1), nullptr);
    EXPECT_NE(t->FindOrCreate(4, 0, 1), nullptr);  // existing records are still found
    pm::SharedMemRef *second = t->Find(2, 0);
    ASSERT_NE(second, nullptr);
    second->count = 9;
    t->Drop(*second);
    EXPECT_EQ(t->Find(2, 0), nullptr);
    EXPECT_EQ(t->high, 4u);  // a hole below the mark does not lower it
    pm::SharedMemRef *fifth = t->FindOrCreate(5, 0, 1);
    EXPECT_EQ(fifth, second);  // the hole is used before the table would grow
    EXPECT_EQ(fifth->count, 0u);
}

TEST(RefTable, DroppingTheLastRecordsLowersTheMarkPastEveryFreeRecord) {
    struct Case {
        const char *name;
        std::vector<int> drop;  // pids of the records 1..4 to drop, in this order
        uint32_t high;
    };
    const Case cases[] = {
        {"nothing dropped", {}, 4},
        {"the last", {4}, 3},
        {"a hole, then the last", {2, 4}, 3},
        {"the last, then the hole under it", {4, 3}, 2},
        {"holes first, then the last", {1, 2, 3, 4}, 0},
        {"everything from the end", {4, 3, 2, 1}, 0},
    };
    for (const Case &c : cases) {
        auto t = ZeroTable();
        for (int pid = 1; pid <= 4; ++pid) t->FindOrCreate(pid, 0, 1);
        for (int pid : c.drop) t->Drop(*t->Find(pid, 0));
        EXPECT_EQ(t->high, c.high) << c.name;
        for (int pid = 1; pid <= 4; ++pid) {
            bool dropped = std::find(c.drop.begin(), c.drop.end(), pid) != c.drop.end();
            EXPECT_EQ(t->Find(pid, 0) == nullptr, dropped) << c.name << " pid " << pid;
        }
    }
}

TEST(RefTable, WalksFindAProcessByPidAndStartTimeAndListEveryHolder) {
    auto t = ZeroTable();
    t->FindOrCreate(100, 1, 5000);  // pid 100's earlier run
    t->FindOrCreate(100, 2, 6000);  // pid 100 reused by a later process
    t->FindOrCreate(200, 1, 7000);
    struct Case {
        const char *name;
        int pid;
        uint64_t startTime;
        std::vector<unsigned> entries;
    };
    const Case cases[] = {
        {"any run of the pid", 100, 0, {1, 2}},   {"the earlier run only", 100, 5000, {1}},
        {"the later run only", 100, 6000, {2}},   {"a run that holds nothing", 100, 1234, {}},
        {"a pid that holds nothing", 300, 0, {}},
    };
    for (const Case &c : cases) {
        std::vector<unsigned> seen;
        t->ForEachOf(c.pid, c.startTime, [&](pm::SharedMemRef &r) { seen.push_back(r.entry); });
        EXPECT_EQ(seen, c.entries) << c.name;
    }
    // Records may be dropped during the walk; the walk still visits the rest.
    std::vector<unsigned> dropped;
    t->ForEachOf(100, 0, [&](pm::SharedMemRef &r) {
        dropped.push_back(r.entry);
        t->Drop(r);
    });
    EXPECT_EQ(dropped, (std::vector<unsigned>{1, 2}));
    std::vector<std::pair<int, uint64_t>> holders;
    t->AddHolders(holders);
    EXPECT_EQ(holders, (std::vector<std::pair<int, uint64_t>>{{200, 7000}}));
    t->Clear();
    EXPECT_EQ(t->high, 0u);
    EXPECT_EQ(t->Find(200, 1), nullptr);
    holders.clear();
    t->AddHolders(holders);
    EXPECT_TRUE(holders.empty());
}

}  // namespace
