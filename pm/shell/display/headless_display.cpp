// The headless display: nothing is shown and no input comes; the screen lives on in the
// session for screenshots and automation.
#include <thread>

#include "shell/display/display.h"

namespace pm::display {

namespace {

class HeadlessDisplay : public Display {
  public:
    const char *Kind() const override { return "headless"; }
    void Pump(int timeoutMs, const InputCallback &) override {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    }
    bool CaptureShown(std::vector<uint32_t> &) override { return false; }
};

}  // namespace

std::unique_ptr<Display> OpenSdlDisplay(std::string &error);
bool SdlAvailable();

std::unique_ptr<Display> OpenDisplay(const std::string &kind, std::string &error) {
    if (kind == "headless") return std::make_unique<HeadlessDisplay>();
    if (kind == "sdl") return OpenSdlDisplay(error);
    if (kind == "auto") {
        if (SdlAvailable()) {
            std::string ignored;
            if (auto d = OpenSdlDisplay(ignored)) return d;
        }
        return std::make_unique<HeadlessDisplay>();
    }
    error = "unknown display '" + kind + "' (sdl, headless or auto)";
    return nullptr;
}

}  // namespace pm::display
