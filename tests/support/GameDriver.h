#pragma once
// The real game driven step by step, the way a tester at the screen plays it: its script goes through a
// named pipe (--script-pipe), and what it shows comes back through the layout dump (--dump-buttons), so the
// next events can be chosen by what the last frame showed. The game runs headless on the virtual clock;
// between two steps it waits for the driver.
#include "tests/support/GameProcess.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// One line of the layout dump.
struct Layout {
    struct Target {
        std::string name; // a button's identifier, or what else takes touches (cards, a map) after a '*'
        int x = 0, y = 0, w = 0, h = 0;
        bool button() const { return name.empty() || name[0] != '*'; }
        int centreX() const { return x + w / 2; }
        int centreY() const { return y + h / 2; }
    };
    long frame = 0;
    std::string scene = "-";
    std::string state = "-";
    std::vector<std::string> dialogs;
    std::vector<Target> targets;

    // Reads a line of the dump; "FRAME =" keeps the rest of `before`. False when it is no dump line.
    static bool parse(const std::string& line, const Layout& before, Layout& out);
    // The first target of that name (a button's identifier, or "*NAME"), or none.
    std::optional<Target> find(const std::string& name) const;
    bool hasDialog(const std::string& name) const;
};

class GameDriver {
public:
    // Starts the game on its own pipes in `folder` (which also takes its standard error, err.txt) with the
    // given options (--size, --data-dir, ...), and the given variables added to its environment.
    GameDriver(const std::filesystem::path& folder, const std::vector<std::string>& args,
               const std::string& binary = ZENDRAL_BINARY, bool software = true,
               const GameProcess::Environment& env = {});
    ~GameDriver(); // a game still running is killed
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The first frame whose events are still to be given.
    long frame() const { return next_; }
    // What the last frame that ran showed.
    const Layout& layout() const { return layout_; }
    // An event line (without its frame) for a frame from frame() on; sent at the next run().
    void at(long frame, const std::string& event);
    // Lines sent as they stand at the next run() (a test of the game's own checks).
    void raw(const std::string& lines) { waiting_ += lines; }
    // Plays the lines of another run's sent() up to frame `until`: the frames before it run, and the game
    // waits at its start. Answers the lines left (those of frame `until` on); empty when the game ended.
    std::string replayTo(const std::string& lines, long until);
    // Sends lines at once, without waiting for any frame: the game runs on by itself.
    bool send(const std::string& lines);
    // Sends what waits and lets `frames` frames run (at least 1). False when the game has ended or has not
    // drawn a frame for `limit` (a hang: hung() tells).
    bool run(long frames, std::chrono::seconds limit = std::chrono::seconds(60));
    // A tap at the centre of the named target now, then `frames` frames; false when it is not shown.
    bool tap(const std::string& name, long frames);
    // Runs a few frames at a time until the named target shows, for at most `limit` frames.
    bool waitFor(const std::string& name, long limit);
    // Ends the game the normal way (as a terminal's interrupt does) and answers its exit status.
    int finish();
    // Ends it at once (SIGKILL).
    void kill();

    // Every line sent so far: played again through another driver's raw(), it repeats this run.
    const std::string& sent() const { return sent_; }
    bool ended() const { return ended_; }
    bool hung() const { return hung_; }
    GameProcess& process() { return process_; }
    std::string err() const { return process_.err(); }

private:
    bool readLines(long untilFrame, std::chrono::seconds limit);
    bool write(const std::string& lines);
    void follow(const std::string& line); // where the pointer is after an event line

    std::filesystem::path scriptPipe_;
    std::filesystem::path dumpPipe_;
    int dumpFd_ = -1;
    GameProcess process_;
    int scriptFd_ = -1;
    std::string waiting_; // event lines not sent yet
    std::string sent_;
    std::string partial_; // the start of a dump line
    Layout layout_;
    long next_ = 1;
    int pointerX_ = 0, pointerY_ = 0;
    bool ended_ = false;
    bool hung_ = false;
};

// What sanitizers report in the standard error of a sanitized game ("" when nothing).
std::string sanitizerReport(const std::string& err);
// The stores of a data folder (and their last good copies) that do not read back as a JSON object, and any
// store the game had to set aside as bad; empty when all is well.
std::vector<std::string> badStores(const std::filesystem::path& dataDir);

} // namespace test_support
