#include "platform/frontend/window.h"

#include <SDL.h>
#include <fcntl.h>
#ifdef PLATFORM_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontend/audio_mixer.h"
#include "platform/frontend/scaler.h"

namespace platform::frontend {
namespace {

// Sends stderr to /dev/null for its lifetime.
class QuietStderr {
  public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null_fd >= 0) {
            ::dup2(null_fd, STDERR_FILENO);
        }
        if (null_fd >= 0) {
            ::close(null_fd);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

using Clock = std::chrono::steady_clock;

// How far ahead of the wall clock the machine may run between two retraces instead of waiting:
// a little more than one period of a 189 Hz timer, so consecutive timer interrupts share a
// wake-up. A key then takes effect at most this much later in machine time.
constexpr auto RUN_AHEAD = std::chrono::milliseconds(6);

// How often the size the display really gives the window is looked up besides after window
// events and fullscreen switches, in retraces.
constexpr int SIZE_CHECK_FRAMES = 30;

// Set-1 make code of an SDL key; 0 for keys the keyboard model leaves out. Extended keys (E0h
// prefix) have bit 8 set.
constexpr int EXTENDED = 0x100;
int set1_code(SDL_Scancode key) {
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
        static constexpr std::uint8_t LETTERS[26] = {
            0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
            0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        return LETTERS[key - SDL_SCANCODE_A];
    }
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0) {
        return 0x02 + (key - SDL_SCANCODE_1);
    }
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) {
        return 0x3B + (key - SDL_SCANCODE_F1);
    }
    switch (key) {
        case SDL_SCANCODE_RETURN:
            return 0x1C;
        case SDL_SCANCODE_ESCAPE:
            return 0x01;
        case SDL_SCANCODE_BACKSPACE:
            return 0x0E;
        case SDL_SCANCODE_TAB:
            return 0x0F;
        case SDL_SCANCODE_SPACE:
            return 0x39;
        case SDL_SCANCODE_MINUS:
            return 0x0C;
        case SDL_SCANCODE_EQUALS:
            return 0x0D;
        case SDL_SCANCODE_LEFTBRACKET:
            return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 0x1B;
        case SDL_SCANCODE_BACKSLASH:
            return 0x2B;
        case SDL_SCANCODE_SEMICOLON:
            return 0x27;
        case SDL_SCANCODE_APOSTROPHE:
            return 0x28;
        case SDL_SCANCODE_GRAVE:
            return 0x29;
        case SDL_SCANCODE_COMMA:
            return 0x33;
        case SDL_SCANCODE_PERIOD:
            return 0x34;
        case SDL_SCANCODE_SLASH:
            return 0x35;
        case SDL_SCANCODE_CAPSLOCK:
            return 0x3A;
        case SDL_SCANCODE_F11:
            return 0x57;
        case SDL_SCANCODE_F12:
            return 0x58;
        case SDL_SCANCODE_LCTRL:
            return 0x1D;
        case SDL_SCANCODE_LSHIFT:
            return 0x2A;
        case SDL_SCANCODE_LALT:
            return 0x38;
        case SDL_SCANCODE_RCTRL:
            return EXTENDED | 0x1D;
        case SDL_SCANCODE_RSHIFT:
            return 0x36;
        case SDL_SCANCODE_RALT:
            return EXTENDED | 0x38;
        case SDL_SCANCODE_INSERT:
            return EXTENDED | 0x52;
        case SDL_SCANCODE_HOME:
            return EXTENDED | 0x47;
        case SDL_SCANCODE_PAGEUP:
            return EXTENDED | 0x49;
        case SDL_SCANCODE_DELETE:
            return EXTENDED | 0x53;
        case SDL_SCANCODE_END:
            return EXTENDED | 0x4F;
        case SDL_SCANCODE_PAGEDOWN:
            return EXTENDED | 0x51;
        case SDL_SCANCODE_RIGHT:
            return EXTENDED | 0x4D;
        case SDL_SCANCODE_LEFT:
            return EXTENDED | 0x4B;
        case SDL_SCANCODE_DOWN:
            return EXTENDED | 0x50;
        case SDL_SCANCODE_UP:
            return EXTENDED | 0x48;
        case SDL_SCANCODE_KP_DIVIDE:
            return EXTENDED | 0x35;
        case SDL_SCANCODE_KP_ENTER:
            return EXTENDED | 0x1C;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 0x37;
        case SDL_SCANCODE_KP_MINUS:
            return 0x4A;
        case SDL_SCANCODE_KP_PLUS:
            return 0x4E;
        case SDL_SCANCODE_KP_7:
            return 0x47;
        case SDL_SCANCODE_KP_8:
            return 0x48;
        case SDL_SCANCODE_KP_9:
            return 0x49;
        case SDL_SCANCODE_KP_4:
            return 0x4B;
        case SDL_SCANCODE_KP_5:
            return 0x4C;
        case SDL_SCANCODE_KP_6:
            return 0x4D;
        case SDL_SCANCODE_KP_1:
            return 0x4F;
        case SDL_SCANCODE_KP_2:
            return 0x50;
        case SDL_SCANCODE_KP_3:
            return 0x51;
        case SDL_SCANCODE_KP_0:
            return 0x52;
        case SDL_SCANCODE_KP_PERIOD:
            return 0x53;
        default:
            return 0;
    }
}

void audio_callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->render(reinterpret_cast<std::int16_t*>(stream),
                                            bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

class WindowFrontend : public Frontend {
  public:
    WindowFrontend(Session& session, Pc& pc) : session_(session), pc_(pc) {}
    ~WindowFrontend() override {
        if (audio_device_ != 0) {
            SDL_CloseAudioDevice(audio_device_);
        }
        pc_.set_audio_out(nullptr);
        if (staging_ != nullptr) {
            SDL_FreeSurface(staging_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
    }
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    bool open(const Options& options) {
        int scale = options.scale;
        SDL_Rect bounds{0, 0, SCREEN_WIDTH * 2, SCREEN_HEIGHT * 2};
        const bool bounds_known = SDL_GetDisplayUsableBounds(0, &bounds) == 0;
        if (scale == 0) {
            // Leave room for the window's frame.
            scale = std::max(
                1, std::min((bounds.w - 16) / SCREEN_WIDTH, (bounds.h - 64) / SCREEN_HEIGHT));
        } else if (bounds_known && scale > 1 &&
                   (SCREEN_WIDTH * scale > bounds.w || SCREEN_HEIGHT * scale > bounds.h)) {
            const int fits =
                std::max(1, std::min(bounds.w / SCREEN_WIDTH, bounds.h / SCREEN_HEIGHT));
            throw UsageError("--scale " + std::to_string(scale) + " makes a " +
                             std::to_string(SCREEN_WIDTH * scale) + "x" +
                             std::to_string(SCREEN_HEIGHT * scale) +
                             " window, larger than the display (" + std::to_string(bounds.w) + "x" +
                             std::to_string(bounds.h) + "); the largest scale that fits is " +
                             std::to_string(fits));
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window_ = SDL_CreateWindow("pinball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, flags);
        if (window_ == nullptr) {
            return false;
        }
        SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (SDL_GetWindowSurface(window_) == nullptr) {
            return false;
        }
#ifdef PLATFORM_WINDOW_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            x11_display_ = info.info.x11.display;
        }
#endif
        open_audio();
        wall_base_ = Clock::now();
        virtual_base_ = pc_.now();
        return true;
    }

    void before_advance(Pc& pc, VirtualTime target) override {
        session_.before_advance(pc);
        pass_sound(pc);
        if (closed_at_) {
            if (pc.frame_number() >= *closed_at_ + CLOSING_FRAMES) {
                throw PowerOff{};
            }
            return;
        }
        const auto due = wall_time_of(target);
        auto now = Clock::now();
        if (now - due > std::chrono::milliseconds(250)) {
            // Far behind (the machine was held up): keep going from here instead of rushing.
            wall_base_ = now;
            virtual_base_ = target;
            poll_events(pc);
            return;
        }
        // One wait up to the due time, cut short by window and key events. A retrace waits for
        // its time to within a millisecond, so frames are shown evenly; the events between two
        // retraces (timer interrupts, display edges) may run up to RUN_AHEAD early, so that one
        // wake-up serves several of them.
        const auto run_ahead = target >= next_retrace_ ? std::chrono::milliseconds(1) : RUN_AHEAD;
        if (due - now < run_ahead) {
            // Events that come in a burst share one look at the window's queue.
            if (now - last_poll_ >= std::chrono::milliseconds(1)) {
                poll_events(pc);
                last_poll_ = now;
            }
            return;
        }
        while (due - now >= std::chrono::milliseconds(1)) {
            const auto wait_ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            wait_for_events(pc, static_cast<int>(wait_ms));
            now = Clock::now();
        }
        last_poll_ = now;
    }

    void on_retrace(Pc& pc, const Frame& frame) override {
        next_retrace_ = pc.now() + FRAME_UNITS;
        session_.on_retrace(pc, frame);
        if (!closed_at_) {
            present(frame);
        }
    }

    VirtualTime next_deadline(const Pc& /*pc*/) const override {
        return std::numeric_limits<VirtualTime>::max();
    }

  private:
    void open_audio() {
        // A machine without a sound card is played in silence; the audio libraries' own
        // complaints about it on stderr are held back while the device is looked for.
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return;  // no audio device: silence
        }
        SDL_AudioSpec want{};
        want.freq = AUDIO_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = audio_callback;
        want.userdata = &mixer_;
        SDL_AudioSpec have{};
        audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_device_ == 0) {
            // Without a device the audio subsystem would only keep a thread that looks for
            // devices again and again.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        mixer_.set_machine_time(pc_.now());
        pc_.set_audio_out(&mixer_);
        SDL_PauseAudioDevice(audio_device_, 0);
    }

    Clock::time_point wall_time_of(VirtualTime time) const {
        const auto units = time > virtual_base_ ? time - virtual_base_ : 0;
        const auto nanoseconds = static_cast<std::int64_t>(static_cast<unsigned __int128>(units) *
                                                           1'000'000'000 / UNITS_PER_SECOND);
        return wall_base_ + std::chrono::nanoseconds(nanoseconds);
    }

    void pass_sound(Pc& pc) {
        if (audio_device_ != 0) {
            mixer_.add_speaker_events(pc.speaker_events());
            mixer_.set_machine_time(pc.now());
        }
        pc.clear_speaker_events();
    }

    // One look at the display's queue, then the events it brought, without looking again for
    // each of them.
    void poll_events(Pc& pc) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handle_event(pc, event);
        }
    }

    // Sleeps up to `wait_ms` milliseconds, cut short by the window's events, and handles them.
    // On X11 the sleep is one wait on the display connection: SDL's own timed wait looks through
    // the display's queue many times on every call, and the wait comes up several times a frame.
    void wait_for_events(Pc& pc, int wait_ms) {
#ifdef PLATFORM_WINDOW_X11
        if (x11_display_ != nullptr) {
            XFlush(x11_display_);
            if (XEventsQueued(x11_display_, QueuedAlready) == 0) {
                pollfd connection{ConnectionNumber(x11_display_), POLLIN, 0};
                if (::poll(&connection, 1, wait_ms) == 0) {
                    return;
                }
            }
            poll_events(pc);
            return;
        }
#endif
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms) != 0) {
            handle_event(pc, event);
            poll_events(pc);
        }
    }

    void handle_event(Pc& pc, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                close_window(pc);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handle_key(pc, event.key);
                break;
            case SDL_WINDOWEVENT:
                // The window's memory is new or the display needs all of it again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    scaler_.invalidate();
                    frames_to_size_check_ = 0;
                }
                break;
            default:
                break;
        }
    }

    // The window goes at once; the program is asked to end the game as Y at its quit prompt
    // would, so that the scores so far reach the launcher.
    void close_window(Pc& pc) {
        if (closed_at_) {
            return;
        }
        closed_at_ = pc.frame_number();
        SDL_HideWindow(window_);
        if (audio_device_ != 0) {
            SDL_PauseAudioDevice(audio_device_, 1);
        }
        pc.request_close();
    }

    void handle_key(Pc& pc, const SDL_KeyboardEvent& key) {
        // Alt+Enter belongs to the window: its Enter reaches the program neither pressed nor
        // released.
        if (key.keysym.scancode == SDL_SCANCODE_RETURN) {
            if (key.type == SDL_KEYDOWN && (key.keysym.mod & KMOD_ALT)) {
                if (!key.repeat) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    frames_to_size_check_ = 0;
                }
                enter_taken_ = true;
                return;
            }
            if (key.type == SDL_KEYUP && enter_taken_) {
                enter_taken_ = false;
                return;
            }
        }
        const int code = set1_code(key.keysym.scancode);
        if (code == 0) {
            return;
        }
        if (code & EXTENDED) {
            pc.press_key_byte(0xE0);
        }
        // Held keys repeat their make code, as a keyboard's typematic repeat does.
        const auto byte = static_cast<std::uint8_t>(code & 0x7F);
        pc.press_key_byte(key.type == SDL_KEYUP ? static_cast<std::uint8_t>(byte | 0x80) : byte);
    }

    // The size the display really gives the window. SDL takes a fullscreen switch as done when it
    // asks for it, and makes the window's memory desktop-sized; without a window manager to carry
    // the switch out the window keeps its size, and a picture centred in the desktop-sized memory
    // would be cut off. On X11 the window's size is asked of the X server.
    void look_up_shown_size() {
        SDL_GetWindowSize(window_, &shown_width_, &shown_height_);
#ifdef PLATFORM_WINDOW_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) !=
                0) {
                shown_width_ = attributes.width;
                shown_height_ = attributes.height;
            }
        }
