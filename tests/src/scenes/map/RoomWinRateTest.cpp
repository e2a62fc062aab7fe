// Every room of the shipped adventure is won by a plain player often enough: at least 60 % of games in
// pyramid 1 and 40 % in pyramid 2, with the real pack, no undo, no rescue and no power-up. The rates are
// printed room by room. ZENDRAL_ROOM_GAMES sets the games a room (more for tuning runs).
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cRoomData.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/PlainPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

std::int32_t gamesARoom() {
    const char* env = std::getenv("ZENDRAL_ROOM_GAMES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 24;
}

TEST(RoomWinRate, APlainPlayerWinsEveryRoomOftenEnough) {
    loadGameArt();
    const std::set<std::string> rounds = {"standard", "speed", "action", "monte", "preset", "collect"};
    const std::int32_t games = gamesARoom();
    for (std::int32_t p = 1; p <= cMap::PYRAMIDS; ++p) {
        const double floor = p == 1 ? 0.6 : 0.4;
        for (std::int32_t f = 1; f <= cMap::FLOORS; ++f) {
            for (std::int32_t r = 1; r <= cMap::roomCount(p, f); ++r) {
                const cRoomData room = cRoomData::read(p, f, r);
                if (!rounds.count(room.type)) {
                    continue;
                }
                const auto rate = test_support::PlainPlayer::play(room, games, 1000 * static_cast<std::uint32_t>(r));
                std::printf("room %d-%d-%-2d %-8s difficulty %.2f  won %3.0f %%\n", p, f, r, room.type.c_str(),
                            room.difficulty, 100 * rate.rate());
                EXPECT_GE(rate.rate(), floor) << "room " << p << "-" << f << "-" << r << " " << room.type;
            }
        }
    }
}

} // namespace
