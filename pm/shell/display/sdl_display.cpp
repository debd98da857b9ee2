// The SDL2 display: a window of the screen's size showing the framebuffer 1:1 with the
// current pointer drawn over it, mouse and keyboard input passed on in screen coordinates,
// and a short tone for each alarm when an audio device is available.
#include <SDL.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <cstdlib>
#include <vector>

#define INCL_WIN
#include <os2.h>

#include "shell/display/display.h"
#include "gpi/pointers.h"
#include "gpi/screen.h"

namespace pm::display {

namespace {

constexpr int kAudioRate = 22050;

class SdlDisplay : public Display {
  public:
    ~SdlDisplay() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (pointerTex_) SDL_DestroyTexture(pointerTex_);
        if (screenTex_) SDL_DestroyTexture(screenTex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool Open(std::string &error) {
        ScreenState *s = Screen();
        if (!s) {
            error = "no screen: the session is not initialised";
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        cx_ = s->cx;
        cy_ = s->cy;
        window_ = SDL_CreateWindow("Desktop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cx_,
                                   cy_, 0);
        if (!window_) {
            error = std::string("cannot open the desktop window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the desktop window: ") + SDL_GetError();
            return false;
        }
        screenTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, cx_, cy_);
        pointerTex_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kPointerMaxSide, kPointerMaxSide);
        if (!screenTex_ || !pointerTex_) {
            error = std::string("cannot make the screen texture: ") + SDL_GetError();
            return false;
        }
        SDL_SetTextureBlendMode(pointerTex_, SDL_BLENDMODE_BLEND);
        SDL_ShowCursor(SDL_DISABLE);  // the desktop's own pointer is drawn instead
        OpenAudio();
        lastAlarm_ = __atomic_load_n(&s->alarmSeq, __ATOMIC_ACQUIRE);
        Present(true);
        return true;
    }

    const char *Kind() const override { return "sdl"; }

    void Pump(int timeoutMs, const InputCallback &onInput) override {
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, timeoutMs > 0 ? timeoutMs : 0)) {
            Handle(ev, onInput);
            while (SDL_PollEvent(&ev)) Handle(ev, onInput);
        }
        Present(false);
        SoundAlarms();
    }

