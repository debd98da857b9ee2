#include "controls_fixture.h"
using namespace controlstest;
namespace {
class ButtonTest : public ControlsTest {};
TEST_F(ButtonTest, Explore) {
    Start({"button:1:20,20,100,30:0:~OK", "button:2:20,60,100,30:0:Cancel"});
    HWND b = Control(1);
    ASSERT_NE(b, 0u);
    size_t m = Mark();
    ClickMiddle(b);
    ASSERT_TRUE(WaitFor(m, "host", WM_COMMAND));
    for (auto &e : Log(m)) printf("%s\n", Show(e).c_str());
}
}  // namespace
