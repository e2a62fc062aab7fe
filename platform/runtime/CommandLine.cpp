/*
 * Turns the program's arguments into RunOptions and script text into ScriptEvents, checking each
 * value's form and range on the way. parse walks the arguments once and stops at the first bad one
 * with a message. --script reads a file and passes its bytes to parseScript, which appends to the
 * same event list that --shot adds to; parse sorts that list by frame at the end. parseScript can
 * also be called alone for text that arrives in pieces, with firstLine keeping the line numbers
 * right; it does not sort.
 */
#include "platform/runtime/CommandLine.h"

#include "platform/runtime/KeyNames.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

namespace platform {
namespace {

// A whole number of the text and nothing else; false when it is not one or out of [low, high].
bool readLong(std::string_view text, long low, long high, long& out) {
    // from_chars takes no leading blanks and no plus sign, and reports overflow as an error.
    // Comparing end with the end of the text refuses "12x", where reading stops at the x. The
    // value is read into a local, so out keeps its old value on failure.
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) {
        return false;
    }
    out = v;
    return true;
}

bool readInt(std::string_view text, int low, int high, int& out) {
    long v = 0;
    // The range is checked while the value is still a long, so the cast below cannot lose
    // anything.
    if (!readLong(text, low, high, v)) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The largest window side, and also the bound in both directions for the coordinates of pointer
// events.
constexpr int kMaxWindow = 16384;
constexpr long kMaxFrame = 100000000;

bool readSize(std::string_view text, int& w, int& h) {
    // The split is at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
    // because "720x2" is not a whole number. w may already be written when the height is refused.
    auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    return readInt(text.substr(0, x), 1, kMaxWindow, w) && readInt(text.substr(x + 1), 1, kMaxWindow, h);
}

// Splits at runs of blanks without copying: the words are views into the line and last only as
// long as its text. A carriage return counts as a blank, so lines ending in CR LF read the same as
// those ending in LF.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line leave an empty word here, which is dropped.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

constexpr std::size_t kShownLineChars = 200;

// A script line as a message shows it: at most 200 characters (a UTF-8 sequence is never cut), a NUL as \0.
std::string shownLine(std::string_view line) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // UTF-8 continuation bytes (binary 10xxxxxx) are not counted, so the cut falls only where
        // a character begins. A line of exactly 200 characters is shown whole; the first byte of
        // the 201st ends it with "...".
        if ((c & 0xC0) != 0x80 && chars++ == kShownLineChars) {
            return out + "...";
        }
        if (c == '\0') {
            out += "\\0";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

// Events are appended to out, and those of lines before a bad one remain there when this returns
// false.
bool CommandLine::parseScript(std::string_view text, std::string_view fileName, std::vector<ScriptEvent>& out,
                              std::string& error, int firstLine) {
    // One below the first line, because the number is raised before each line is looked at, blank
    // and comment lines included.
    int lineNo = firstLine - 1;
    std::size_t pos = 0;
    // Editors on some systems begin a UTF-8 text with a byte order mark.
    if (firstLine == 1 && text.starts_with("\xEF\xBB\xBF")) {
        pos = 3;
    }
    // pos may equal the size: that is the empty piece of an empty text or after a last newline. It
    // has no words and ends the loop below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A # starts a comment anywhere in the line, even inside a word, so a file name in a shot
        // event cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        // Returns false so that a check can report and leave in one statement. The message shows
        // the line without its comment, for example: test.txt:3: the frame must be a whole number
        // from 1 in "x tap 5 5".
        auto fail = [&](const std::string& why) {
            error =
                std::string(fileName) + ":" + std::to_string(lineNo) + ": " + why + " in \"" + shownLine(line) + "\"";
            return false;
        };
        ScriptEvent ev;
        ev.line = lineNo;
        if (!readLong(w[0], 1, kMaxFrame, ev.frame)) {
            return fail("the frame must be a whole number from 1");
        }
        if (w.size() < 2) {
            return fail("an event is missing after the frame");
        }
        std::string_view kind = w[1];
        // Needs exactly four words: frame, event, X and Y. Negative coordinates are accepted, so a
        // point may lie outside the window.
        auto point = [&](ScriptEvent::Kind k) {
            ev.kind = k;
            return w.size() == 4 && readInt(w[2], -kMaxWindow, kMaxWindow, ev.x) &&
                   readInt(w[3], -kMaxWindow, kMaxWindow, ev.y);
        };
        if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") {
            ScriptEvent::Kind k = kind == "down"   ? ScriptEvent::Kind::Down
                                  : kind == "move" ? ScriptEvent::Kind::Move
                                  : kind == "up"   ? ScriptEvent::Kind::Up
                                                   : ScriptEvent::Kind::Tap;
            if (!point(k)) {
                return fail(std::string(kind) + " needs X Y in window pixels");
            }
        } else if (kind == "key") {
            ev.kind = ScriptEvent::Kind::Key;
            // A code of 0 stands for an unknown name. The event keeps the name and not the code,
            // so whoever plays it looks the name up again.
            if (w.size() != 3 || keyCodeOfName(w[2]) == 0) {
                return fail("key needs one known key name (back, escape, enter, space, a letter or digit, ...)");
            }
            ev.text = std::string(w[2]);
        } else if (kind == "resize") {
            ev.kind = ScriptEvent::Kind::Resize;
            // x and y carry the width and height here, so unlike a point they must be at least 1.
            if (w.size() != 4 || !readInt(w[2], 1, kMaxWindow, ev.x) || !readInt(w[3], 1, kMaxWindow, ev.y)) {
                return fail("resize needs a width and a height from 1");
            }
        } else if (kind == "shot") {
            ev.kind = ScriptEvent::Kind::Shot;
            if (w.size() != 3) {
                return fail("shot needs one file name");
            }
            ev.text = std::string(w[2]);
        } else if (kind == "focus") {
            // One script word covers two kinds of event, so the kind is set only after the third
            // word has been checked.
            if (w.size() != 3 || (w[2] != "out" && w[2] != "in")) {
                return fail("focus needs \"out\" or \"in\"");
            }
            ev.kind = w[2] == "out" ? ScriptEvent::Kind::FocusOut : ScriptEvent::Kind::FocusIn;
        } else {
            return fail("unknown event \"" + shownLine(kind) + "\"");
        }
        out.push_back(std::move(ev));
        if (end == text.size()) {
            break;
        }
    }
    return true;
}

// A repeated option with a single value overwrites the earlier one, while --script and --shot add
// to the events already collected.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    // The result returned with an error still holds the options read before it, so ok has to be
    // tested first.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--size=1280x720" at the first =, so the value itself may contain more of them. A
        // short option is not split: "-h=1" stays whole and ends as unknown.
        if (auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            inlineValue = true;
        }
        // Takes the value after the = or else the next argument, whatever that looks like: "--log
        // --headless" logs to a file named "--headless". In the second case i moves on, so the
        // loop does not read the value as an option.
        auto needValue = [&]() -> bool {
            if (inlineValue) {
                return true;
            }
            if (i + 1 >= args.size()) {
                return false;
            }
            value = args[++i];
            return true;
        };
        // Refuses a value written with =, so "--headless=false" is an error and does not switch
        // the option on.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                return false;
            }
            target = true;
            return true;
        };
        RunOptions& o = r.options;
        if (opt == "--headless") {
            if (!flag(o.headless)) {
                return fail("option --headless takes no value, not \"" + args[i] + "\"");
            }
        } else if (opt == "--software") {
            if (!flag(o.software)) {
                return fail("option --software takes no value, not \"" + args[i] + "\"");
            }
        } else if (opt == "--virtual-clock") {
            if (!flag(o.virtualClock)) {
                return fail("option --virtual-clock takes no value, not \"" + args[i] + "\"");
            }
        } else if (opt == "--help" || opt == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error.
            o.help = true;
        } else if (opt == "--size") {
            if (!needValue() || !readSize(value, o.width, o.height)) {
                return fail("option --size needs WxH in pixels (for example 1280x720), not \"" + value + "\"");
            }
        } else if (opt == "--frames") {
            if (!needValue() || !readLong(value, 1, kMaxFrame, o.frames)) {
                return fail("option --frames needs a whole number from 1, not \"" + value + "\"");
            }
        } else if (opt == "--script") {
            if (!needValue() || value.empty()) {
                return fail("option --script needs a file");
            }
            // Only a regular file: a folder reads as nothing at all, and a pipe or a device may never end.
            atomicfile::FileRead in = atomicfile::read(value, std::numeric_limits<std::size_t>::max());
            // A missing file gets its own wording; for other failures the reader's reason is
            // shown.
            if (in.status != atomicfile::FileRead::Status::Read) {
                return fail("option --script: cannot read \"" + value + "\": " +
                            (in.status == atomicfile::FileRead::Status::Missing ? "no such file" : in.problem));
            }
            std::string error;
            // The error already names the file and line, so it is passed on as it is.
            if (!parseScript(in.bytes, value, o.script, error)) {
                return fail(error);
            }
        } else if (opt == "--shot") {
            ScriptEvent ev;
            bool good = needValue();
            // The first colon separates the two parts, so "3:a:b.png" is frame 3 and the file
            // "a:b.png". The test of colon + 1 refuses "3:", which has no file name.
            auto colon = value.find(':');
            good = good && colon != std::string::npos && colon + 1 < value.size() &&
                   readLong(std::string_view(value).substr(0, colon), 1, kMaxFrame, ev.frame);
            if (!good) {
                return fail("option --shot needs FRAME:FILE (for example 3:out.png), not \"" + value + "\"");
            }
            ev.kind = ScriptEvent::Kind::Shot;
            ev.text = value.substr(colon + 1);
            o.script.push_back(std::move(ev));
        } else if (opt == "--data-dir") {
            if (!needValue() || value.empty()) {
                return fail("option --data-dir needs a folder");
            }
            o.dataDir = value;
        } else if (opt == "--script-pipe") {
            if (!needValue() || value.empty()) {
                return fail("option --script-pipe needs a named pipe");
            }
            // Read as the game runs, line by line: a named pipe that a test writes (or a plain file).
            std::error_code ec;
            // With the error code overload a path that cannot be examined yields a type that fails
            // the test below, where the other overload could throw.
            const auto type = std::filesystem::status(value, ec).type();
            if (type != std::filesystem::file_type::fifo && type != std::filesystem::file_type::regular) {
                return fail("option --script-pipe: \"" + value + "\" is no named pipe");
            }
            o.scriptPipe = value;
        } else if (opt == "--dump-buttons") {
            if (!needValue() || value.empty()) {
                return fail("option --dump-buttons needs a file");
            }
            o.dumpButtons = value;
        } else if (opt == "--log") {
            if (!needValue() || value.empty()) {
                return fail("option --log needs a file");
            }
            o.logFile = value;
        } else {
            return fail("unknown option \"" + args[i] + "\" (see --help)");
        }
    }
    // Events play in frame order; within a frame in the order they were given.
    std::stable_sort(r.options.script.begin(), r.options.script.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return r;
}

