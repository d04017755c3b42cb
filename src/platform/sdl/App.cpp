#include "platform/sdl/App.h"

#include <SDL.h>

#if defined(__linux__)
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameWatch.h"
#include "platform/sdl/Controller.h"
#include "platform/sdl/RealWindowSize.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

namespace hellhand::platform {

namespace {

Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return Key::Unknown;
    }
}

// The window as Device sees it.
class WindowBackend : public DeviceBackend {
  public:
    WindowBackend(SDL_Window* w, SDL_Renderer* r) : win_(w), ren_(r) {}
    int ScreenWidth() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(ren_, &w, &h);
        return w;
    }
    int ScreenHeight() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(ren_, &w, &h);
        return h;
    }
    std::vector<Resolution> Resolutions() const override {
        std::vector<Resolution> out;
        int display = std::max(0, SDL_GetWindowDisplayIndex(win_));
        int n = SDL_GetNumDisplayModes(display);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(display, i, &m) == 0) out.push_back({m.w, m.h, m.refresh_rate});
        }
        return out;
    }
    bool FullScreen() const override {
        return (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    Resolution DesktopSize() const override {
        SDL_Rect r{0, 0, 0, 0};
        int display = std::max(0, SDL_GetWindowDisplayIndex(win_));
        if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
            SDL_DisplayMode m;
            if (SDL_GetDesktopDisplayMode(display, &m) == 0) return {m.w, m.h, m.refresh_rate};
            return {ScreenWidth(), ScreenHeight(), 0};
        }
        return {r.w, r.h, 0};
    }
    bool SetResolution(int width, int height, bool fullScreen) override {
        if (width <= 0 || height <= 0) return false;
        const Mode before = Now();
        bool ok = true;
        if (fullScreen) {
            SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
            int display = std::max(0, SDL_GetWindowDisplayIndex(win_));
            ok = SDL_GetClosestDisplayMode(display, &want, &got) != nullptr &&
                 SDL_SetWindowDisplayMode(win_, &got) == 0 &&
                 SDL_SetWindowFullscreen(win_, SDL_WINDOW_FULLSCREEN) == 0;
        } else {
            if (before.full) ok = SDL_SetWindowFullscreen(win_, 0) == 0;
            if (ok) {
                SDL_SetWindowSize(win_, width, height);
                SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
                windowed_ = {width, height};
            }
        }
        return Settle(ok && Fine(fullScreen), before,
                      "the size " + std::to_string(width) + "x" + std::to_string(height));
    }
    bool SetFullScreen(bool on) override {
        const Mode before = Now();
        if (on == before.full) return true;
        if (on) windowed_ = {before.w, before.h};
        bool ok = SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
        // Without a window manager nothing gives a window its size back on
        // leaving full screen: it would keep the screen's, or none.
        if (ok && !on) {
            SDL_SetWindowSize(win_, windowed_.first, windowed_.second);
            SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        return Settle(ok && Fine(on), before, on ? "full screen" : "a window");
    }
    // A game started in full screen where the display cannot give it (no
    // window manager) starts in its window instead of a dark slice.
    void CheckStartMode() {
        if (!FullScreen() || Fine(true)) return;
        Mode windowed;
        windowed.w = windowed_.first;
        windowed.h = windowed_.second;
        Settle(false, windowed, "full screen");
        SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // The size a window goes back to on leaving full screen.
    void KeepWindowedSize(int w, int h) {
        if (w > 0 && h > 0) windowed_ = {w, h};
    }
    // The window changed its mode or size: the loop draws everything again
    // on the window's new pixels.
    bool TakeChange() {
        const bool c = changed_;
        changed_ = false;
        return c;
    }

  private:
    struct Mode {
        bool full = false;
        Uint32 flags = 0;
        int w = 0, h = 0;
    };
    Mode Now() const {
        Mode m;
        m.flags = SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        m.full = (m.flags & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_GetWindowSize(win_, &m.w, &m.h);
        return m;
    }
    // The window is what was asked and has pixels to draw on, as large as
    // SDL takes it to be (the display's own answer, where it can be asked;
    // it may take a moment to come).
    bool Fine(bool full) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(win_, &w, &h);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(ren_, &ow, &oh);
        if (FullScreen() != full || w <= 0 || h <= 0 || ow <= 0 || oh <= 0) return false;
        for (int tries = 0; tries < 20; ++tries) {  // at most about a fifth of a second
            SDL_PumpEvents();
            const auto real = RealWindowSize(win_);
            SDL_GetWindowSize(win_, &w, &h);
            if (!real || (real->first == w && real->second == h)) return true;
            SDL_Delay(10);
        }
        return false;
    }
    // A mode that could not be had gives the last working one back.
    bool Settle(bool ok, const Mode& before, const std::string& what) {
        changed_ = true;
        if (ok) return true;
        Log::Info("The screen could not take " + what +
                  " (the display did not give the window that size); the last working mode is "
                  "back");
        SDL_SetWindowFullscreen(win_, before.flags);
        if (!before.full && before.w > 0 && before.h > 0)
            SDL_SetWindowSize(win_, before.w, before.h);
        return false;
    }
    std::pair<int, int> windowed_{540, 960};
    bool changed_ = false;

    SDL_Window* win_;
    SDL_Renderer* ren_;
};

// Whether OpenGL would run on a GPU. On Linux a GPU shows as a DRM render
// node; without one (a virtual display, a server) Mesa rasterises OpenGL in
// software.
bool HasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (int i = 128; i < 136; ++i) {
        const std::string node = "/dev/dri/renderD" + std::to_string(i);
        if (SDL_RWops* rw = SDL_RWFromFile(node.c_str(), "rb")) {
            SDL_RWclose(rw);
            return true;
        }
        if (access(node.c_str(), F_OK) == 0) return true;  // there, if not ours to open
    }
    return false;
#else
    return true;
#endif
}

int NoDisplay(const char* why) {
    std::fprintf(stderr, "hellhand: no display available: %s\n",
                 why && *why ? why : "unknown reason");
    return 1;
}

}  // namespace