    bool CaptureShown(std::vector<uint32_t> &pels) override {
        Present(true);
        pels.assign(static_cast<size_t>(cx_) * cy_, 0);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pels.data(),
                                 cx_ * 4) != 0)
            return false;
        for (uint32_t &p : pels) p &= 0xFFFFFF;
        return true;
    }

  private:
    // Whether sound may be there: a sound server, sound devices, or a driver asked for; the
    // audio libraries write to standard error when they look and find nothing.
    static bool SoundMayExist() {
        if (std::getenv("SDL_AUDIODRIVER")) return true;
        if (access("/dev/snd", F_OK) == 0) return true;
        const char *run = std::getenv("XDG_RUNTIME_DIR");
        if (!run || !*run) return false;
        for (const char *sock : {"/pulse/native", "/pipewire-0"})
            if (access((std::string(run) + sock).c_str(), F_OK) == 0) return true;
        return false;
    }

    void OpenAudio() {
        if (!SoundMayExist() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_) SDL_PauseAudioDevice(audio_, 0);
    }

    // A short tone per alarm: higher for warnings, lower and doubled for errors.
    void SoundAlarms() {
        ScreenState *s = Screen();
        if (!s) return;
        uint32_t seq = __atomic_load_n(&s->alarmSeq, __ATOMIC_ACQUIRE);
        if (seq == lastAlarm_) return;
        lastAlarm_ = seq;
        if (!audio_) return;
        uint32_t kind = s->lastAlarm;
        double freq = kind == WA_WARNING ? 880 : kind == WA_NOTE ? 660 : 330;
        int beeps = kind == WA_ERROR ? 2 : 1;
        std::vector<int16_t> pcm;
        for (int b = 0; b < beeps; ++b) {
            for (int i = 0; i < kAudioRate / 8; ++i)
                pcm.push_back(
                    static_cast<int16_t>(6000 * std::sin(2 * M_PI * freq * i / kAudioRate)));
            pcm.insert(pcm.end(), kAudioRate / 20, 0);
        }
        SDL_QueueAudio(audio_, pcm.data(), static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
    }

    void Handle(const SDL_Event &ev, const InputCallback &onInput) {
        InputEvent in;
        switch (ev.type) {
            case SDL_QUIT:
                in.kind = InputKind::Quit;
                break;
            case SDL_MOUSEMOTION:
                in.kind = InputKind::MouseMove;
                in.x = ev.motion.x;
                in.y = cy_ - 1 - ev.motion.y;
                in.time = ev.motion.timestamp;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                in.kind =
                    ev.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp;
                in.x = ev.button.x;
                in.y = cy_ - 1 - ev.button.y;
                in.time = ev.button.timestamp;
                in.button = ev.button.button == SDL_BUTTON_LEFT     ? 1
                            : ev.button.button == SDL_BUTTON_RIGHT  ? 2
                            : ev.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                    : 0;
                if (!in.button) return;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The key by its place on the keyboard; the routing gives it its character,
                // virtual key and shift state.
                in.kind = InputKind::Key;
                in.time = ev.key.timestamp;
                in.scancode = ScanCodeOfSdlKey(ev.key.keysym.scancode);
                if (!in.scancode) return;
                if (ev.type == SDL_KEYUP)
                    in.flags = KC_KEYUP | KC_PREVDOWN;
                else if (ev.key.repeat)
                    in.flags = KC_PREVDOWN;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) Present(true);
                return;
            default:
                return;
        }
        if (onInput) onInput(in);
    }

    void Present(bool force) {
        ScreenState *s = Screen();
        if (!s) return;
        uint32_t frame = __atomic_load_n(&s->frameSeq, __ATOMIC_ACQUIRE);
        uint32_t ptr = __atomic_load_n(&s->pointerSeq, __ATOMIC_ACQUIRE);
        HPOINTER shown = __atomic_load_n(&s->pointer, __ATOMIC_ACQUIRE);
        if (!force && frame == lastFrame_ && ptr == lastPointerSeq_ && shown == lastPointer_)
            return;
        if (force || frame != lastFrame_)
            SDL_UpdateTexture(screenTex_, nullptr, s->framebuffer, cx_ * 4);
        lastFrame_ = frame;
        lastPointerSeq_ = ptr;
        bool havePointer = false;
        if (PointerImageOf(shown)) havePointer = true;
        lastPointer_ = shown;
        SDL_RenderCopy(renderer_, screenTex_, nullptr, nullptr);
        if (havePointer) {
            SDL_Rect src{0, 0, image_.cx, image_.cy};
            SDL_Rect dst{s->pointerX - image_.xHot,
                         (cy_ - 1 - s->pointerY) - (image_.cy - 1 - image_.yHot), image_.cx,
                         image_.cy};
            SDL_RenderCopy(renderer_, pointerTex_, &src, &dst);
        }
        SDL_RenderPresent(renderer_);
    }

    // Loads the image of the pointer shown into the pointer texture when it changed.
    bool PointerImageOf(HPOINTER shown) {
        if (!shown) return false;
        if (shown == lastPointer_ && havePointerImage_) return true;
        havePointerImage_ = PointerImageOfCurrent(image_);
        if (!havePointerImage_) return false;
        std::vector<uint32_t> px(kPointerMaxSide * kPointerMaxSide, 0);
        for (int y = 0; y < image_.cy; ++y)
            for (int x = 0; x < image_.cx; ++x) {
                uint32_t v = image_.pixels[y * image_.cx + x];
                px[y * kPointerMaxSide + x] = (v >> 24) >= 128 ? (v | 0xFF000000u) : 0;
            }
        SDL_UpdateTexture(pointerTex_, nullptr, px.data(), kPointerMaxSide * 4);
        return true;
    }

    int cx_ = 0, cy_ = 0;
    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    SDL_Texture *screenTex_ = nullptr;
    SDL_Texture *pointerTex_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    uint32_t lastFrame_ = ~0u, lastPointerSeq_ = ~0u, lastAlarm_ = 0;
    HPOINTER lastPointer_ = 0;
    bool havePointerImage_ = false;
    PointerImage image_;
};

}  // namespace

bool SdlAvailable() {
    const char *x = std::getenv("DISPLAY");
    const char *w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<Display> OpenSdlDisplay(std::string &error) {
    auto d = std::make_unique<SdlDisplay>();
    if (!d->Open(error)) return nullptr;
    return d;
}

}  // namespace pm::display
