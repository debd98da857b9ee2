// Handles of the window manager: 32-bit values made of a kind tag, a reuse counter and a
// table index, so that a handle kept after its object was freed is refused instead of
// reaching whatever reuses the slot.
#pragma once

#include <cstdint>

namespace pm {

// Windows look like 0x8GGGIIII, queues 0x4GGGIIII, anchor blocks 0x2GGGIIII, enumerations
// 0x1GGGIIII (G: reuse counter, I: index). HWND_DESKTOP (1) .. HWND_THREADCAPTURE (5) and
// 0 never collide with them.
enum class HandleKind : uint32_t {
    Window = 0x80000000u,
    Queue = 0x40000000u,
    Anchor = 0x20000000u,
    Enum = 0x10000000u
};

constexpr uint32_t GenBits(HandleKind k) {
    return k == HandleKind::Window   ? 15
           : k == HandleKind::Queue  ? 14
           : k == HandleKind::Anchor ? 13
                                     : 12;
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

// A reuse counter is advanced when its slot is freed; it never takes the value 0, so an
// all-zero handle part never matches a live object.
constexpr uint32_t NextGen(HandleKind k, uint32_t gen) {
    uint32_t g = (gen + 1) & GenMask(k);
    return g == 0 ? 1 : g;
}

}  // namespace pm
