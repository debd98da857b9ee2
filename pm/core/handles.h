// Handles of the layer: 32-bit values made of a kind tag, a reuse counter and a table index,
// so that a handle kept after its object was freed is refused instead of reaching whatever
// reuses the slot, and a handle of one kind is never taken for one of another.
#pragma once

#include <bit>
#include <cstdint>

namespace pm {

// The tag is a prefix code: one set bit, with only zeros above it. Below the tag lies the
// reuse counter, one bit narrower for each kind further down, and the 16-bit index:
//
//   bit  31 30 29 28 27 26 25 24 23 22     16 15            0
//        1  G  G  G  G  G  G  G  G  G ...  G  I ............ I   Window    0x8GGGIIII
//        0  1  G  G  G  G  G  G  G  G ...  G  I ............ I   Queue     0x4GGGIIII
//        0  0  1  G  ...                                         Anchor    0x2GGGIIII
//        0  0  0  1  ...                                         Enum      0x1GGGIIII
//        0  0  0  0  1  G  ...                                   Module    0x08000000 | ...
//        0  0  0  0  0  1  G  ...                                Settings  0x04000000 | ...
//        0  0  0  0  0  0  1  G  ...                             Pointer   0x02000000 | ...
//        0  0  0  0  0  0  0  1  G  ...                          PresSpace 0x01000000 | ...
//        0  0  0  0  0  0  0  0  1  G ...  G                     Switch    0x00800000 | ...
//        0  0  0  0  0  0  0  0  0  1  G ...                      Accel     0x00400000 | ...
//
// (G: reuse counter, 15 bits for windows down to 6 for accelerator tables; I: index, each kind
// keeping index 0 unused or not as its table likes). No value is a handle of two kinds. 0 and
// HWND_DESKTOP (1) .. HWND_THREADCAPTURE (5) have no tag bit, so they are none; HINI_USERPROFILE
// (0xFFFFFFFF) and HINI_SYSTEMPROFILE (0xFFFFFFFE) have bit 31 set, so they are never Settings
// handles (as window handles their index lies beyond every window table).
enum class HandleKind : uint32_t {
    Window = 0x80000000u,
    Queue = 0x40000000u,
    Anchor = 0x20000000u,
    Enum = 0x10000000u,
    Module = 0x08000000u,     // HMODULE: DosLoadModule, the same in every process
    Settings = 0x04000000u,   // HINI: an opened profile file of this process
    Pointer = 0x02000000u,    // HPOINTER: system pointers and pointers of programs
    PresSpace = 0x01000000u,  // HPS: a presentation space of this process
    Switch = 0x00800000u,     // HSWITCH: an entry of the window list
    Accel = 0x00400000u       // HACCEL: an accelerator table of this process
};

// The reuse counter fills the bits between the tag and the index.
constexpr uint32_t GenBits(HandleKind k) {
    return static_cast<uint32_t>(std::bit_width(static_cast<uint32_t>(k) >> 17));
}
constexpr uint32_t GenMask(HandleKind k) {
    return (1u << GenBits(k)) - 1;
}

constexpr uint32_t MakeHandle(HandleKind k, uint32_t gen, uint32_t index) {
    return static_cast<uint32_t>(k) | ((gen & GenMask(k)) << 16) | (index & 0xffffu);
}
constexpr bool HandleIs(HandleKind k, uint32_t h) {
    return (h & ~((GenMask(k) << 16) | 0xffffu)) == static_cast<uint32_t>(k);
}
constexpr uint32_t HandleIndex(uint32_t h) {
    return h & 0xffffu;
}
constexpr uint32_t HandleGen(HandleKind k, uint32_t h) {
    return (h >> 16) & GenMask(k);
}

// The table index named by a handle of kind `k`, or -1 when `h` is of another kind or its
// index lies outside a table of `capacity` (at most 65536) slots. Whether the slot is live
// is the table's to say, and HandleMatches then tells whether the handle is its current one.
// It takes one comparison: without its counter and its tag, a handle of kind `k` is its
// index, and any other value keeps a bit above the index.
constexpr int SlotOfHandle(HandleKind k, uint32_t h, uint32_t capacity) {
    uint32_t rest = (h & ~(GenMask(k) << 16)) ^ static_cast<uint32_t>(k);
    return rest < capacity ? static_cast<int>(rest) : -1;
}
// Whether `h` is the handle of kind `k` that a slot with reuse counter `gen` gives out now.
constexpr bool HandleMatches(HandleKind k, uint32_t h, uint32_t gen) {
    return HandleIs(k, h) && HandleGen(k, h) == (gen & GenMask(k));
}

// The stale-handle rule: a reuse counter is advanced with NextGen when its slot is freed,
// so no handle of the slot's earlier lives matches it again (until the counter wraps after
// GenMask reuses). It never takes the value 0, so an all-zero handle part never matches a
// live object: a slot taken from an all-zero table starts at 1 (FirstGen).
constexpr uint32_t NextGen(HandleKind k, uint32_t gen) {
    uint32_t g = (gen + 1) & GenMask(k);
    return g == 0 ? 1 : g;
}
// The counter a slot gives out when it is taken: its own, or 1 for a slot never used.
constexpr uint32_t FirstGen(HandleKind k, uint32_t gen) {
    return (gen & GenMask(k)) ? gen & GenMask(k) : 1;
}

}  // namespace pm
