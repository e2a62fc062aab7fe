// The real binary plays a numbered deal from the main menu: Layouts, the numbered deals paged through, deal 1
// played to its end by taps on its cards, the rescue declined, the result screen, back through the pre-play
// screen to the chooser, where deal 1's button now shows the best score. The taps are worked out first by
// playing the same deal in this process (the same code, the same seed) as a plain player plays it; the
// binary must then end with the very score this play made. A second run deals deal 1 again: the same cards
// in the same places, picture for picture.
#include "platform/display/Bitmap.h"
#include "src/common/cState.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::readFile;
using test_support::writeFile;

// A 480 x 320 window shows the 1024 x 600 stage at 0.46875 between bars of 19.375 pixels.
constexpr double kScale = 0.46875;
constexpr double kBar = 19.375;

struct Pixel {
    int x = 0;
    int y = 0;
};

Pixel toWindow(double x, double y) {
    return {static_cast<int>(x * kScale), static_cast<int>(kBar + y * kScale)};
}

// The stage point the game reads for a window pixel.
std::pair<double, double> toStage(Pixel p) {
    return {p.x / kScale, (p.y - kBar) / kScale};
}

std::string tapLine(int frame, Pixel p) {
    std::ostringstream line;
    line << frame << " tap " << p.x << " " << p.y << "\n";
    return line.str();
}

std::string tapAt(int frame, double x, double y) {
    return tapLine(frame, toWindow(x, y));
}

// Frames from one move to the next: the card's flight and the level check half a second later are over by
// then (a slide of the rows may still run, alike in both plays: the clock is virtual).
constexpr int kMoveFrames = 30;

// The road from the main menu into deal 1, the same in both runs: Layouts, Numbered Deals, Next twice and
// Prev twice (pictures of pages 1 and 3), deal 1, Play. The deal is over and play has begun by kPlayFrame.
constexpr int kPlayFrame = 560;

std::string shotLine(int frame, const std::string& file) {
    return std::to_string(frame) + " shot " + file + "\n";
}

std::string roadToDealOne(const std::string& dir) {
    return tapAt(30, 632, 282)                           // Layouts
           + tapAt(80, 300, 260)                         // Numbered Deals
           + shotLine(110, dir + "/page1.png")           //
           + tapAt(120, 960, 325) + tapAt(130, 960, 325) // Next, Next
           + shotLine(140, dir + "/page3.png")           //
           + tapAt(150, 57, 325) + tapAt(160, 57, 325)   // Prev, Prev
           + shotLine(170, dir + "/back1.png")           //
           + tapAt(180, 216, 125)                        // deal 1
           + tapAt(230, 512, 554)                        // Play
           + shotLine(kPlayFrame - 5, dir + "/deal.png");
}

// After the last move: the loss's tease and the offer of more cards, No Thanks, the Layouts result screen,
// its Close back to the pre-play screen, its exit to the chooser, Numbered Deals.
struct Step {
    int after = 0; // frames after the last move's tap
    double x = 0;
    double y = 0;
    const char* scene = ""; // the scene tapped
};
const Step kEndRoad[] = {{420, 505, 501, "cClassicGame"},
                         {660, 512, 505, "cGameOverPreset"},
                         {720, 980, 36, "cPrePlay"},
                         {780, 300, 260, "cSolitaireSelect"}};
constexpr int kChooserShot = 820;

// A tap of the plain player, in window pixels.
using Move = Pixel;

class LayoutsRun : public CardGameFixture {
protected:
    // Deal 1 played in this process as the binary will play it: the same road, the same frames, the same
    // window pixels read back as stage points. The player plays the free card that leaves the most free
    // cards matching it, draws when nothing matches and plays the joker when the stock is out. Answers
    // the taps and the final score; each tap on a card must play it.
    std::vector<Move> planDealOne(double& finalScore) {
        startGame();
        request(cState::SOLITAIRE_SELECT);
        frames(30);
        auto* chooser = dynamic_cast<cSolitaireSelect*>(scene());
        EXPECT_NE(chooser, nullptr);
        if (!chooser) {
            return {};
        }
        chooser->openList(cSolitaireSelect::PRESET);
        frames(30);
        chooser->levelPressed(1);
        frames(40);
        tap(512, 554); // Play, at frame 230 in the binary
        int frame = 232;
        for (; frame < kPlayFrame && !(cardGame() && cardGame()->bReadyToPlay); ++frame) {
            frames();
        }
        EXPECT_LT(frame + 45, kPlayFrame) << "the deal ends too late";
        frames(kPlayFrame - frame);
        std::vector<Move> moves;
        auto* g = gameAs<cClassicGame>();
        if (!g) {
            ADD_FAILURE() << "no Classic game";
            return {};
        }
        const auto move = [&](double x, double y) {
            const Pixel p = toWindow(x, y);
            const auto [sx, sy] = toStage(p);
            moves.push_back(p);
            tap(sx, sy);
            frames(kMoveFrames - 2);
        };
        const auto free = [g](const cCard& card) {
            return card.dealt() && !card.bPlayed && card.visible() && card.isPlayable();
        };
        while (moves.size() < 500 && !g->bGameOver && !g->bDoingTease && !g->rescueShowing() && !g->bLevelUp) {
            const cCard* best = nullptr;
            int bestNext = -1;
            const auto& cards = g->playDeck->getCards();
            for (const auto& card : cards) {
                if (!free(*card) || !g->cardsMatch(*g->playCard, *card)) {
                    continue;
                }
                int next = 0;
                for (const auto& other : cards) {
                    next += other != card && free(*other) && g->cardsMatch(*card, *other) ? 1 : 0;
                }
                if (next > bestNext) {
                    best = card.get();
                    bestNext = next;
                }
            }
            if (best) {
                const platform::Point at = best->localToGlobal({0, 0});
                move(at.x, at.y);
                EXPECT_TRUE(best->bPlayed) << "the tap at " << at.x << ", " << at.y << " played nothing";
            } else if (g->dealDeck && (g->dealDeck->getCardsLeft() > 0 ||
                                       g->deckIndex + 1 < static_cast<std::int32_t>(g->dealDecks.size()))) {
                move(cBaseCardGame::STOCK_X, g->stockY() + 30);
            } else if (g->getJokersLeft() > 0) {
                move(cBaseCardGame::JOKER_X, g->openCardY());
            } else {
                break;
            }
            if (gameAs<cClassicGame>() != g) {
                ADD_FAILURE() << "the game left its scene during play";
                return {};
            }
        }
        // The plain player loses deal 1 at its first level: the tease runs, then the offer of more cards.
        EXPECT_TRUE(g->bDoingTease);
        finalScore = g->score;
        int at = kMoveFrames;
        for (const Step& step : kEndRoad) {
            frames(step.after - at);
            EXPECT_EQ(scene() ? scene()->sceneName() : "", step.scene) << step.after << " frames after the last move";
            const auto [sx, sy] = toStage(toWindow(step.x, step.y));
            tap(sx, sy);
            at = step.after + 2;
        }
        frames(kChooserShot - at);
        EXPECT_EQ(scene() ? scene()->sceneName() : "", "cSolitaireSelect");
        return moves;
    }
};

