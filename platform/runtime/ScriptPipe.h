#pragma once
// A script read from a named pipe as the game runs (--script-pipe), for a test that decides the next events by what the
// game shows (see --dump-buttons). Before a frame runs, the lines are read until one belongs to a later
// frame or the pipe ends: the game waits for its writer, and a writer that sends a line for frame N lets
// the frames before N run. A line for a frame that has already run is an error, as a bad line is.
#include "platform/runtime/RunOptions.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptPipe {
public:
    explicit ScriptPipe(std::string path) : path_(std::move(path)) {}
    ~ScriptPipe();
    ScriptPipe(const ScriptPipe&) = delete;
    ScriptPipe& operator=(const ScriptPipe&) = delete;

    // Opens the pipe (waits for a writer); false with a message when it cannot be opened.
    bool open(std::string& error);
    // Adds the events of the frame to out; false with a message naming the line on a bad or late one.
    bool take(long frame, std::vector<ScriptEvent>& out, std::string& error);
    // The frame of the next event read ahead, or 0 when none is.
    long nextFrame() const { return next_ ? next_->frame : 0; }

private:
    std::string path_;
    std::FILE* in_ = nullptr;
    std::optional<ScriptEvent> next_; // the first event of a later frame
    bool ended_ = false;
    int line_ = 0;
};

} // namespace platform
