// Per-process references inside the session: which process holds how many references on
// which entry of a Dos table, so that what an ended process held can be released for it.
// Modules and shared memory keep their references in one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace pm {

// A fixed-capacity table of reference records, plain data in the session (guarded by
// pm::SessionLock; all zero is the empty table). `Ref` is a record with `int32_t pid`
// (0: a free record), `uint16_t entry` (the index of what it refers to) and `uint64_t
// startTime` (the holder's start time, so a reused pid is told apart), besides its counts.
template <typename Ref, uint32_t N>
struct RefTable {
    uint32_t high;  // records[high...] are all free
    uint32_t reserved;
    Ref records[N];

    // The record of process `pid` on `entry`, or nullptr.
    Ref *Find(int pid, unsigned entry) {
        for (uint32_t i = 0; i < high; ++i)
            if (records[i].pid == pid && records[i].entry == entry) return &records[i];
        return nullptr;
    }

    // The record of process `pid` on `entry`, made (with no counts, and the process's start
    // time) when there is none; nullptr when the table is full.
    Ref *FindOrCreate(int pid, unsigned entry, uint64_t startTime) {
        Ref *vacant = nullptr;
        for (uint32_t i = 0; i < high; ++i) {
            Ref &r = records[i];
            if (r.pid == pid && r.entry == entry) return &r;
            if (!vacant && r.pid == 0) vacant = &r;
        }
        if (!vacant) {
            if (high >= N) return nullptr;
            vacant = &records[high++];
        }
        *vacant = Ref{};
        vacant->pid = pid;
        vacant->entry = static_cast<uint16_t>(entry);
        vacant->startTime = startTime;
        return vacant;
    }

    // Frees a record (its counts are no longer wanted).
    void Drop(Ref &r) {
        r = Ref{};
        Trim();
    }

    // Lowers the high-water mark past the free records at its end.
    void Trim() {
        while (high > 0 && records[high - 1].pid == 0) --high;
    }

    // Calls fn(record) for each record of process `pid` (of its run that started at
    // `startTime`; 0: any run). fn may drop the record.
    template <typename Fn>
    void ForEachOf(int pid, uint64_t startTime, Fn &&fn) {
        for (uint32_t i = 0; i < high; ++i) {
            Ref &r = records[i];
            if (r.pid == pid && (startTime == 0 || r.startTime == startTime)) fn(r);
        }
    }

    // Adds (pid, start time) of every holder to `out`, for the reaper to check.
    void AddHolders(std::vector<std::pair<int, uint64_t>> &out) const {
        for (uint32_t i = 0; i < high; ++i)
            if (records[i].pid) out.emplace_back(records[i].pid, records[i].startTime);
    }

    // Frees every record.
    void Clear() {
        for (Ref &r : records) r = Ref{};
        high = 0;
    }

    static_assert(std::is_trivially_copyable_v<Ref> && std::is_standard_layout_v<Ref>,
                  "reference records live in shared memory");
    static_assert(std::is_same_v<decltype(Ref::pid), int32_t> &&
                  std::is_same_v<decltype(Ref::entry), uint16_t> &&
                  std::is_same_v<decltype(Ref::startTime), uint64_t>);
    static_assert(N <= 0x10000u);
};

}  // namespace pm