#endif
    }

    // Draws what changed since the last frame straight into the window's memory and sends only
    // those rectangles to the display; an unchanged picture costs a comparison and nothing else.
    // The picture is scaled and centred to the part of that memory that the window shows.
    void present(const Frame& frame) {
        if (--frames_to_size_check_ <= 0) {
            look_up_shown_size();
            frames_to_size_check_ = SIZE_CHECK_FRAMES;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) {
            return;
        }
        if (surface != surface_) {
            surface_ = surface;
            scaler_.invalidate();
        }
        SDL_Surface* canvas = canvas_for(surface);
        if (canvas == nullptr) {
            return;
        }
        if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) {
            return;
        }
        const SDL_PixelFormat& format = *canvas->format;
        const Size area = shown_area({canvas->w, canvas->h}, {shown_width_, shown_height_});
        const PixelTarget target{
            .pixels = static_cast<std::uint8_t*>(canvas->pixels),
            .pitch = canvas->pitch,
            .width = area.width,
            .height = area.height,
            .format = PixelFormat{.bytes_per_pixel = format.BytesPerPixel,
                                  .red_shift = format.Rshift,
                                  .green_shift = format.Gshift,
                                  .blue_shift = format.Bshift,
                                  .red_loss = format.Rloss,
                                  .green_loss = format.Gloss,
                                  .blue_loss = format.Bloss,
                                  .alpha_mask = format.Amask},
        };
        const std::vector<Rect>& changed = scaler_.draw(frame, target);
        if (SDL_MUSTLOCK(canvas)) {
            SDL_UnlockSurface(canvas);
        }
        if (changed.empty()) {
            return;
        }
        rects_.clear();
        for (const Rect& rect : changed) {
            SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
            if (canvas != surface) {
                SDL_BlitSurface(canvas, &area, surface, &area);
            }
            rects_.push_back(area);
        }
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }

    // The surface the picture is drawn into: the window's own when its pixels are 2 to 4 bytes of
    // packed RGB, otherwise (a palette display) a 32-bit copy blitted into it.
    SDL_Surface* canvas_for(SDL_Surface* surface) {
        const SDL_PixelFormat& format = *surface->format;
        if (format.BytesPerPixel >= 2 && format.palette == nullptr) {
            return surface;
        }
        if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
            if (staging_ != nullptr) {
                SDL_FreeSurface(staging_);
            }
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                      SDL_PIXELFORMAT_RGB888);
            scaler_.invalidate();
        }
        return staging_;
    }

    Session& session_;
    Pc& pc_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window surface drawn into last, owned by SDL
    SDL_Surface* staging_ = nullptr;  // only for a window surface the scaler cannot draw into
    PictureScaler scaler_;
    std::vector<SDL_Rect> rects_;
    SDL_AudioDeviceID audio_device_ = 0;
