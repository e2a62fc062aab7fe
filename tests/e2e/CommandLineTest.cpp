/*
 * Checks how platform::CommandLine turns arguments and script text into options and ScriptEvent
 * lists, without starting the game. Two entry points are exercised: parse returns a result holding
 * ok, error and options, while parseScript fills the caller's event vector and error string and
 * returns a bool. A --shot argument and a script line end up as the same event type. Refusals are
 * checked by their message as well as by the flag, because the message has to lead the user to the
 * option or line at fault.
 */
#include "platform/runtime/CommandLine.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using platform::CommandLine;
using platform::ScriptEvent;

TEST(CommandLine, EveryOptionIsRead) {
    // --frames=30 is joined by an equals sign while the other values follow as separate arguments,
    // so both spellings are covered.
    auto r = CommandLine::parse(std::vector<std::string>{
        "--headless", "--size", "1280x720", "--software", "--virtual-clock", "--frames=30", "--shot", "3:a.png",
        "--shot", "1:b.png", "--data-dir", "/tmp/d", "--log", "out.txt", "--dump-buttons", "dump.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.software);
    EXPECT_TRUE(o.virtualClock);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.logFile, "out.txt");
    EXPECT_EQ(o.dumpButtons, "dump.txt");
    // Each --shot becomes a script event, split at the colon into frame and file name. They were
    // given as frames 3 and 1, so the checks below also need the sort by frame.
    ASSERT_EQ(o.script.size(), 2u);
    EXPECT_EQ(o.script[0].frame, 1); // in frame order
    EXPECT_EQ(o.script[0].text, "b.png");
    EXPECT_EQ(o.script[1].kind, ScriptEvent::Kind::Shot);
}

TEST(CommandLine, DefaultsAreAWindowOf1024x600RunningUntilQuit) {
    auto r = CommandLine::parse(std::vector<std::string>{});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.width, 1024);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_FALSE(r.options.headless);
}

TEST(CommandLine, BadOptionsAreNamed) {
    // The first element of each entry is the option at fault, which lets the loop look for args[0]
    // in the message. /dev/zero has no end, so it must be refused and not read through.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "0x600"}, {"--size", "1280"},        {"--size"},         {"--frames", "-1"},
        {"--frames", "3.5"}, {"--shot", "x:a"},         {"--shot", "3:"},   {"--headless=1"},
        {"--nothing"},       {"--data-dir", ""},        {"--log"},          {"--script", "/no/such/file"},
        {"--script", "/"},   {"--script", "/dev/zero"}, {"--dump-buttons"},
    };
    for (const auto& args : bad) {
        auto r = CommandLine::parse(args);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
    }
}

