/*
 * Sends text through the clipboard and back twice, first before this test starts SDL's video
 * subsystem and then with it running, the second time with non-ASCII letters.
 */
#include "platform/runtime/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(Clipboard, TextComesBackWithoutAndWithTheVideoSystem) {
    platform::clipboard::setText("ZX-1234");
    EXPECT_EQ(platform::clipboard::text(), "ZX-1234");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform::clipboard::setText("héllo wörld");
    EXPECT_EQ(platform::clipboard::text(), "héllo wörld");
    EXPECT_TRUE(platform::clipboard::hasText());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

} // namespace