#ifdef PLATFORM_WINDOW_X11
    Display* x11_display_ = nullptr;  // the window's X server connection, owned by SDL
#endif
    bool enter_taken_ = false;
    int shown_width_ = 0;
    int shown_height_ = 0;
    int frames_to_size_check_ = 0;
    std::optional<std::uint64_t> closed_at_;  // the frame at which the window was closed
    AudioMixer mixer_;
    // The virtual time of the next retrace start (every frame is FRAME_UNITS long).
    VirtualTime next_retrace_ = 0;
    Clock::time_point wall_base_;
    Clock::time_point last_poll_;
    VirtualTime virtual_base_ = 0;
};

// SDL falls back to a display that shows nothing (offscreen, dummy) when there is no real one;
// those count as a display only when asked for by name.
bool display_available() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested != nullptr && *requested != '\0') {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<Frontend> open_window(const Options& options, Session& session, Pc& pc) {
    // The window draws its own scaled picture straight into the window's memory; SDL's default
    // of passing that memory through an OpenGL texture costs far more than the drawing wherever
    // OpenGL is a software rasterizer (a virtual X server, a VM, a remote desktop). A user who
    // sets SDL_FRAMEBUFFER_ACCELERATION in the environment keeps their choice: it wins over a
    // hint set here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!display_available() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        return nullptr;
    }
    auto window = std::make_unique<WindowFrontend>(session, pc);
    if (!window->open(options)) {
        return nullptr;
    }
    return window;
}

}  // namespace platform::frontend
