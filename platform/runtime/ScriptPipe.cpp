/*
 * Feeds script events to the run frame by frame from a stream that blocks while its writer is
 * silent. open() comes first, then take() with rising frame numbers. take() reads one event too
 * far to learn that a frame is complete, and holds it in next_ for a later call.
 */
#include "platform/runtime/ScriptPipe.h"

#include "platform/runtime/CommandLine.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {
// Far above any event line; a writer that sends no line break cannot fill the memory.
constexpr std::size_t kMaxLine = 4096;
} // namespace

ScriptPipe::~ScriptPipe() {
    if (in_) {
        std::fclose(in_);
    }
}

bool ScriptPipe::open(std::string& error) {
    in_ = std::fopen(path_.c_str(), "r");
    if (!in_) {
        error = "option --script-pipe: cannot read \"" + path_ + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ScriptPipe::take(long frame, std::vector<ScriptEvent>& out, std::string& error) {
    std::string line;
    for (;;) {
        if (next_) {
            // With frame 7 held, take(5) returns here without touching the pipe; take(7) hands the
            // event out and reads on.
            if (next_->frame > frame) {
                return true;
            }
            if (next_->frame < frame) {
                error = path_ + ":" + std::to_string(next_->line) + ": frame " + std::to_string(next_->frame) +
                        " has already run (the game is at frame " + std::to_string(frame) + ")";
                return false;
            }
            out.push_back(std::move(*next_));
            next_.reset();
        }
        if (ended_ || !in_) {
            return true;
        }
        line.clear();
        int c = 0;
        while ((c = std::fgetc(in_)) != EOF && c != '\n') {
            // Exactly 4096 bytes still pass. line_ counts finished lines, hence the + 1 below.
            if (line.size() == kMaxLine) {
                error = path_ + ":" + std::to_string(line_ + 1) + ": a line longer than " + std::to_string(kMaxLine) +
                        " bytes";
                return false;
            }
            line += static_cast<char>(c);
        }
        // Last text without a line break is still parsed; the following round meets the end with
        // an empty line.
        if (c == EOF && line.empty()) {
            ended_ = true;
            continue;
        }
        std::vector<ScriptEvent> parsed;
        if (!CommandLine::parseScript(line, path_, parsed, error, ++line_)) {
            return false;
        }
        if (!parsed.empty()) {
            next_ = std::move(parsed.front());
        }
    }
}

} // namespace platform
