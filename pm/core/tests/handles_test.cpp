// Handles of every kind: their form (the layout each kind keeps, no value a handle of two
// kinds, the reuse counter never 0) and, through the calls of each kind on a private
// desktop, the stale-handle rule: a freed handle is refused, also once its slot is reused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#define INCL_DOS
#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#define INCL_WINSHELLDATA
#include <os2.h>

#include "core/handles.h"
#include "pm/testing/desktop.h"

namespace {

using pm::HandleKind;

// Every kind with the tag and the width of the reuse counter drawn in handles.h.
struct KindCase {
    const char *name;
    HandleKind kind;
    uint32_t tag;
    uint32_t genBits;
};
const KindCase kKinds[] = {
    {"Window", HandleKind::Window, 0x80000000u, 15},
    {"Queue", HandleKind::Queue, 0x40000000u, 14},
    {"Anchor", HandleKind::Anchor, 0x20000000u, 13},
    {"Enum", HandleKind::Enum, 0x10000000u, 12},
    {"Module", HandleKind::Module, 0x08000000u, 11},
    {"Settings", HandleKind::Settings, 0x04000000u, 10},
    {"Pointer", HandleKind::Pointer, 0x02000000u, 9},
    {"PresSpace", HandleKind::PresSpace, 0x01000000u, 8},
    {"Switch", HandleKind::Switch, 0x00800000u, 7},
    {"Accel", HandleKind::Accel, 0x00400000u, 6},
};

const uint32_t kIndices[] = {0, 1, 2, 0x1234, 0x7FFF, 0xFFFF};

TEST(HandleForm, EachKindKeepsItsTagCounterAndIndex) {
    for (const KindCase &c : kKinds) {
        EXPECT_EQ(static_cast<uint32_t>(c.kind), c.tag) << c.name;
        EXPECT_EQ(pm::GenBits(c.kind), c.genBits) << c.name;
        EXPECT_EQ(pm::GenMask(c.kind), (1u << c.genBits) - 1) << c.name;
        uint32_t mask = pm::GenMask(c.kind);
        for (uint32_t gen : {1u, 2u, mask / 2, mask})
            for (uint32_t index : kIndices) {
                uint32_t h = pm::MakeHandle(c.kind, gen, index);
                SCOPED_TRACE(std::string(c.name) + " gen " + std::to_string(gen) + " index " +
                             std::to_string(index));
                EXPECT_EQ(h, c.tag | gen << 16 | index);
                EXPECT_TRUE(pm::HandleIs(c.kind, h));
                EXPECT_EQ(pm::HandleGen(c.kind, h), gen);
                EXPECT_EQ(pm::HandleIndex(h), index);
                EXPECT_TRUE(pm::HandleMatches(c.kind, h, gen));
                EXPECT_FALSE(pm::HandleMatches(c.kind, h, pm::NextGen(c.kind, gen)));
                EXPECT_EQ(pm::SlotOfHandle(c.kind, h, index + 1), int(index));
                EXPECT_EQ(pm::SlotOfHandle(c.kind, h, index), -1);  // beyond the table
            }
        // A counter wider than the field wraps inside it rather than reaching the tag.
        EXPECT_EQ(pm::MakeHandle(c.kind, mask + 2, 7), pm::MakeHandle(c.kind, 1, 7)) << c.name;
    }
}

// Handles that appear in output and tests keep the values they always had.
TEST(HandleForm, WindowQueueAnchorAndEnumValuesAreUnchanged) {
    struct Case {
        HandleKind kind;
        uint32_t gen, index, value;
    };
    const Case cases[] = {
        {HandleKind::Window, 1, 3, 0x80010003u}, {HandleKind::Window, 0x7FFF, 0x3FFF, 0xFFFF3FFFu},
        {HandleKind::Queue, 1, 1, 0x40010001u},  {HandleKind::Queue, 0x3FFF, 2, 0x7FFF0002u},
        {HandleKind::Anchor, 2, 5, 0x20020005u}, {HandleKind::Anchor, 0x1FFF, 1, 0x3FFF0001u},
        {HandleKind::Enum, 1, 1, 0x10010001u},   {HandleKind::Enum, 0xFFF, 9, 0x1FFF0009u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pm::MakeHandle(c.kind, c.gen, c.index), c.value) << c.value;
}

TEST(HandleForm, NoValueIsAHandleOfTwoKinds) {
    for (const KindCase &a : kKinds)
        for (const KindCase &b : kKinds) {
            if (a.kind == b.kind) continue;
            bool collides = false;
            for (uint32_t gen = 0; gen <= pm::GenMask(a.kind); ++gen)
                for (uint32_t index : kIndices) {
                    uint32_t h = pm::MakeHandle(a.kind, gen, index);
                    collides |= pm::HandleIs(b.kind, h) || pm::HandleMatches(b.kind, h, gen) ||
                                pm::SlotOfHandle(b.kind, h, 0x10000) >= 0;
                }
            EXPECT_FALSE(collides) << a.name << " handles taken for " << b.name << " handles";
        }
}

TEST(HandleForm, ReservedValuesAreNeverHandlesTheLayerGivesOut) {
    // 0 and the window placeholders are no handle of any kind.
    for (const KindCase &c : kKinds)
        for (uint32_t v : {0u, uint32_t(HWND_DESKTOP), uint32_t(HWND_OBJECT), uint32_t(HWND_TOP),
                           uint32_t(HWND_BOTTOM), uint32_t(HWND_THREADCAPTURE)}) {
            EXPECT_FALSE(pm::HandleIs(c.kind, v)) << c.name << " " << v;
            EXPECT_EQ(pm::SlotOfHandle(c.kind, v, 0x10000), -1) << c.name << " " << v;
        }
    // The predefined profiles are never an opened profile.
    for (HINI v : {HINI_PROFILE, HINI_USERPROFILE, HINI_SYSTEMPROFILE}) {
        EXPECT_FALSE(pm::HandleIs(HandleKind::Settings, v)) << v;
        EXPECT_EQ(pm::SlotOfHandle(HandleKind::Settings, v, 0x10000), -1) << v;
    }
}

TEST(HandleForm, ReuseCounterSkipsZeroAndVisitsEveryOtherValue) {
    for (const KindCase &c : kKinds) {
        uint32_t mask = pm::GenMask(c.kind);
        uint32_t gen = pm::FirstGen(c.kind, 0);
        EXPECT_EQ(gen, 1u) << c.name << ": a slot of an all-zero table";
        std::set<uint32_t> seen;
        for (uint32_t step = 0; step < mask; ++step) {
            seen.insert(gen);
            EXPECT_EQ(pm::FirstGen(c.kind, gen), gen) << c.name;  // a used slot keeps its counter
            gen = pm::NextGen(c.kind, gen);
            ASSERT_NE(gen, 0u) << c.name;
            ASSERT_LE(gen, mask) << c.name;
        }
        EXPECT_EQ(seen.size(), size_t(mask)) << c.name;
        EXPECT_EQ(gen, 1u) << c.name << ": the counter wraps past 0 to 1";
    }
}

// A kind as its calls see it: making an object, a call that needs a live handle, freeing.
struct ApiCase {
    const char *name;
    HandleKind kind;
    std::function<uint32_t()> make;
    std::function<bool(uint32_t)> use;   // true when the call accepted the handle
    std::function<bool(uint32_t)> free;  // true when the call accepted the handle
};

class HandleRule : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk_.ok()) << desk_.error();
        hab_ = desk_.Join();
        profiles_ = testing::TempDir() + "handles_" + std::to_string(getpid());
        setenv("PM_PROFILE_DIR", profiles_.c_str(), 1);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + profiles_ + "'";
        (void)std::system(cmd.c_str());
    }
    pm::testing::Desktop desk_;
    HAB hab_ = 0;
    std::string profiles_;
};