// A named pipe is not read when the options are: the game reads it frame by frame as it runs. A folder or a
// device is no script.
TEST(CommandLine, AScriptPipeIsANamedPipeReadLater) {
    test_support::TempDir dir;
    const std::string pipe = dir.str() + "/script.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Nothing ever writes to this pipe. A plain blocking open for reading waits for a writer, so a
    // parser that did that would hang here.
    auto r = CommandLine::parse(std::vector<std::string>{"--script-pipe", pipe});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.scriptPipe, pipe);
    EXPECT_TRUE(r.options.script.empty());
    for (const char* bad : {"/", "/dev/zero", "/no/such/pipe", ""}) {
        r = CommandLine::parse(std::vector<std::string>{"--script-pipe", bad});
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_NE(r.error.find("--script-pipe"), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ScriptsReadEveryEventAndSkipCommentsAndBlankLines) {
    std::vector<ScriptEvent> ev;
    std::string error;
    const char* text = "# a session\n"
                       "1 down 10 20\n"
                       "2 move 30 40   # dragging\n"
                       "3 up 30 40\n"
                       "\n"
                       "4 tap 5 6\n"
                       "5 key back\n"
                       "5 key Escape\n"
                       "6 resize 800 480\n"
                       "7 shot out.png\n"
                       "8 focus out\n"
                       "9 focus in";
    ASSERT_TRUE(CommandLine::parseScript(text, "s.txt", ev, error)) << error;
    // Twelve lines less the comment and the blank one leave ten events; the last line counts
    // although no newline ends it.
    ASSERT_EQ(ev.size(), 10u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(ev[1].x, 30);
    EXPECT_EQ(ev[1].line, 3);
    EXPECT_EQ(ev[3].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(ev[4].text, "back");
    EXPECT_EQ(ev[6].kind, ScriptEvent::Kind::Resize);
    EXPECT_EQ(ev[6].y, 480);
    EXPECT_EQ(ev[7].text, "out.png");
    EXPECT_EQ(ev[8].kind, ScriptEvent::Kind::FocusOut);
    EXPECT_EQ(ev[9].kind, ScriptEvent::Kind::FocusIn);
}

TEST(CommandLine, ABadScriptLineIsNamedByFileAndNumber) {
    // Frames start at 1, so 0 is refused. 99999999999 does not fit a 32-bit int and must be
    // refused, not wrapped.
    const char* bad[] = {"0 tap 1 1",         "x tap 1 1", "3 tap 1",    "3 tap 1 2 3", "3 key", "3 key hyper",
                         "3 resize 0 5",      "3 shot",    "3 focus up", "3 hop 1 1",   "3",     "3 down a b",
                         "99999999999 up 1 1"};
    for (const char* line : bad) {
        std::vector<ScriptEvent> ev;
        std::string error;
        std::string text = std::string("1 tap 5 5\n# fine\n") + line + "\n";
        EXPECT_FALSE(CommandLine::parseScript(text, "play.txt", ev, error)) << line;
        EXPECT_EQ(error.rfind("play.txt:3:", 0), 0u) << error;
    }
}

TEST(CommandLine, AScriptMayBeginWithAByteOrderMark) {
    std::vector<ScriptEvent> ev;
    std::string error;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: \xBF2 would be read as one escape.
    ASSERT_TRUE(CommandLine::parseScript("\xEF\xBB\xBF"
                                         "20 tap 330 96\n",
                                         "bom.txt", ev, error))
        << error;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].frame, 20);
    // Only at the very start: anywhere else it is a bad line.
    EXPECT_FALSE(CommandLine::parseScript("1 tap 1 1\n\xEF\xBB\xBF"
                                          "2 tap 1 1\n",
                                          "bom.txt", ev, error));
}

// A message shows at most 200 characters of the bad line (a character of several bytes is never cut) and
// a NUL as \0, so that a binary file given as the script prints one readable line.
TEST(CommandLine, ABadLineIsShownShortAndReadable) {
    struct Case {
        const char* what;
        std::string line;
        std::string shown;
    };
    const std::string e = "\xC3\xA9"; // one character, two bytes
    std::string longAccents;
    for (int i = 0; i < 300; ++i) {
        longAccents += e;
    }
    std::string first200;
    // "3 hop " takes 6 of the 200 characters and leaves 194 accents. That is 394 bytes, so a limit
    // counted in bytes would fail this case.
    for (int i = 0; i < 194; ++i) {
        first200 += e;
    }
    // The length 10 keeps the text after the NUL, where a bare literal would stop. The last case
    // shows that the dots appear only when something was cut.
    const Case cases[] = {
        {"short", "3 hop 1 1", "3 hop 1 1"},
        {"a NUL", std::string("3 tap 1\0 2", 10), "3 tap 1\\0 2"},
        {"a long event name", "3 " + std::string(300, 'h'), "3 " + std::string(198, 'h') + "..."},
        {"long", "3 hop " + std::string(500, 'x'), "3 hop " + std::string(194, 'x') + "..."},
        {"long in two-byte characters", "3 hop " + longAccents, "3 hop " + first200 + "..."},
        {"exactly 200", "3 hop " + std::string(194, 'x'), "3 hop " + std::string(194, 'x')},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(CommandLine::parseScript(c.line + "\n", "s.txt", ev, error)) << c.what;
        // The comparison runs from the last opening quote to the end of the message, so nothing
        // may follow the closing quote.
        const auto quote = error.rfind(" in \"");
        ASSERT_NE(quote, std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.substr(quote), " in \"" + c.shown + "\"") << c.what;
    }
}

} // namespace
