// The in-process session of the drawing tests: a unique session name per test process.
#include "screen_fixture.h"

#include <string>
#include <unistd.h>

#include "core/session.h"
#include "gpi/ps.h"

void ScreenTest::SetUp() {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("gpi-") + std::to_string(getpid()) + "-" + info->name();
    if (name.size() > 60) name.resize(60);
    pm::SetSessionName(name);
    std::string error;
    ASSERT_TRUE(pm::SessionCreate(error)) << error;
    ASSERT_TRUE(pm::ScreenSessionInit(cx, cy));
    screen = pm::Screen();
    ASSERT_NE(screen, nullptr);
}

void ScreenTest::TearDown() {
    pm::SetWindowAreaProvider(nullptr, nullptr);
    pm::SessionDetach(true);
}

uint32_t ScreenTest::Pel(LONG x, LONG y) const {
    return screen->framebuffer[static_cast<size_t>(screen->cy - 1 - y) * screen->cx + x] & 0xFFFFFF;
}

long ScreenTest::Count(const RECTL &r, uint32_t rgb) const {
    long n = 0;
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x) n += Pel(x, y) == rgb;
    return n;
}

void ScreenTest::Clear(uint32_t rgb) {
    for (size_t i = 0; i < size_t(screen->cx) * screen->cy; ++i) screen->framebuffer[i] = rgb;
}

HPS ScreenTest::MakePs(POINTL origin, const pm::RectList &clip) {
    return pm::PsCreate(0, origin, clip);
}

HPS ScreenTest::ScreenPs() {
    return MakePs(POINTL{0, 0}, pm::RectList(RECTL{0, 0, cx, cy}));
}
