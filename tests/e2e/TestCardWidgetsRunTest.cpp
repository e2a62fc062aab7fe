// The test card's button, check box and slider played by a script in the real binary, headless.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
    }
    return n;
}

TEST(TestCardWidgetsRun, ScriptedPointerPressesTicksAndSlides) {
    test_support::TempDir dir;
    const std::string script = dir.str() + "/widgets.txt";
    // The window is 1024 x 600, so window pixels are stage units. The button spans 40..260 x 64..128,
    // the check box is centred on (330, 96), the slider's track runs from 605 to 825 with its thumb at
    // the middle (715).
    std::ofstream(script) << "20 move 150 96\n"
                             "25 down 150 96\n"
                             "30 up 150 96\n"
                             "40 tap 330 96\n"
                             "50 down 715 96\n"
                             "52 move 760 96\n"
                             "54 move 800 96\n"
                             "56 up 800 96\n"
                             "# a press that slides off the button is no press\n"
                             "60 down 150 96\n"
                             "62 move 150 200\n"
                             "64 up 150 200\n";
    const std::string log = dir.str() + "/log.txt";
    const std::string cmd = "'" + std::string(ZENDRAL_BINARY) +
                            "' --headless --software --virtual-clock --frames 70 --script '" + script + "' --log '" +
                            log + "' --data-dir '" + dir.str() + "' 2>'" + dir.str() + "/stderr.txt' >/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << readFile(dir.str() + "/stderr.txt");

    const std::string out = readFile(log);
    EXPECT_EQ(count(out, "test card: btnTestCard pressed 1"), 1) << out;
    EXPECT_EQ(count(out, "pressed 2"), 0) << out;
    EXPECT_EQ(count(out, "test card: check box off"), 1) << out;
    // (800 - 605) / 220 of the way along.
    EXPECT_EQ(count(out, "test card: slider at 89%"), 1) << out;
}

} // namespace
