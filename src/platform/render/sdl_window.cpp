/*
 * Opens an SDL window with an OpenGL 3.3 core context, collects its events and paces its frames.
 * Open builds the Impl step by step and hands it to an SdlWindow only once the context is current.
 * From then on PumpEvents drains SDL's queue through HandleEvent, which gathers flags in one
 * pending record until TakeEvents empties it. Present swaps buffers and uses the vsync and frame
 * rate settings to decide whether to wait.
 */
#include "platform/render/sdl_window.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

namespace sw {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool fullscreen = false;
    bool vsync = true;
    int targetFps = 60;
    // Performance counter value at which the next capped frame is due; 0 until Present first paces
    // a frame.
    Uint64 nextFrame = 0;
    std::vector<EventListener> listeners;
    WindowEvents pending;

    // The context goes before the window it was made for, and the video subsystem last. Open's
    // early returns also end here, so either pointer may still be null.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
SdlWindow::~SdlWindow() = default;

namespace {

// Keeps the OpenGL driver's libraries loaded until the process exits. The window system
// unloads them when the last context goes, and the leak checker, which reports at exit,
// can then no longer name the driver's own allocations (nor match their suppressions).
// A library opened once with RTLD_NODELETE is never unloaded; RTLD_NOLOAD only pins what
// is already there.
void PinGlDriver() {
    // One scan serves the whole process, so opening a second window does not repeat it.
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    std::vector<std::string> names;
    // The callback is a plain C function pointer and cannot capture, so the list travels through
    // the void pointer. Names are only gathered here; dlopen waits until the walk over the loaded
    // libraries has ended.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libgallium") || std::strstr(name, "libGL") ||
                         std::strstr(name, "libEGL") || std::strstr(name, "libLLVM") || std::strstr(name, "libglapi")))
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

bool InitVideo(bool offscreen, std::string& message) {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    message = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, WindowResult* result) {
    WindowResult local;
    // Lets every exit below write its outcome without testing whether the caller passed a result.
    WindowResult& r = result ? *result : local;
    auto impl = std::make_unique<Impl>();
    // With no display to show on, fall back to the offscreen driver rather than fail.
    bool offscreen = options.offscreen;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if (!offscreen && (!display || !*display) && (!wayland || !*wayland)) offscreen = true;
    std::string message;
    if (!InitVideo(offscreen, message)) {
        // A failed normal start gets one retry with the offscreen driver, and message then holds
        // the retry's error. A failed offscreen start has nothing left to try.
        if (offscreen || !InitVideo(true, message)) {
            r = {RenderStatus::Unsupported, "video init failed: " + message};
            return nullptr;
        }
        offscreen = true;
    }
    impl->offscreen = offscreen;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (options.multisample > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.multisample);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        r = {RenderStatus::Unsupported, std::string("window creation failed: ") + SDL_GetError()};
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        r = {RenderStatus::Unsupported, std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Runs after context creation, since only libraries already loaded can be found and pinned.
    PinGlDriver();
    impl->fullscreen = options.fullscreen && !offscreen;
    impl->targetFps = options.targetFrameRate;
    // The constructor is private, so make_unique cannot call it.
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
    // Needs the context to be current. Offscreen windows run without vsync, which leaves pacing to
    // the frame rate cap.
    window->SetVsync(options.vsync && !offscreen);
    r = {RenderStatus::Ok, {}};
    return window;
}

bool SdlWindow::offscreen() const { return impl_->offscreen; }

IVec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // Falls back to the window's size when SDL reports an empty drawable. On a high-DPI display
    // the two can differ: a 540 x 960 window at scale 2 has a 1080 x 1920 drawable.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

std::string SdlWindow::glDescription() const {
    // glGetString may return null, for example with no current context, and a std::string must not
    // be built from null.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
}

bool SdlWindow::SetVsync(bool on) {
    impl_->vsync = on;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

// Negative rates become 0, which Present treats as uncapped.
void SdlWindow::SetTargetFrameRate(int fps) { impl_->targetFps = fps < 0 ? 0 : fps; }

void SdlWindow::SetFullscreen(bool on) {
    if (impl_->offscreen) return;
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->fullscreen = on;
}

bool SdlWindow::fullscreen() const { return impl_->fullscreen; }

// Listeners are called in the order added and stay for the window's lifetime. One must not add
// another while being called, because growing the vector would invalidate PumpEvents' loop.
void SdlWindow::AddEventListener(EventListener listener) { impl_->listeners.push_back(std::move(listener)); }

// Flags are only ever raised here, so several events between two TakeEvents calls merge into one
// record that keeps no order.
bool SdlWindow::HandleEvent(const SDL_Event& e) {
    WindowEvents& out = impl_->pending;
    switch (e.type) {
        case SDL_QUIT: out.quitRequested = true; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out.quitRequested = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: out.focusLost = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: out.focusGained = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
                default: break;
            }
            // Window events count as consumed even when no flag was raised, so listeners do not
            // see them.
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: out.focusLost = true; return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: out.focusGained = true; return true;
        case SDL_KEYDOWN:
            // The repeat test makes a held key toggle once; its auto-repeats and its release fall
            // through to the listeners.
            if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!impl_->fullscreen);
                return true;
            }
            if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F3) {
                out.debugOverlayToggled = true;
                return true;
            }
            return false;
        default: return false;
    }
}

WindowEvents SdlWindow::TakeEvents() {
    WindowEvents out = impl_->pending;
    impl_->pending = {};
    return out;
}

void SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!HandleEvent(e))
            for (auto& l : impl_->listeners) l(e);
    }
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(impl_->window);
    if (impl_->vsync || impl_->targetFps <= 0) return;
    // Sleep most of the remaining frame, then spin the last millisecond for an even pace.
    Uint64 freq = SDL_GetPerformanceFrequency();
    // Ticks per frame: a 1,000,000,000 Hz counter at 60 fps gives 16,666,666.
    Uint64 period = freq / static_cast<Uint64>(impl_->targetFps);
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame, or one more than a period late, restarts the schedule from now instead of
    // rushing out frames to catch up. Smaller delays keep the old schedule, so the next wait is
    // shorter and the average rate holds.
    if (impl_->nextFrame == 0 || now > impl_->nextFrame + period) impl_->nextFrame = now;
    impl_->nextFrame += period;
    while (true) {
        now = SDL_GetPerformanceCounter();
        if (now >= impl_->nextFrame) break;
        Uint64 leftMs = (impl_->nextFrame - now) * 1000 / freq;
        // With 12.6 ms left, leftMs is 12 and the sleep is 11 ms. Stopping 1 ms short leaves room
        // for a sleep that overruns; once leftMs is 1 or 0 the loop just polls the counter.
        if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
    }
}

}  // namespace sw
