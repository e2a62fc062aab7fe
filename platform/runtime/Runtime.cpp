/*
 * Takes the data folder, opens the window and its renderer, then runs the game frame by frame
 * until something ends it. In a frame, window events and then scripted ones become calls on the
 * stage and the engine; the stage then runs the frame, screenshots are read and the picture is
 * shown. Steps that end the game set closed_ or status_, which run() reads. Handles are stored in
 * members as soon as they exist, so the destructor can also undo an open() that stopped halfway.
 */
#include "platform/runtime/Runtime.h"

#include "platform/display/Cursor.h"
#include "platform/display/Engine.h"
#include "platform/display/TextureData.h"
#include "platform/input/TextInput.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"

#include <SDL_image.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
Runtime*& currentRuntime() {
    static Runtime* r = nullptr;
    return r;
}
constexpr double kVirtualFrameMs = 1000.0 / 60.0;

// A signal handler may do very little, so it only sets this flag; pumpEvents() reads it once a
// frame and ends the loop as a window close would.
volatile std::sig_atomic_t gHangUp = 0;

extern "C" void onHangUp(int) {
    gHangUp = 1;
}

// SDL turns SIGINT and SIGTERM into a quit; a closed terminal (SIGHUP) would end the game on the spot and
// lose what waits for the normal end's flush. A game started to ignore it (nohup) goes on ignoring it.
void watchHangUp() {
    struct sigaction old {};
    if (sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction sa {};
    sa.sa_handler = onHangUp;
    sigemptyset(&sa.sa_mask);
    // System calls that the signal interrupts are resumed where possible, instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace

// options_ is declared before script_, so it is filled by the time its script moves on. From then
// on the events are read through script_, not through options().
Runtime::Runtime(RunOptions options) : options_(std::move(options)), script_(std::move(options_.script)) {
    currentRuntime() = this;
}

Runtime::~Runtime() {
    // A newer Runtime may have taken this place already, and its pointer must stay.
    if (currentRuntime() == this) {
        currentRuntime() = nullptr;
    }
    // The order matters: the engine default and the textures are told to let go before the
    // renderer is destroyed, the renderer goes before its window, and SDL itself is shut down
    // last.
    Engine::setDefaultRenderer(nullptr);
    if (cursor_) {
        SDL_FreeCursor(cursor_);
    }
    if (renderer_) {
        TextureData::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

Runtime* Runtime::current() {
    return currentRuntime();
}

bool Runtime::open(std::string* error) {
    std::string lockMessage;
    // Comes before anything is shown, so a second game is turned away without a window. Leftover
    // temporary files are removed only when the lock is held, as they could otherwise belong to a
    // game that is still saving.
    switch (dataFolder_.acquire(LocalStore::dataDir(), lockMessage)) {
    case DataFolderLock::Result::Held:
        LocalStore::removeStaleTempFiles(); // no other game writes here now
        break;
    case DataFolderLock::Result::InUse:
        if (error) {
            *error = lockMessage;
        }
        return false;
    case DataFolderLock::Result::NotTaken:
        std::fprintf(stderr, "zendral: %s; the game goes on without it\n", lockMessage.c_str());
        break;
    }
    watchHangUp();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver named from outside is a deliberate choice, even an invisible one, so both "no
    // display" tests below are skipped for it. An empty variable counts as not set.
    bool driverAsked = asked && *asked;
    if (options_.headless) {
        // SDL reads these when it starts, so they must be set before SDL_Init(). The last
        // argument, 1, replaces values that came from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        driverAsked = true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!driverAsked && !(x11 && *x11) && !(wayland && *wayland)) {
        // Asking SDL would only add the window systems' own complaints to the one line the player reads.
        if (error) {
            *error = "no display found; run with --headless to play without one";
        }
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (error) {
            *error = std::string("no display (") + SDL_GetError() + "); run with --headless to play without one";
        }
        return false;
    }
    // Set at once, so the destructor shuts SDL down even when a later step here answers false.
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL falls back to an invisible window when there is no screen; a player would see nothing.
    if (!driverAsked && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        if (error) {
            *error = "no display found; run with --headless to play without one";
        }
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (options_.software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    if (!createWindow(options_.width, options_.height, error)) {
        return false;
    }
    int w = options_.width, h = options_.height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Sends no resize event, and also sets the full screen size, which later resizes leave alone.
    NativeStage::instance().setInitialSize(w, h);
    Engine::setDefaultRenderer(renderer_);
    if (options_.virtualClock) {
        Clock::useVirtual(true);
    }
    return true;
}

bool Runtime::createWindow(int width, int height, std::string* error) {
    // A GL function's address may hold only for the context it was looked up in, and
    // resizeWindow() comes here again for a new one.
    finishGl_ = nullptr;
    window_ = SDL_CreateWindow("Zendral Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | (options_.headless ? SDL_WINDOW_HIDDEN : 0));
    if (!window_) {
        if (error) {
            *error = std::string("no display (") + SDL_GetError() + "); run with --headless to play without one";
        }
        return false;
    }
    Uint32 flags = options_.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Without usable graphics hardware the game is still drawn, by the processor. When software
    // was asked for, the first attempt was already this one.
    if (!renderer_ && !options_.software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (error) {
            *error = std::string("no renderer (") + SDL_GetError() + ")";
        }
        return false;
    }
    // A current GL context here means that the renderer draws through GL. With other renderers
    // finishGl_ stays null and present() does not wait.
    if (options_.headless && SDL_GL_GetCurrentContext() != nullptr) {
        finishGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    return true;
}

void Runtime::present() {
    SDL_RenderPresent(renderer_);
    // The headless GL window draws into an off-screen buffer whose swap hands nothing to the driver: unless
    // the frame is finished here, the frames queue up in it unseen (hundreds of MB within seconds) until
    // something reads the pixels back.
    if (finishGl_ != nullptr) {
        finishGl_();
    }
}

void Runtime::resizeWindow(int width, int height) {
    if (!window_) {
        return;
    }
    if (!options_.headless || options_.software) {
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    // The headless GL surface keeps the size it was made with: a new window and renderer take the new
    // size, and the textures are uploaded again from their pixels on the next draw.
    TextureData::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // Cleared before createWindow() can fail: run() shows nothing while renderer_ is null, and the
    // destructor would otherwise destroy the same handles twice.
    renderer_ = nullptr;
    window_ = nullptr;
    std::string error;
    if (!createWindow(width, height, &error)) {
        std::fprintf(stderr, "zendral: %s\n", error.c_str());
        // The current frame still goes on to its end; the loop then stops and run() answers 1.
        closed_ = true;
        status_ = 1;
        return;
    }
    Engine::setDefaultRenderer(renderer_);
    if (Engine* engine = Engine::current()) {
        engine->setRenderer(renderer_);
    }
}

void Runtime::applyCursor() {
    if (Cursor::serial() == cursorSerial_ || options_.headless) {
        return;
    }
    // Noted before the cursor is made, so a shape the system cannot supply is not tried again
    // every frame; the old cursor then stays until the next change.
    cursorSerial_ = Cursor::serial();
    const std::string& shape = Cursor::get();
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    if (shape == "button" || shape == "hand") {
        id = SDL_SYSTEM_CURSOR_HAND;
    } else if (shape == "ibeam") {
        id = SDL_SYSTEM_CURSOR_IBEAM;
    }
    SDL_Cursor* c = SDL_CreateSystemCursor(id);
    if (c) {
        // The new cursor is in use before the old one is freed, because SDL falls back to its
        // default cursor when the one in use is freed.
        SDL_SetCursor(c);
        if (cursor_) {
            SDL_FreeCursor(cursor_);
        }
        cursor_ = c;
    }
}

void Runtime::pumpEvents() {
    NativeStage& native = NativeStage::instance();
    if (gHangUp != 0) {
        closed_ = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Fetched for each event, since handling the one before may have changed the current
        // engine.
        Engine* engine = Engine::current();
        switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The GPU lost its textures: they are uploaded again from their pixels on the next draw.
            TextureData::dropGpuCopies(renderer_);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int w = e.window.data1, h = e.window.data2;
                // The event gives the size in window units, while the stage wants the renderer's
                // pixels; on some screens the two differ.
                if (renderer_) {
                    SDL_GetRendererOutputSize(renderer_, &w, &h);
                }
                native.resize(w, h);
                break;
            }
            // Minimising a window often takes its focus too. The second deactivate() finds the
            // stage inactive and does nothing, so listeners hear of it once.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                native.deactivate();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                native.activate();
                break;
            case SDL_WINDOWEVENT_LEAVE:
                native.mouseLeave();
                if (engine) {
                    engine->pointerLeft();
                }
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                buttonDown_ = true;
                if (engine) {
                    engine->pointerDown(e.button.x, e.button.y);
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here; a button pressed elsewhere and let go
            // over the window is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
                buttonDown_ = false;
                if (engine) {
                    engine->pointerUp(e.button.x, e.button.y);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            native.mouseMove(e.motion.x, e.motion.y);
            if (engine) {
                engine->pointerMove(e.motion.x, e.motion.y, buttonDown_);
            }
            break;
        case SDL_TEXTINPUT:
            textinput::handleEvent(e);
            break;
        case SDL_KEYDOWN:
            // A held key gives one keyDown, as the system's repeats are dropped. Keys without a
            // code reach no listener.
            if (e.key.repeat == 0) {
                int code = keyCodeOf(e.key.keysym.sym);
                if (code != 0) {
                    native.keyDown(code);
                }
            }
            break;
        default:
            break;
        }
    }
}

void Runtime::playScript(long frame, std::span<const ScriptEvent> events) {
    NativeStage& native = NativeStage::instance();
    // Releases of taps made on the previous frame.
    for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
        if (it->first <= frame) {
            if (Engine* engine = Engine::current()) {
                engine->pointerUp(it->second.x, it->second.y);
            }
            buttonDown_ = false;
            it = pendingUps_.erase(it);
        } else {
            ++it;
        }
    }
    for (const ScriptEvent& ev : events) {
        Engine* engine = Engine::current();
        switch (ev.kind) {
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Tap:
            // Stage listeners learn the position before the engine gets the press, as with a real
            // mouse that has to move there first.
            native.mouseMove(ev.x, ev.y);
            buttonDown_ = true;
            if (engine) {
                engine->pointerDown(ev.x, ev.y);
            }
            if (ev.kind == ScriptEvent::Kind::Tap) {
                // A tap on frame 10 is released at the start of frame 11's script, so the game
                // runs a whole frame with the button down, and a tap scripted for frame 11 finds
                // it up again.
                pendingUps_.emplace_back(frame + 1, ev);
            }
            break;
        case ScriptEvent::Kind::Move:
            native.mouseMove(ev.x, ev.y);
            if (engine) {
                engine->pointerMove(ev.x, ev.y, buttonDown_);
            }
            break;
        case ScriptEvent::Kind::Up:
            native.mouseMove(ev.x, ev.y);
            buttonDown_ = false;
            if (engine) {
                engine->pointerUp(ev.x, ev.y);
            }
            break;
        case ScriptEvent::Kind::Key:
            native.keyDown(keyCodeOfName(ev.text));
            break;
        case ScriptEvent::Kind::Resize:
            resizeWindow(ev.x, ev.y);
            // The stage is told within this frame. A window event that later reports the same size
            // changes nothing, since resize() ignores it.
            native.resize(ev.x, ev.y);
            break;
        case ScriptEvent::Kind::FocusOut:
            native.deactivate();
            break;
        case ScriptEvent::Kind::FocusIn:
            native.activate();
            break;
        case ScriptEvent::Kind::Shot:
            break; // taken after the frame is drawn
        }
    }
}

void Runtime::takeShot(const std::string& file) {
    Engine* engine = Engine::current();
    if (!engine) {
        std::fprintf(stderr, "zendral: no picture to save in %s yet\n", file.c_str());
        // A failed shot does not stop the run, but it makes the exit status 1.
        status_ = 1;
        return;
    }
    if (!engine->isStarted()) {
        engine->render(); // a stopped engine shows its last picture
    }
    Bitmap b = engine->readPixels();
    std::string err;
    if (!b.savePng(file, &err)) {
        std::fprintf(stderr, "zendral: cannot write %s: %s\n", file.c_str(), err.c_str());
        status_ = 1;
    }
}

// Without a pipe the span points into script_. With one, the listed events are copied into
// frameEvents_ and the pipe adds its own, so the span is good only until the next call clears that
// vector.
std::span<const ScriptEvent> Runtime::eventsOf(long frame) {
    if (!pipe_) {
        return script_.at(frame);
    }
    frameEvents_.clear();
    const auto listed = script_.at(frame); // --shot
    frameEvents_.insert(frameEvents_.end(), listed.begin(), listed.end());
    std::string error;
    if (!pipe_->take(frame, frameEvents_, error)) {
        std::fprintf(stderr, "zendral: %s\n", error.c_str());
        closed_ = true;
        // Makes run() leave before this frame's events are played or anything is drawn.
        status_ = 2;
    }
    return frameEvents_;
}

long Runtime::nextScriptedFrame() const {
    const long listed = script_.nextFrameAfter(frame_);
    // A line read ahead counts only when it is for a later frame than the current one.
    const long piped = pipe_ && pipe_->nextFrame() > frame_ ? pipe_->nextFrame() : 0;
    // Zero means none, so it must not win as the smaller number. Listed 9 and piped 7 give 7,
    // listed 9 and piped 0 give 9, listed 0 and piped 7 give 7.
    return listed == 0 || (piped != 0 && piped < listed) ? piped : listed;
}

int Runtime::run() {
    NativeStage& native = NativeStage::instance();
    // Only a headless run on the virtual clock goes as fast as it can; a visible one keeps to real
    // time even on that clock.
    bool pace = !(options_.headless && options_.virtualClock);
    if (!options_.scriptPipe.empty()) {
        pipe_ = std::make_unique<ScriptPipe>(options_.scriptPipe);
        std::string error;
        if (!pipe_->open(error)) {
            std::fprintf(stderr, "zendral: %s\n", error.c_str());
            return 2;
        }
    }
    Uint64 frameStart = SDL_GetTicks64();
    // A quit asked for during a frame is noticed only here, so that frame is still finished and
    // shown.
    for (long frame = 1; !closed_ && !native.quitRequested(); ++frame) {
        frame_ = frame;
        if (Clock::isVirtual()) {
            // Moved on before events and timers run, so everything in the frame sees the same
            // virtual time.
            Clock::advance(kVirtualFrameMs);
        }
        pumpEvents();
        const std::span<const ScriptEvent> events = eventsOf(frame);
        if (status_ == 2) {
            break; // a bad line from the pipe
        }
        playScript(frame, events);
        native.frame();
        // Screenshots of this frame, from the script and the command line, before the picture is shown.
        for (const auto& ev : events) {
            if (ev.kind == ScriptEvent::Kind::Shot) {
                // Read before present(), because the renderer's buffer need not hold the picture
                // afterwards.
                takeShot(ev.text);
            }
        }
        applyCursor();
        if (renderer_) {
            Engine* engine = Engine::current();
            if (engine && engine->isStarted()) {
                present();
            }
        }
        // A limit of 3 runs frames 1, 2 and 3, and leaves without the wait after the last.
        if (options_.frames > 0 && frame >= options_.frames) {
            break;
        }
        if (pace) {
            double fps = native.frameRate() > 0 ? native.frameRate() : 60;
            // At 60 frames a second, 16.67 ms is cut to 16: a frame that took 5 ms waits 11 more,
            // and one that took 20 does not wait.
            Uint64 due = frameStart + static_cast<Uint64>(1000.0 / fps);
            Uint64 now = SDL_GetTicks64();
            if (due > now) {
                SDL_Delay(static_cast<Uint32>(due - now));
            }
            // Counted from now and not from the due time, so a slow frame is not made up for by a
            // burst of short ones.
            frameStart = SDL_GetTicks64();
        }
    }
    return status_;
}

} // namespace platform
