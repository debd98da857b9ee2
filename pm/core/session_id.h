// Session identity: which desktop this process belongs to, the names of the shared memory
// objects of that desktop, and where in the address space its shared memory lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Marks the layer's internal functions that its own programs (pmshell, pmctl, pm/testing)
// call; they are not part of the public interface, which lives in pm/include.
#define PM_LAYER_EXPORT __attribute__((visibility("default")))

namespace pm {

// The session this process joins: set explicitly (pmshell, tests) or else PM_SESSION,
// else "default". Names are letters, digits, '-', '_' and '.', at most 64 characters,
// wherever they come from; a name that breaks the rule names no session.
PM_LAYER_EXPORT const std::string &SessionName();
PM_LAYER_EXPORT void SetSessionName(const std::string &name);
PM_LAYER_EXPORT bool IsValidSessionName(const std::string &name);
// Why the current session name cannot be used ("" when it can): the message names where
// the name came from and quotes it.
PM_LAYER_EXPORT std::string SessionNameProblem();
// The same for a name given by `source` ("--session", "PM_SESSION"), "" when valid.
PM_LAYER_EXPORT std::string SessionNameProblem(const std::string &name, const char *source);

// The POSIX shared memory object name of one part of the current session, private to the
// user: "/pm.<uid>.<session>~<part>". '~' cannot occur in a session name, so the objects of
// one session never look like another's ("a" and "a.b" included).
PM_LAYER_EXPORT std::string SessionObjectName(const char *part);

// The fixed address layout shared by every process of the session. The base has a
// compiled-in default that PM_SESSION_ADDRESS (hexadecimal) may override; it must lie
// where sanitizer runtimes leave the address space free.
constexpr uintptr_t kDefaultSessionAddress = 0x300000000000ull;
uintptr_t SessionBaseAddress();
// The session segment itself: [base, base + kSessionSegmentSpan).
constexpr size_t kSessionSegmentSpan = size_t(1) << 30;
// Named shared memory (DosAllocSharedMem) is placed inside
// [base + kSharedArenaOffset, base + kSharedArenaOffset + kSharedArenaSpan).
constexpr size_t kSharedArenaOffset = size_t(1) << 30;
constexpr size_t kSharedArenaSpan = size_t(15) << 30;

}  // namespace pm
