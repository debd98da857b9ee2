// Windows nested as deep as the layer allows: creating, painting, walking and destroying
// a chain costs what its length does (not its depth cubed) and nothing recurses on the
// stack; nesting deeper is refused, by WinCreateWindow and by WinSetParent alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/automation.h"
#include "pm/testing/desktop.h"
#include "wm/window_table.h"

using pm::testing::Desktop;

namespace {

TEST(DeepNesting, AChainAsDeepAsAllowedIsMadeWalkedAndDestroyedAndDeeperIsRefused) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_NE(hab, 0u);
    ASSERT_TRUE(WinRegisterClass(hab, "Deep", WinDefWindowProc, 0, 0));
    std::vector<HWND> chain;
    HWND parent = HWND_DESKTOP;
    for (uint32_t depth = 1; depth <= pm::kMaxWindowDepth; ++depth) {
        HWND h = WinCreateWindow(parent, "Deep", depth == pm::kMaxWindowDepth ? "deepest" : "",
                                 WS_VISIBLE, depth == 1 ? 100 : 0, depth == 1 ? 100 : 0, 200, 100,
                                 0, HWND_TOP, depth, nullptr, nullptr);
        ASSERT_NE(h, 0u) << "depth " << depth;
        chain.push_back(h);
        parent = h;
    }
    // One more level is refused, and so is hanging a two-level chain under the deepest.
    WinGetLastError(hab);
    EXPECT_EQ(WinCreateWindow(parent, "Deep", "", WS_VISIBLE, 0, 0, 10, 10, 0, HWND_TOP, 0, nullptr,
                              nullptr),
              0u);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
    HWND a = WinCreateWindow(HWND_DESKTOP, "Deep", "a", 0, 0, 0, 10, 10, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    ASSERT_NE(WinCreateWindow(a, "Deep", "b", 0, 0, 0, 10, 10, 0, HWND_TOP, 0, nullptr, nullptr),
              0u);
    EXPECT_FALSE(WinSetParent(a, chain[chain.size() - 2], FALSE));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_TRUE(WinSetParent(a, chain[chain.size() - 3], FALSE));

    // The deepest window paints and is found by the tools' walks.
    RECTL r{0, 0, 200, 100};
    EXPECT_TRUE(WinInvalidateRect(chain.front(), &r, TRUE));
    EXPECT_TRUE(WinQueryUpdateRect(chain.back(), nullptr));
    pm::automation::WindowQuery q;
    q.text = "^deepest$";
    q.hasText = true;
    std::vector<HWND> found;
    std::string error;
    ASSERT_TRUE(pm::automation::FindWindows(q, found, error)) << error;
    EXPECT_EQ(found, std::vector<HWND>{chain.back()});
    POINTL pt{150, 150};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE), chain.back());

    // Destroying the top of the chain takes every level with it.
    EXPECT_TRUE(WinDestroyWindow(chain.front()));
    for (HWND h : chain) ASSERT_FALSE(WinIsWindow(hab, h));
}

}  // namespace
