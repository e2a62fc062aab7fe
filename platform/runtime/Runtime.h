#pragma once
// The frame loop of the desktop game: an SDL window (resizable) or a headless one, its renderer, and one
// native frame after another, paced to the native stage's frame rate. Each frame: window events become
// native stage events and pointer input, scripted events of that frame are played, NativeStage::frame()
// runs the services, the frame listeners and the engine, screenshots are read, and the frame is shown.
// The virtual clock advances 1000/60 ms a frame; headless runs on it do not wait for real time.
// Closing the terminal (SIGHUP) ends the game through the normal end, as SIGINT and SIGTERM do.
#include "platform/runtime/DataFolderLock.h"
#include "platform/runtime/RunOptions.h"
#include "platform/runtime/ScriptIndex.h"
#include "platform/runtime/ScriptPipe.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Runtime {
public:
    explicit Runtime(RunOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    // Takes the data folder (LocalStore::dataDir()) and opens the window and its renderer (accelerated
    // unless software was asked). False with a one-line message when another running game holds the data
    // folder or when there is no display.
    bool open(std::string* error);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const RunOptions& options() const { return options_; }

    // The frame that runs now (0 before the first).
    long frame() const { return frame_; }
    // The next frame after this one with scripted events (from the script, --shot or the pipe's line read
    // ahead), or 0 when none is known.
    long nextScriptedFrame() const;

    // Runs frames until a quit is requested, the window is closed or the frame limit is reached; answers the
    // exit status (0, or 1 when a screenshot could not be written).
    int run();

private:
    bool createWindow(int width, int height, std::string* error);
    // Shows the frame drawn this frame.
    void present();
    void resizeWindow(int width, int height);
    void pumpEvents();
    // The events of a frame: the script's, or those the pipe sends (a bad line there ends the run).
    std::span<const ScriptEvent> eventsOf(long frame);
    void playScript(long frame, std::span<const ScriptEvent> events);
    void takeShot(const std::string& file);
    void applyCursor();

    RunOptions options_; // its script moves into script_
    ScriptIndex script_;
    std::unique_ptr<ScriptPipe> pipe_;     // --script-pipe
    std::vector<ScriptEvent> frameEvents_; // a frame's events from the index and the pipe
    DataFolderLock dataFolder_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // glFinish of the headless GL window (null otherwise), see present().
    void (*finishGl_)() = nullptr;
    bool sdlStarted_ = false;
    bool buttonDown_ = false;
    unsigned cursorSerial_ = 0;
    SDL_Cursor* cursor_ = nullptr;
    int status_ = 0;
    long frame_ = 0;
    bool closed_ = false;
    std::vector<std::pair<long, ScriptEvent>> pendingUps_;
};

} // namespace platform
