// Benchmark of ProfileFindMessage on the built-in default profile: every defined number,
// undefined numbers between them, and numbers above them (the program's own messages).
#include "profile/profile.h"
#include "profile/tests/profile_testing.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <vector>

namespace {

MessageProfile *DefaultProfile() {
    static MessageProfile profile;
    static bool fLoaded = false;
    if (!fLoaded) {
        if (!LoadProfileTestStrings()) abort();
        ProfileReset(&profile);
        ReadProfile(NULLHANDLE, NULLHANDLE, &profile, DefaultProfileSourcePath().c_str());
        fLoaded = true;
    }
    return &profile;
}

void RunLookups(benchmark::State &state, const std::vector<ULONG> &numbers) {
    MessageProfile *pProfile = DefaultProfile();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfileFindMessage(pProfile, numbers[i]));
        if (++i == numbers.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindDefined(benchmark::State &state) {
    std::vector<ULONG> numbers;
    MessageProfile *pProfile = DefaultProfile();
    for (MessageDef *p = ProfileFirstMessage(pProfile); p; p = ProfileNextMessage(pProfile))
        numbers.push_back(p->ulMsg);
    if (numbers.size() != 403) state.SkipWithError("built-in profile not read");
    RunLookups(state, numbers);
}

void BM_FindUndefinedBetween(benchmark::State &state) {
    std::vector<ULONG> numbers;
    MessageProfile *pProfile = DefaultProfile();
    for (ULONG ulMsg = 0; ulMsg <= 0x054C; ulMsg++) {
        if (ProfileFindMessage(pProfile, ulMsg) == NULL) numbers.push_back(ulMsg);
    }
    RunLookups(state, numbers);
}

void BM_FindUndefinedAbove(benchmark::State &state) {
    std::vector<ULONG> numbers;
    for (ULONG ulMsg = 0x1000; ulMsg < 0x1400; ulMsg++) numbers.push_back(ulMsg);
    RunLookups(state, numbers);
}

BENCHMARK(BM_FindDefined);
BENCHMARK(BM_FindUndefinedBetween);
BENCHMARK(BM_FindUndefinedAbove);

}  // namespace

BENCHMARK_MAIN();
