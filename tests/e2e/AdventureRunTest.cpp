// The adventure played by a script in the real binary, headless, from a data folder with no progress: Adventure
// on the menu, the map dragged away and back, room 1 (a standard round) entered through the pre-play screen and
// won by taps on its cards, its stock and its jokers, and Return to Map to a map that pans to room 2, with the
// pass and the round's coins saved. The system random numbers start from a developer's seed (ZENDRAL_SEED), so
// that a first run to the deal shows the player the round it is about to play, card by card, in the game's
// debug output; the plain player works the winning taps out from that deal, and the second run plays them.
#include "platform/display/Bitmap.h"
#include "src/scenes/map/cRoomData.h"
#include "src/scenes/map/cRowRoom.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/PlainPlayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::PlainPlayer;
using test_support::readFile;
using test_support::runGame;
using test_support::writeFile;

// Window pixels are stage units at 1024 x 600: Adventure (392, 366); on the map, room 1 at (281, 284) while the
// map stands at its right and bottom bounds; the pre-play screen's Play (512, 554). The drags: 200 units left
// (held still before the release, so no fling), then far right, back to the bound.
constexpr int kPlay = 170;
// The round's first move: the opening deal (43 cards, 0.075 s apart) and the stock's fly-in are over.
constexpr int kFirstMove = kPlay + 400;

std::string road(const std::string& dir) {
    std::string s = "40 tap 392 366\n"
                    "68 shot " +
                    dir + "/MAP.png\n70 down 600 300\n";
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(70 + i) + " move " + std::to_string(600 - 20 * i) + " 300\n";
    }
    s += "92 up 400 300\n95 shot " + dir + "/DRAGGED.png\n100 down 400 300\n";
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(100 + i) + " move " + std::to_string(400 + 25 * i) + " 300\n";
    }
    s += "122 up 650 300\n"
         "125 shot " +
         dir + "/BACK.png\n130 tap 281 284\n" + std::to_string(kPlay) + " tap 512 554\n";
    return s;
}