bool sameRegion(const platform::Bitmap& a, const platform::Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::string quietData(const test_support::TempDir& dir, const std::string& name) {
    const std::string data = dir.str() + "/" + name;
    std::filesystem::create_directories(data);
    writeFile(data + "/toggles.json", test_support::kQuietToggles);
    return data;
}

std::string options(const std::string& data, const std::string& script, int frames) {
    return "--headless --software --virtual-clock --size 480x320 --frames " + std::to_string(frames) + " --data-dir '" +
           data + "' --script '" + script + "'";
}

} // namespace

TEST_F(LayoutsRun, DealOnePlayedToItsEndShowsItsBestScoreAndDealsAlikeAgain) {
    double planned = 0;
    const std::vector<Move> moves = planDealOne(planned);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(planned, 0);

    test_support::TempDir run;
    const std::string first = run.str() + "/first";
    std::filesystem::create_directories(first);
    std::string script = roadToDealOne(first);
    int frame = kPlayFrame;
    for (const Move& m : moves) {
        script += tapLine(frame, m);
        frame += kMoveFrames;
    }
    frame -= kMoveFrames; // the last move's frame
    for (const Step& step : kEndRoad) {
        script += tapAt(frame + step.after, step.x, step.y);
    }
    script += shotLine(frame + kChooserShot, first + "/chooser.png");
    writeFile(run.str() + "/first.txt", script);
    const auto played = test_support::runGame(
        options(quietData(run, "data1"), run.str() + "/first.txt", frame + kChooserShot + 1), run);
    ASSERT_EQ(played.status, 0) << played.err;

    // The binary's play made the very score the plan made, and saved it as deal 1's best.
    const auto scores = nlohmann::json::parse(readFile(run.str() + "/data1/solitaire_scores.json"));
    EXPECT_EQ(scores.at("scores").at("preset_Deal 1"), planned);

    // Pages 1 and 3 of the numbered deals, and page 1 again after Prev.
    const platform::Bitmap page1 = test_support::loadPng(first + "/page1.png");
    const platform::Bitmap page3 = test_support::loadPng(first + "/page3.png");
    const platform::Bitmap back1 = test_support::loadPng(first + "/back1.png");
    const platform::Bitmap after = test_support::loadPng(first + "/chooser.png");
    ASSERT_EQ(page1.width, 480);
    // The buttons' area: page 3 shows other deals, Prev brings page 1 back as it was.
    EXPECT_FALSE(sameRegion(page1, page3, 50, 40, 430, 260));
    EXPECT_TRUE(sameRegion(page1, back1, 50, 40, 430, 260));
    // Deal 1's best-score line (the first button's foot) shows the new score; deal 2's still shows 0.
    EXPECT_FALSE(sameRegion(page1, after, 58, 98, 142, 114));
    EXPECT_TRUE(sameRegion(page1, after, 151, 98, 235, 114));
    EXPECT_TRUE(sameRegion(page1, after, 50, 50, 430, 96)); // the rest of the first row (under the coins)

    // A second run deals deal 1 again: the same picture, byte for byte.
    const std::string second = run.str() + "/second";
    std::filesystem::create_directories(second);
    writeFile(run.str() + "/second.txt", roadToDealOne(second));
    const auto again =
        test_support::runGame(options(quietData(run, "data2"), run.str() + "/second.txt", kPlayFrame), run);
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string dealt = readFile(first + "/deal.png");
    EXPECT_FALSE(dealt.empty());
    EXPECT_TRUE(dealt == readFile(second + "/deal.png")) << "deal 1 came out differently";
}