int RunApp(const AppOptions& options) {
#if defined(__GLIBC__)
    // Pictures are drawn on worker threads and freed here: without a bound
    // every thread keeps an arena of freed pixels, and glibc's moving mmap
    // threshold keeps big freed surfaces too. Memory then grows over a session.
    // Blocks from 64 KiB up (textures, the GL driver's per-frame command
    // blocks) are mapped on their own and go back when freed: in the heap
    // their holes kept about 10 MiB resident under software OpenGL.
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a Wayland session its client library only prints noise; try X11
    // (and the console) instead.
    const char* wl = SDL_getenv("WAYLAND_DISPLAY");
    if (!SDL_getenv("SDL_VIDEODRIVER") && (!wl || !*wl))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    bool virtualDriver =
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    // SDL quietly falls back to a windowless driver when there is no window
    // system; only an explicit SDL_VIDEODRIVER may choose one.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (virtualDriver && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
        std::string why =
            std::string("no window system (SDL fell back to its ") + driver + " driver)";
        SDL_Quit();
        return NoDisplay(why.c_str());
    }
    if (!virtualDriver && SDL_GetNumVideoDisplays() < 1) {
        std::string err = SDL_GetError();
        SDL_Quit();
        return NoDisplay(err.c_str());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr windowOwner(SDL_CreateWindow("Hellhand", SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, std::max(200, options.width),
                                           std::max(200, options.height), flags));
    SDL_Window* window = windowOwner.get();
    if (!window) {
        std::string err = SDL_GetError();
        SDL_Quit();
        return NoDisplay(err.c_str());
    }
    SDL_SetWindowMinimumSize(window, 270, 480);
    bool software = options.renderer == AppOptions::Renderer::Software ||
                    (options.renderer == AppOptions::Renderer::Auto && !HasGpu());
    RendererPtr rendererOwner(
        software
            ? nullptr
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!rendererOwner) {
        // The window's own pixels straight to the display (X11 shared memory),
        // not through an OpenGL texture: that would load the software OpenGL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        rendererOwner.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        software = rendererOwner != nullptr;
    }
    if (!rendererOwner) {
        std::string err = SDL_GetError();
        windowOwner.reset();  // before SDL goes
        SDL_Quit();
        return NoDisplay(err.c_str());
    }
    SDL_Renderer* ren = rendererOwner.get();
    WindowBackend backend(window, ren);
    backend.KeepWindowedSize(std::max(200, options.width), std::max(200, options.height));
    backend.CheckStartMode();
    Device::SetBackend(&backend);
    {
        // The software renderer draws into the window's own surface, which keeps its pixels.
        sdl::SdlRenderer draw(ren, software, software ? SDL_GetWindowSurface(window) : nullptr);
        Engine& engine = Engine::Get();
        // The window's pixels decide the canvas: a wide window lays out the
        // screens made for it in landscape (the engine follows every resize).
        auto followWindow = [&] {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(ren, &ow, &oh);
            engine.SetScreenSize(ow, oh);
        };
        followWindow();
        if (!options.startScene.empty()) engine.LoadSceneNow(options.startScene);

        std::map<SDL_FingerID, int> fingers;
        sdl::Controllers controllers;
        int nextFinger = 1;
        Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
        const double minFrame = 1.0 / std::max(1, options.maxFps);
        int quietFrames = 0, frames = 0;
        bool forceDraw = true, textInput = false, started = false;
        [[maybe_unused]] const Scene* trimmedScene = nullptr;
        [[maybe_unused]] Uint64 lastTrim = last;
        SDL_StopTextInput();

        auto toCanvas = [&](float wx, float wy) {
            int ww = 1, wh = 1, ow = 1, oh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(ren, &ow, &oh);
            float px = wx * ow / std::max(1, ww), py = wy * oh / std::max(1, wh);
            // The canvas the next frame lays out (a resize just turned it, maybe).
            engine.SetScreenSize(ow, oh);
            const Vec2 canvas = engine.CanvasSize();
            float s, ox, oy;
            sdl::SdlRenderer::CanvasPlacement(canvas, ow, oh, s, ox, oy);
            return Vec2{(px - ox) / s, canvas.y - (py - oy) / s};
        };
        auto fingerToCanvas = [&](float nx, float ny) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            return toCanvas(nx * ww, ny * wh);
        };

        while (!engine.QuitRequested()) {
            // Idle: nothing moves and nothing changed lately, so sleep until an
            // event arrives or a task is due (never longer than a tenth of a second).
            SDL_Event ev;
            bool have = false;
            // Not while a request is under way: its answer is handled between frames.
            if (quietFrames > 30 && !engine.Busy() && !textInput && HttpInFlight() == 0) {
                double due = std::clamp(static_cast<double>(engine.NextTaskDue()), 0.0, 0.1);
                have = SDL_WaitEventTimeout(&ev, static_cast<int>(due * 1000) + 1) != 0;
            } else {
                have = SDL_PollEvent(&ev) != 0;
            }
            while (have) {
                InputEvent e;
                bool post = true;
                switch (ev.type) {
                    case SDL_QUIT:
                        engine.RequestQuit();
                        post = false;
                        break;
                    case SDL_APP_WILLENTERBACKGROUND:
                    case SDL_APP_DIDENTERBACKGROUND:
                    case SDL_APP_TERMINATING:
                        Preferences().Flush();  // the system may end us without a word
                        post = false;
                        break;
                    case SDL_RENDER_DEVICE_RESET:
                        draw.DropTextures();  // the device lost them
                        [[fallthrough]];
                    case SDL_APP_DIDENTERFOREGROUND:
                    case SDL_RENDER_TARGETS_RESET:
                        forceDraw = true;  // the picture may be gone
                        post = false;
                        break;
                    case SDL_WINDOWEVENT:
                        followWindow();
                        forceDraw = true;
                        draw.RedrawAll();
                        // A resized window has a new surface (the old pixels went with it).
                        if (software) draw.SetSurface(SDL_GetWindowSurface(window));
                        post = false;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        if ((ev.button.button != SDL_BUTTON_LEFT &&
                             ev.button.button != SDL_BUTTON_RIGHT) ||
                            ev.button.which == SDL_TOUCH_MOUSEID) {
                            post = false;
                            break;
                        }
                        e.secondary = ev.button.button == SDL_BUTTON_RIGHT;
                        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                : InputEvent::Type::PointerUp;
                        e.position = toCanvas(static_cast<float>(ev.button.x),
                                              static_cast<float>(ev.button.y));
                        break;
                    case SDL_MOUSEMOTION:
                        if (ev.motion.which == SDL_TOUCH_MOUSEID) {
                            post = false;
                            break;
                        }
                        e.type = InputEvent::Type::PointerMove;
                        e.position = toCanvas(static_cast<float>(ev.motion.x),
                                              static_cast<float>(ev.motion.y));
                        break;
                    case SDL_MOUSEWHEEL: {
                        int mx = 0, my = 0;
                        SDL_GetMouseState(&mx, &my);
                        e.type = InputEvent::Type::Wheel;
                        e.position = toCanvas(static_cast<float>(mx), static_cast<float>(my));
                        float dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                        e.wheel = {ev.wheel.preciseX * dir, ev.wheel.preciseY * dir};
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERUP:
                    case SDL_FINGERMOTION: {
                        auto it = fingers.find(ev.tfinger.fingerId);
                        if (it == fingers.end())
                            it = fingers.emplace(ev.tfinger.fingerId, nextFinger++).first;
                        e.pointerId = it->second;
                        e.position = fingerToCanvas(ev.tfinger.x, ev.tfinger.y);
                        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                 : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                           : InputEvent::Type::PointerMove;
                        if (ev.type == SDL_FINGERUP) fingers.erase(it);
                        break;
                    }
                    case SDL_KEYDOWN:
                        e.type = InputEvent::Type::KeyDown;
                        e.key = MapKey(ev.key.keysym.sym);
                        // The engine lets held keys repeat only where that helps (focus, scrolling,
                        // deleting).
                        e.repeat = ev.key.repeat != 0;
                        e.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                        if (e.key == Key::Unknown) post = false;
                        if (e.key == Key::F11 && !ev.key.repeat) {
                            Device::SetFullScreen(!Device::FullScreen());
                            post = false;
                        }
                        break;
                    case SDL_CONTROLLERDEVICEADDED:
                    case SDL_CONTROLLERDEVICEREMOVED:
                    case SDL_CONTROLLERBUTTONDOWN:
                    case SDL_CONTROLLERAXISMOTION:
                        e.type = InputEvent::Type::KeyDown;
                        e.key = controllers.Translate(ev);
                        post = e.key != Key::Unknown;
                        break;
                    case SDL_TEXTINPUT:
                        e.type = InputEvent::Type::TextInput;
                        e.text = ev.text.text;
                        break;
                    default:
                        post = false;
                        break;
                }
                if (post) engine.PostInput(std::move(e));
                have = SDL_PollEvent(&ev) != 0;
            }

            // A new mode or size: its surface is new, and all of it is drawn again.
            if (backend.TakeChange()) {
                forceDraw = true;
                draw.RedrawAll();
                if (software) draw.SetSurface(SDL_GetWindowSurface(window));
            }

            followWindow();
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            // A long stall (a dragged window, a debugger) is not game time.
            engine.Frame(static_cast<float>(std::min(dt, 0.1)));

            if (engine.WantsTextInput() != textInput) {
                textInput = engine.WantsTextInput();
                if (textInput) {
                    // Where the field is, so a phone keeps it above its keyboard.
                    if (Component* f = engine.TextFocus()) {
                        int ow = 1, oh = 1, ww = 1, wh = 1;
                        SDL_GetRendererOutputSize(ren, &ow, &oh);
                        SDL_GetWindowSize(window, &ww, &wh);
                        float s, ox, oy;
                        const Vec2 canvas = engine.CanvasSize();
                        sdl::SdlRenderer::CanvasPlacement(canvas, ow, oh, s, ox, oy);
                        Rect b = f->GetNode().WorldBounds();
                        float kx = static_cast<float>(ww) / static_cast<float>(ow),
                              ky = static_cast<float>(wh) / static_cast<float>(oh);
                        SDL_Rect r{static_cast<int>((ox + b.x * s) * kx),
                                   static_cast<int>((oy + (canvas.y - b.y - b.h) * s) * ky),
                                   static_cast<int>(b.w * s * kx), static_cast<int>(b.h * s * ky)};
                        SDL_SetTextInputRect(&r);
                    }
                    SDL_StartTextInput();
                } else {
                    SDL_StopTextInput();
                }
            }

            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(ren, &ow, &oh);
            bool drew = false;
            {
                // A frame that hangs while drawing is named like one that
                // hangs in its logic.
                frame_watch::Drawing watched("drawing");
                if (Scene* scene = engine.ActiveScene()) {
                    if (draw.Prepare(*scene, ow, oh) || forceDraw) {
                        draw.Draw();
                        frame_watch::Step("drawing: presenting");
                        SDL_RenderPresent(ren);
                        drew = true;
                    }
                } else if (forceDraw) {
                    SDL_SetRenderDrawColor(ren, 7, 4, 5, 255);
                    SDL_RenderClear(ren);
                    frame_watch::Step("drawing: presenting");
                    SDL_RenderPresent(ren);
                    drew = true;
                }
            }
            forceDraw = false;
            quietFrames = drew ? 0 : quietFrames + 1;
            // Every pass counts, drawn or not: a screen at rest draws nothing,
            // and the count must still run out.
            if (options.quitAfterFrames > 0 && ++frames >= options.quitAfterFrames) engine.Quit();
#if defined(__GLIBC__)
            // A new screen frees the last one's pictures; give the freed pages back
            // (glibc keeps them otherwise), and every few seconds while frames are
            // drawn too: new pictures and the driver's work leave holes in the heap.
            // A trim costs about a millisecond.
            if (drew && (engine.ActiveScene() != trimmedScene || now - lastTrim >= 5 * freq)) {
                malloc_trim(0);
                trimmedScene = engine.ActiveScene();
                lastTrim = now;
            }
#endif
            if (drew && !engine.QuitRequested() && !started) {
                // What the first frame does not need starts once it is up.
                started = true;
                controllers.Start();
                AudioEngine::OpenInBackground();
            }
            // Cap the rate whatever the present did (vsync is not always real:
            // virtual displays return at once). Ambient loops alone (a bobbing
            // portrait, a pulsing glow) get a third of it: slow motion needs no more.
            double target = engine.OnlyLooping() ? 3 * minFrame : minFrame;
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            // The wait runs the handlers of requests answered meanwhile, so a
            // cloud flow's next request does not wait for the next frame.
            if (spent < target) DeliverHttpWhileWaiting(target - spent);
        }
        engine.Reset();
    }
    Preferences().Flush();
    Device::SetBackend(nullptr);
    // The sound device stops on its own thread while the window goes.
    AudioEngine::BeginClose();
    rendererOwner.reset();  // the renderer before its window, both before SDL goes
    windowOwner.reset();
    AudioEngine::FinishClose();
    SDL_Quit();
    return 0;
}

}  // namespace hellhand::platform