// The map away from room 1, whose glow differs from frame to frame.
bool sameMap(const platform::Bitmap& a, const platform::Bitmap& b) {
    for (int y = 80; y < 560; ++y) {
        for (int x = 420; x < 1000; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The ranks of a card list of the game's deal lines ("12h 1s ...").
std::vector<int> ranks(const std::string& cards) {
    std::vector<int> out;
    std::istringstream in(cards);
    std::string card;
    while (in >> card) {
        out.push_back(std::stoi(card));
    }
    return out;
}

// The text after `what` up to the end of its line, or none.
std::optional<std::string> lineAfter(const std::string& log, const std::string& what) {
    const std::size_t at = log.find(what);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = at + what.size();
    return log.substr(from, log.find('\n', from) - from);
}

// The deal of the standard round as the game wrote it to its debug output.
std::optional<PlainPlayer::RowDeal> readDeal(const std::string& log) {
    const auto rows = lineAfter(log, "cStandardGame: dealt rows");
    const auto toCome = lineAfter(log, "cStandardGame: dealt to come");
    const auto stock = lineAfter(log, "cStandardGame: dealt open");
    if (!rows || !toCome || !stock) {
        return std::nullopt;
    }
    PlainPlayer::RowDeal deal;
    std::istringstream in(*rows);
    std::string row;
    for (std::size_t r = 0; r < deal.rows.size() && std::getline(in, row, '/'); ++r) {
        deal.rows[r] = ranks(row);
    }
    deal.toCome = ranks(*toCome);
    const std::size_t comma = stock->find(", stock");
    deal.stock = ranks(stock->substr(0, comma));
    const auto rest = ranks(stock->substr(comma + 7));
    deal.stock.insert(deal.stock.end(), rest.begin(), rest.end());
    return deal;
}

// The moves as taps from kFirstMove on, each given the frames the table needs after it: a flight to the open
// card, a slide of the rows, the next deal deck flying in once one is used up.
std::string taps(const std::vector<PlainPlayer::Move>& moves, const std::vector<std::int32_t>& dealDecks, int& frame) {
    // The opening draw took the first card of the first deck.
    std::vector<std::int32_t> left = dealDecks;
    std::size_t deck = 0;
    if (!left.empty()) {
        --left[0];
    }
    std::string s;
    for (const PlainPlayer::Move& m : moves) {
        int wait = 30;
        double x = 512;
        double y = 530; // the stock; the joker pile stands one card to its left
        switch (m.kind) {
        case PlainPlayer::Move::Kind::Card:
            x = m.x;
            y = m.y;
            wait = m.bSlide ? 50 : 30;
            break;
        case PlainPlayer::Move::Kind::Joker:
            x = 512 - (89 + 8);
            break;
        case PlainPlayer::Move::Kind::Stock:
            if (deck < left.size() && --left[deck] <= 0 && deck + 1 < left.size()) {
                ++deck;
                wait = 200;
            }
            break;
        }
        s += std::to_string(frame) + " tap " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)) +
             "\n";
        frame += wait;
    }
    return s;
}

TEST(AdventureRun, DragEnterRoomOneWinItByTapsAndComeBackToAMapThatPansToRoomTwo) {
    test_support::TempDir dir;
    const std::string data = dir.str() + "/data";
    const std::string script = dir.str() + "/road.txt";
    const std::string log = dir.str() + "/log.txt";
    const auto run = [&](const std::string& taps, int frames, int seed) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        writeFile(data + "/toggles.json", test_support::kQuietToggles);
        writeFile(script, road(dir.str()) + taps);
        // The GPU renderer: the round takes some thousands of frames.
        return runGame("--headless --virtual-clock --frames " + std::to_string(frames) + " --data-dir '" + data +
                           "' --script '" + script + "' --log '" + log + "'",
                       dir, "SDL_VIDEODRIVER=offscreen ZENDRAL_SEED=" + std::to_string(seed));
    };
    loadGameArt(); // the player measures the cards to tell which ones cover others
    const cRoomData room = cRoomData::read(1, 1, 1);
    ASSERT_EQ(room.type, "standard");
    const cRowRoom rows = cRowRoom::standard(room);
    // A deal the plain player wins: most are, so one of the first few seeds gives one.
    std::optional<std::vector<PlainPlayer::Move>> moves;
    int seed = 1;
    for (; seed <= 8 && !moves; ++seed) {
        const test_support::GameRun first = run("", kFirstMove, seed);
        ASSERT_EQ(first.status, 0) << first.err;
        const auto deal = readDeal(readFile(log));
        ASSERT_TRUE(deal) << readFile(log);
        moves = PlainPlayer::playRowDeal(room, *deal);
    }
    ASSERT_TRUE(moves) << "the plain player lost every deal tried";
    --seed;
    int frame = kFirstMove;
    std::string play = taps(*moves, rows.dealDecks, frame);
    // The win's 2.5 s to the result screen; Return to Map; the map's pan to room 2 and its reveal.
    play += std::to_string(frame + 240) + " tap 512 502\n";
    const test_support::GameRun r = run(play, frame + 360, seed);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string lines = readFile(log);
    // The drag moved the map; the second drag brought it back to its bound.
    const auto map = test_support::loadPng(dir.str() + "/MAP.png");
    EXPECT_FALSE(sameMap(map, test_support::loadPng(dir.str() + "/DRAGGED.png")));
    EXPECT_TRUE(sameMap(map, test_support::loadPng(dir.str() + "/BACK.png")));
    for (const char* line :
         {"map: 1-1 room 1 revealed", "map: 1-1 room 1 (standard) pressed", "analytics: Adventure_Level_Complete 1_1_1",
          "map: 1-1 pans from room 1 to room 2", "map: 1-1 room 2 revealed"}) {
        EXPECT_EQ(test_support::countOf(lines, line), 1) << line << "\n" << lines;
    }
    const std::string progress = readFile(data + "/map_progress.json");
    EXPECT_NE(progress.find("\"mapProgress\":[[2,1,1,1,1,1,1,1],"), std::string::npos) << progress;
    EXPECT_NE(progress.find("\"currentRoom\":2"), std::string::npos) << progress;
    // 100 coins at the start and the 200 of a won standard round.
    const auto wallet = nlohmann::json::parse(readFile(data + "/orvandelle_mon.json"));
    EXPECT_EQ(wallet.at("coins"), 300);
}

} // namespace
