// Checks the SDL display on a real X server (scripts/display-test.sh runs it under Xvfb):
// the screen is shown 1:1 with the pointer over it, an injected click and key arrive as
// input events in screen coordinates, alarms sound without harm, and a screenshot is taken.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/session.h"
#include "input/routing.h"
#include "shell/display/display.h"
#include "gpi/screen.h"
#include "gpi/screenshot.h"

namespace {

int g_failures = 0;
void Check(bool ok, const char *what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++g_failures;
}

}  // namespace

int main(int argc, char **argv) {
    const char *shot = argc > 1 ? argv[1] : "display-check.png";
    pm::SetSessionName("display-check-" + std::to_string(getpid()));
    std::string error;
    if (!pm::SessionCreate(error) || !pm::ScreenSessionInit(320, 240)) {
        std::fprintf(stderr, "display check: %s\n", error.c_str());
        return 1;
    }
    const int cy = 240;
    HPS hps = WinGetPS(HWND_DESKTOP);
    RECTL red{10, 10, 60, 40};
    WinFillRect(hps, &red, CLR_RED);
    RECTL text{10, 200, 310, 230};
    WinDrawText(hps, -1, const_cast<PCH>("Desktop on SDL"), &text, CLR_BLACK, SYSCLR_WINDOW,
                DT_ERASERECT | DT_VCENTER | DT_CENTER);
    WinReleasePS(hps);

    auto display = pm::display::OpenDisplay("sdl", error);
    if (!display) {
        std::fprintf(stderr, "display check: %s\n", error.c_str());
        pm::SessionDetach(true);
        return 1;
    }
    Check(std::string(display->Kind()) == "sdl", "the SDL display opened");
    std::vector<pm::InputEvent> events;
    // As pmshell does: every event goes to the input routing.
    auto collect = [&](const pm::InputEvent &e) {
        events.push_back(e);
        pm::RouteInput(e);
    };
    for (int i = 0; i < 5; ++i) display->Pump(10, collect);
    // Where the X server's mouse entered the window has been taken; now put the pointer.
    pm::ScreenSetPointerPos(200, 100);
    display->Pump(10, collect);

    std::vector<uint32_t> shown;
    Check(display->CaptureShown(shown), "the shown image can be read back");
    pm::ScreenState *s = pm::Screen();
    long same = 0, differ = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < 320; ++x) {
            bool eq =
                shown[size_t(y) * 320 + x] == (s->framebuffer[size_t(y) * 320 + x] & 0xFFFFFF);
            (eq ? same : differ)++;
        }
    Check(shown[size_t(cy - 1 - 20) * 320 + 20] == 0xFF0000,
          "a red pel of the screen is shown red");
    Check(differ > 0 && differ <= 32 * 32, "only the pointer covers the screen");
    long under = 0;  // the arrow hangs down and right from its tip, the hot spot
    for (int y = cy - 1 - 100 - 4; y < cy - 1 - 100 + 32; ++y)
        for (int x = 196; x < 232; ++x)
            under += shown[size_t(y) * 320 + x] != (s->framebuffer[size_t(y) * 320 + x] & 0xFFFFFF);
    std::printf("pels differing: %ld, near the hot spot: %ld\n", differ, under);
    if (getenv("PM_DISPLAY_CHECK_SHOWN"))
        pm::PngWrite(getenv("PM_DISPLAY_CHECK_SHOWN"), 320, cy, shown.data(), 320, error);
    Check(under == differ && under > 50, "the pointer is drawn at its position");

    // Injected input comes back in screen coordinates.
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = SDL_PRESSED;
    ev.button.x = 30;
    ev.button.y = cy - 1 - 25;
    SDL_PushEvent(&ev);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = 'a';
    key.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&key);
    events.clear();
    for (int i = 0; i < 5; ++i) display->Pump(10, collect);
    bool click = false, typed = false;
    for (const auto &e : events) {
        if (e.kind == pm::InputKind::ButtonDown && e.x == 30 && e.y == 25 && e.button == 1)
            click = true;
        if (e.kind == pm::InputKind::Key && e.scancode == 0x1E && !(e.flags & KC_KEYUP) && !e.ch &&
            !e.vk)
            typed = true;
    }
    Check(click, "an injected click arrives at its screen point");
    Check(typed, "an injected key arrives as the layout's key in its place");
    POINTL p{};
    WinQueryPointerPos(HWND_DESKTOP, &p);
    Check(p.x == 30 && p.y == 25, "the pointer follows the mouse");

    WinAlarm(HWND_DESKTOP, WA_ERROR);
    display->Pump(10, collect);
    Check(pm::ScreenAlarmCount(WA_ERROR) == 1, "an alarm is counted");

    Check(pm::ScreenshotWrite(shot, nullptr, error), "a screenshot is written");
    display.reset();
    pm::SessionDetach(true);
    std::printf("%s\n", g_failures ? "display check FAILED" : "display check passed");
    return g_failures ? 1 : 0;
}
