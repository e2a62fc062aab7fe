/*
 * Drives a running game in step with a test through two named pipes: event lines go out on one,
 * and layout lines come back on the other. Events gather in waiting_ until run() adds a closing
 * pointer move, writes them all and reads the dump up to the last frame before that move. next_ is
 * the first frame still open for events, and layout_ holds the newest parsed line, which tap() and
 * waitFor() search. Once ended_ is set, run() and send() refuse further work. Two free functions
 * at the end examine what a game left behind: its error text and its data folder.
 */
#include "tests/support/GameDriver.h"

#include "tests/support/FileAccess.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test_support {
namespace {

// Both pipes of the game; the dump's read end is opened at once (without waiting for a writer).
int makePipes(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const char* name : {"script.pipe", "dump.pipe"}) {
        // mkfifo fails on a name that exists, so a pipe left by an earlier run in the same folder
        // goes first.
        std::filesystem::remove(folder / name);
        mkfifo((folder / name).c_str(), 0600);
    }
    // A game that died leaves the driver's writes to fail, not to end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // With a reader in place the game can open its end for writing without blocking. O_CLOEXEC
    // keeps this descriptor out of the spawned game, which would otherwise hold a read end of its
    // own dump.
    return ::open((folder / "dump.pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::vector<std::string> withPipes(const std::filesystem::path& folder, std::vector<std::string> args) {
    args.insert(args.end(), {"--script-pipe", (folder / "script.pipe").string(), "--dump-buttons",
                             (folder / "dump.pipe").string()});
    return args;
}

// "12,40,100,30" gives x 12, y 40, w 100, h 30; a missing or non-numeric field fails the stream,
// and with it the read.
bool readBox(const std::string& text, Layout::Target& t) {
    char comma = 0;
    std::istringstream in(text);
    in >> t.x >> comma >> t.y >> comma >> t.w >> comma >> t.h;
    return !in.fail();
}

} // namespace

// A full line is frame, scene, state, dialogs, then any number of NAME=x,y,w,h words, as in "7
// menu - - ok=10,20,30,40". `out` is written only on success, so a line that breaks off halfway
// leaves the caller's layout as it was.
bool Layout::parse(const std::string& line, const Layout& before, Layout& out) {
    std::istringstream in(line);
    long frame = 0;
    std::string scene;
    if (!(in >> frame >> scene)) {
        return false;
    }
    // "12 =" after frame 11 copies frame 11's layout and sets its number to 12. The number must
    // still advance, because readLines() waits on it.
    if (scene == "=") {
        out = before;
        out.frame = frame;
        return true;
    }
    Layout l;
    l.frame = frame;
    l.scene = scene;
    std::string dialogs;
    if (!(in >> l.state >> dialogs)) {
        return false;
    }
    // "-" stands for no dialogs; "a,b" gives two entries.
    if (dialogs != "-") {
        std::istringstream list(dialogs);
        for (std::string d; std::getline(list, d, ',');) {
            l.dialogs.push_back(d);
        }
    }
    for (std::string word; in >> word;) {
        // The first '=' ends the name. One word without it, or with a bad box, rejects the whole
        // line.
        const auto eq = word.find('=');
        Target t;
        if (eq == std::string::npos || !readBox(word.substr(eq + 1), t)) {
            return false;
        }
        t.name = word.substr(0, eq);
        l.targets.push_back(t);
    }
    out = std::move(l);
    return true;
}

std::optional<Layout::Target> Layout::find(const std::string& name) const {
    for (const Target& t : targets) {
        if (t.name == name) {
            return t;
        }
    }
    return std::nullopt;
}

bool Layout::hasDialog(const std::string& name) const {
    for (const std::string& d : dialogs) {
        if (d == name) {
            return true;
        }
    }
    return false;
}

// Members are built in the order the class declares them, and dumpFd_ stands before process_:
// makePipes() has made both pipes before the game is spawned. With the two swapped, the game would
// start on pipes that are not there yet.
GameDriver::GameDriver(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::string& binary, bool software, const GameProcess::Environment& env)
    : scriptPipe_(folder / "script.pipe"), dumpPipe_(folder / "dump.pipe"), dumpFd_(makePipes(folder)),
      process_(withPipes(folder, args), folder / "err.txt", binary, software, env) {
    // The game opens the script once its window is up: until then a writer cannot open it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A non-blocking open for writing fails as long as nobody reads the pipe, so it is tried every
    // 5 ms, for at most 60 seconds or until the game dies.
    while (scriptFd_ < 0 && process_.running() && std::chrono::steady_clock::now() < deadline) {
        scriptFd_ = ::open(scriptPipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (scriptFd_ < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (scriptFd_ >= 0) {
        // Back to blocking writes: a full pipe then makes write() wait, where a non-blocking one
        // would return an error that write() takes for the game's end.
        fcntl(scriptFd_, F_SETFL, fcntl(scriptFd_, F_GETFL) & ~O_NONBLOCK);
    } else {
        ended_ = true;
    }
}

GameDriver::~GameDriver() {
    kill();
    if (dumpFd_ >= 0) {
        ::close(dumpFd_);
    }
}

// A frame already given is raised to the first open one: with next_ at 10, at(3, "tap 5 5") queues
// "10 tap 5 5".
void GameDriver::at(long frame, const std::string& event) {
    const std::string line = std::to_string(std::max(frame, next_)) + " " + event;
    waiting_ += line + "\n";
    follow(line);
}

// Keeps the last pointer position for run(), whose closing move must not shift the pointer. Other
// kinds of event leave it unchanged.
void GameDriver::follow(const std::string& line) {
    std::istringstream in(line);
    long frame = 0;
    std::string kind;
    int x = 0, y = 0;
    if (in >> frame >> kind >> x >> y && (kind == "down" || kind == "move" || kind == "up" || kind == "tap")) {
        pointerX_ = x;
        pointerY_ = y;
    }
}

// A pipe may take only part of the text, so the loop goes on from `done`. An interrupted call is
// repeated; any other failure means the game no longer reads, and ends the session.
bool GameDriver::write(const std::string& lines) {
    sent_ += lines;
    for (std::size_t done = 0; done < lines.size();) {
        const ssize_t n = ::write(scriptFd_, lines.data() + done, lines.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            ended_ = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool GameDriver::run(long frames, std::chrono::seconds limit) {
    if (ended_) {
        return false;
    }
    // With next_ at 1, run(5) sends a move for frame 6, waits for the dump of frame 5 and leaves
    // next_ at 6. A count of 0 or less still runs one frame.
    const long until = next_ + std::max(frames, 1L);
    // A pointer move where the pointer already is lets the frames before it run and changes nothing.
    waiting_ += std::to_string(until) + " move " + std::to_string(pointerX_) + " " + std::to_string(pointerY_) + "\n";
    const std::string out = std::move(waiting_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly before new events
    // are added.
    waiting_.clear();
    if (!write(out)) {
        return false;
    }
    next_ = until;
    return readLines(until - 1, limit);
}

std::string GameDriver::replayTo(const std::string& lines, long until) {
    std::istringstream in(lines);
    std::string rest;
    for (std::string line; std::getline(in, line);) {
        // atol reads the frame number that starts the line. With `until` 20, "5 tap 1 2" is queued
        // and "20 tap 3 4" is handed back. Queued lines keep their own frame numbers, as they do
        // not pass through at().
        if (std::atol(line.c_str()) < until) {
            waiting_ += line + "\n";
            follow(line);
        } else {
            rest += line + "\n";
        }
    }
    return run(until - next_) ? rest : "";
}

// Leaves next_ and waiting_ alone: events queued with at() still go out at the next run().
bool GameDriver::send(const std::string& lines) {
    return !ended_ && write(lines);
}

// Takes in dump lines until layout_ has reached untilFrame. The time limit counts from the last
// data received, not from the call, so a long run passes as long as output keeps coming.
bool GameDriver::readLines(long untilFrame, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[65536];
    while (layout_.frame < untilFrame) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // Silence up to the deadline is a hang only if the process is still alive.
            hung_ = process_.running();
            ended_ = true;
            return false;
        }
        pollfd p{dumpFd_, POLLIN, 0};
        // Waiting in slices of at most 200 ms lets the death of the game be noticed long before
        // the limit.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 200)));
        if (ready <= 0) {
            // A pipe whose writer has not opened it yet answers nothing; a game that died answers nothing too.
            if (!process_.running()) {
                ended_ = true;
                return false;
            }
            continue;
        }
        const ssize_t n = ::read(dumpFd_, buf, sizeof buf);
        // End of file on a named pipe only means that no writer has it open now. The short sleep
        // keeps the loop from spinning, since poll may return at once in that state.
        if (n == 0) {
            if (!process_.running()) {
                ended_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (n < 0) {
            continue;
        }
        partial_.append(buf, static_cast<std::size_t>(n));
        // A read can end inside a line, so the rest stays in partial_ for the next read or call.
        // Each parsed line becomes the `before` of the following one, which lets "=" lines build
        // on each other; a line that does not parse is dropped.
        for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
            Layout next;
            if (Layout::parse(partial_.substr(0, nl), layout_, next)) {
                layout_ = std::move(next);
            }
            partial_.erase(0, nl + 1);
        }
        deadline = std::chrono::steady_clock::now() + limit; // a frame came: not hung
    }
    return true;
}

// The position comes from the last frame read, and nothing is sent when the name is missing from
// it.
bool GameDriver::tap(const std::string& name, long frames) {
    const auto t = layout_.find(name);
    if (!t) {
        return false;
    }
    at(next_, "tap " + std::to_string(t->centreX()) + " " + std::to_string(t->centreY()));
    return run(frames);
}

bool GameDriver::waitFor(const std::string& name, long limit) {
    // The target is looked for before the first frame and again after each five. With a limit of
    // 10 that makes two runs and three looks.
    for (long waited = 0; !layout_.find(name); waited += 5) {
        if (waited >= limit || !run(5)) {
            return false;
        }
    }
    return true;
}

int GameDriver::finish() {
    if (scriptFd_ >= 0) {
        ::close(scriptFd_);
        scriptFd_ = -1;
    }
    process_.signal(SIGTERM);
    // Reading keeps a game that still writes its dump from waiting on a full pipe.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    char buf[65536];
    while (process_.running() && std::chrono::steady_clock::now() < deadline) {
        if (::read(dumpFd_, buf, sizeof buf) <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ended_ = true;
    // The loop has already waited, so this only fetches the stored status, or -1 if the game
    // outlived the 120 seconds.
    return process_.wait(std::chrono::milliseconds(0));
}

// May be called again, as the destructor does after finish(): a closed pipe is skipped and an
// ended process gets no signal. wait() collects the child, so that no zombie stays behind.
void GameDriver::kill() {
    if (scriptFd_ >= 0) {
        ::close(scriptFd_);
        scriptFd_ = -1;
    }
    process_.signal(SIGKILL);
    process_.wait();
    ended_ = true;
}

// The marks are tried in list order, so an earlier mark in the list wins over one that stands
// earlier in the text. The answer starts at the beginning of the mark's line and holds at most
// 3000 characters.
std::string sanitizerReport(const std::string& err) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"}) {
        const auto at = err.find(mark);
        if (at != std::string::npos) {
            const auto from = err.rfind('\n', at);
            return err.substr(from == std::string::npos ? 0 : from + 1, 3000);
        }
    }
    return "";
}

std::vector<std::string> badStores(const std::filesystem::path& dataDir) {
    std::vector<std::string> bad;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".bad-") != std::string::npos) {
            bad.push_back(name + ": set aside by the game as bad");
            continue;
        }
        const bool store = name.ends_with(".json") || name.ends_with(".json.bak");
        if (!store || !entry.is_regular_file()) {
            continue;
        }
        // Exceptions are switched off, so broken text comes back as a discarded value. Valid JSON
        // of another kind, such as "[1]", is reported too.
        const auto v = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        if (v.is_discarded() || !v.is_object()) {
            bad.push_back(name + ": not a JSON object");
        }
    }
    return bad;
}

} // namespace test_support