CommandLine::Result CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name; with no further arguments the defaults of
    // RunOptions stand.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args);
}

// The options, default size and script events are written out by hand here, so a change to parse,
// parseScript or the defaults has to be repeated in this text.
std::string CommandLine::help() {
    return "usage: zendral [OPTIONS]\n"
           "  --headless         no window on a screen (offscreen video, dummy audio)\n"
           "  --size WxH         the window in pixels (default 1024x600)\n"
           "  --software         the software renderer (pixel-exact pictures)\n"
           "  --virtual-clock    the clock advances exactly 1000/60 ms per frame\n"
           "  --frames N         quit normally after frame N\n"
           "  --script FILE      events at given frames, one a line:\n"
           "                       FRAME down|move|up|tap X Y, FRAME key NAME (back = the Back key),\n"
           "                       FRAME resize W H, FRAME shot FILE, FRAME focus out|in; # comments\n"
           "  --script-pipe FIFO  a script read from a named pipe as the game runs: each frame waits\n"
           "                     for the first line of a later frame (or the pipe's end)\n"
           "  --shot FRAME:FILE  save the window as PNG after frame FRAME is drawn (repeatable)\n"
           "  --data-dir DIR     the folder of the saved stores (one running game at a time)\n"
           "  --log FILE         the debug output to FILE as well as to standard error\n"
           "  --dump-buttons FILE  the scene, its open dialogs and the boxes of the buttons a tap reaches,\n"
           "                     a line after every frame that scripted events follow (\"FRAME =\": as the\n"
           "                     line before)\n";
}

} // namespace platform
