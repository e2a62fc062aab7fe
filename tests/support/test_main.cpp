// The tests' own main: headless defaults for every test process (ctest runs each test in its own), and a
// data folder of its own, so that no test touches the player's saved stores and games that tests start
// side by side never share a data folder.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads itself at SDL_Quit and LeakSanitizer then reports its caches as leaks of an unknown
// module; keeping the libraries loaded makes the reports honest.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::TempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.str().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
