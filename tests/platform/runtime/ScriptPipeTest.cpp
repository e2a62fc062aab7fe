// A script read as the game runs: each frame takes the lines up to the first one of a later frame. Read
// here from a plain file, which reads the way a pipe whose writer is done reads.
#include "platform/runtime/ScriptPipe.h"
#include "tests/support/FileAccess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ScriptEvent;
using platform::ScriptPipe;

// The events each frame from 1 to `frames` takes, as "FRAME:LINE" words; the error where one stopped it.
std::string play(const std::string& script, long frames, std::string& error) {
    test_support::TempDir dir;
    const std::string file = dir.str() + "/s.pipe";
    test_support::writeFile(file, script);
    ScriptPipe pipe(file);
    EXPECT_TRUE(pipe.open(error)) << error;
    std::string taken;
    for (long f = 1; f <= frames; ++f) {
        std::vector<ScriptEvent> ev;
        if (!pipe.take(f, ev, error)) {
            return taken;
        }
        for (const ScriptEvent& e : ev) {
            EXPECT_EQ(e.frame, f);
            taken += std::to_string(f) + ":" + std::to_string(e.line) + " ";
        }
    }
    return taken;
}

TEST(ScriptPipe, EachFrameTakesItsOwnLinesAndTheEndIsQuiet) {
    struct Case {
        const char* script;
        const char* taken;
    };
    const Case cases[] = {
        {"", ""},
        {"2 tap 1 1\n2 key back\n# later\n\n5 move 3 4\n", "2:1 2:2 5:5 "},
        {"1 focus out\n9 focus in", "1:1 "}, // frame 9 is past the frames played; no line break at the end
        {"\xEF\xBB\xBF"
         "3 tap 1 1\n",
         "3:1 "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(play(c.script, 6, error), c.taken) << c.script;
        EXPECT_EQ(error, "") << c.script;
    }
}

// A frame knows it has all its lines only once it has read the next one: a bad next line stops the frame
// that read it, before its events play.
TEST(ScriptPipe, ALateOrBadLineStopsTheScriptAndIsNamedByItsLine) {
    struct Case {
        std::string script;
        const char* taken;
        const char* error;
    };
    const Case cases[] = {
        {"2 tap 1 1\n4 move 1 1\n3 tap 2 2\n", "2:1 ", ":3: frame 3 has already run (the game is at frame 4)"},
        {"2 tap 1 1\n\n3 hop 1 1\n", "", ":3: unknown event \"hop\""},
        {"1 tap 1 1\n2 shot\n", "", ":2: shot needs one file name"},
        {"1 move 1 " + std::string(5000, '1') + "\n", "", ":1: a line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(play(c.script, 6, error), c.taken) << c.script.substr(0, 40);
        EXPECT_NE(error.find(std::string("s.pipe") + c.error), std::string::npos) << error;
    }
}

} // namespace
