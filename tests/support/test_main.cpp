// The tests' own main: headless defaults for every test process (ctest runs each test in its own).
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