TEST_F(HandleRule, FreedHandleIsRefusedAlsoWhenItsSlotIsReused) {
    const ApiCase cases[] = {
        {"module", HandleKind::Module,
         [] {
             HMODULE h = 0;
             return DosLoadModule(nullptr, 0, "DOSTMODA", &h) == NO_ERROR ? h : 0;
         },
         [](uint32_t h) {
             PFN pfn = nullptr;
             return DosQueryProcAddr(h, 1, nullptr, &pfn) == NO_ERROR && pfn;
         },
         [](uint32_t h) { return DosFreeModule(h) == NO_ERROR; }},
        {"settings", HandleKind::Settings, [] { return PrfOpenProfile(0, "HANDLES.INI"); },
         [](uint32_t h) { return PrfWriteProfileString(h, "App", "key", "value") != FALSE; },
         [](uint32_t h) { return PrfCloseProfile(h) != FALSE; }},
        {"pointer", HandleKind::Pointer,
         [] { return WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, TRUE); },
         [](uint32_t h) { return WinSetPointer(HWND_DESKTOP, h) != FALSE; },
         [](uint32_t h) { return WinDestroyPointer(h) != FALSE; }},
        {"presentation space", HandleKind::PresSpace, [] { return WinGetPS(HWND_DESKTOP); },
         [](uint32_t h) { return GpiSetColor(h, CLR_RED) != FALSE; },
         [](uint32_t h) { return WinReleasePS(h) != FALSE; }},
        {"switch entry", HandleKind::Switch,
         [] {
             SWCNTRL ctl{};
             std::snprintf(ctl.szSwtitle, sizeof ctl.szSwtitle, "Handles");
             return WinAddSwitchEntry(&ctl);
         },
         [](uint32_t h) {
             SWCNTRL ctl{};
             return WinQuerySwitchEntry(h, &ctl) == 0;
         },
         [](uint32_t h) { return WinRemoveSwitchEntry(h) == 0; }},
    };
    for (const ApiCase &c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t old = c.make();
        ASSERT_TRUE(pm::HandleIs(c.kind, old)) << std::hex << old;
        EXPECT_TRUE(c.use(old));
        // The same slot and counter under any other kind names nothing.
        for (const KindCase &other : kKinds) {
            if (other.kind == c.kind) continue;
            uint32_t foreign =
                pm::MakeHandle(other.kind, pm::HandleGen(c.kind, old), pm::HandleIndex(old));
            EXPECT_FALSE(c.use(foreign)) << other.name;
        }
        ASSERT_TRUE(c.free(old));
        EXPECT_FALSE(c.use(old));
        EXPECT_FALSE(c.free(old));
        // The next object takes the freed slot under a new counter; the old handle stays
        // refused, and the new one is not harmed by it.
        uint32_t fresh = c.make();
        ASSERT_TRUE(pm::HandleIs(c.kind, fresh)) << std::hex << fresh;
        ASSERT_EQ(pm::HandleIndex(fresh), pm::HandleIndex(old)) << "the slot should be reused";
        EXPECT_NE(fresh, old);
        EXPECT_FALSE(c.use(old));
        EXPECT_FALSE(c.free(old));
        EXPECT_TRUE(c.use(fresh));
        EXPECT_TRUE(c.free(fresh));
    }
}

}  // namespace
