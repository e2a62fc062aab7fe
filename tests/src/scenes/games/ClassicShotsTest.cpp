// Pictures of card play at three window sizes, for a person to look at (build/test/play_shots/WxH/*.png):
// the pre-play screen, a Classic deal, a match in flight, the refusal shake, "Or Is It?", both rescue
// offers, the level complete and both result screens. Each picture is checked to show its scene (not the
// black of an empty window, and the stage filling its letterboxed viewport).
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "platform/tween/Juggler.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicGame.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Size {
    int w, h;
};

class CardShots : public CardGameFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        CardGameFixture::SetUp();
        platform::NativeStage::instance().reset(GetParam().w, GetParam().h);
        folder = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "play_shots" /
                 (std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
        std::filesystem::create_directories(folder);
    }
    // Draws one frame and saves it; the middle of the viewport must show the scene.
    void shot(const std::string& name) {
        drawPictures(true);
        frames();
        const platform::Bitmap picture = zelMain::_engine->readPixels();
        drawPictures(false);
        ASSERT_EQ(picture.width, GetParam().w);
        std::string error;
        ASSERT_TRUE(picture.savePng((folder / (name + ".png")).string(), &error)) << error;
        const platform::Rect& vp = zelMain::_engine->viewPort();
        int lit = 0;
        for (int i = 1; i < 10; ++i) {
            const auto x = static_cast<int>(vp.x + vp.width * i / 10);
            const auto y = static_cast<int>(vp.y + vp.height * i / 10);
            lit += (picture.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
        }
        EXPECT_GE(lit, 8) << name;
    }
    cClassicGame& g() { return *gameAs<cClassicGame>(); }
    // A free card of the bottom row, with the open card made one below it.
    cBaseCardGame::CardPtr matching() {
        for (const auto& card : (*g().visibleRows)[0]) {
            if (card && card->isPlayable()) {
                g().playCard->initCard(card->faceValue == 1 ? 13 : card->faceValue - 1, cCard::CLUBS);
                g().playCard->showFace();
                g().playCard->setDealt(true);
                return card;
            }
        }
        return nullptr;
    }
    void clearGrid() {
        for (int pass = 0; pass < 6; ++pass) {
            for (int r = 0; r < 6; ++r) {
                for (const auto& card : (*g().visibleRows)[static_cast<std::size_t>(r)]) {
                    if (card) {
                        card->bPlayed = true;
                        card->setVisible(false);
                        g().checkRemoveCardFromRows(card);
                    }
                }
            }
        }
    }
    std::filesystem::path folder;
};

} // namespace

TEST_P(CardShots, TheCardGameAtThisSize) {
    startGame();
    cMain::coins = 12345;
    cPrePlay::levelName = "Classic";
    cPrePlay::bCustomLayouts = false;
    request(cState::PRE_PLAY);
    frames(30);
    shot("01_preplay");
    cMain::bTimed = true;
    request(cState::GAME);
    waitForPlay();
    frames(60);
    shot("02_deal");
    const auto card = matching();
    frames();
    g().cardClicked(card);
    frames(4);
    shot("03_match_in_flight");
    frames(60);
    const auto refused = (*g().visibleRows)[0][9];
    g().playCard->initCard(refused->faceValue, cCard::CLUBS); // a card on its own rank: refused
    g().playCard->showFace();
    frames();
    g().cardClicked(refused);
    frames(12);
    shot("04_shake");
    frames(60);
    g().clock.time = 0.05;
    frames(160);
    shot("05_or_is_it");
    frames(150);
    ASSERT_TRUE(g().rescueTimeBox->visible());
    shot("06_rescue_time");
    g().rescueTimeBox->getButtonPointer("close")->cbFunc("close");
    frames(30);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER);
    shot("07_game_over_classic");
    // A second game: a level cleared, then the stock run dry.
    cMain::bTimed = false;
    request(cState::GAME);
    waitForPlay();
    clearGrid();
    g().checkGameState();
    frames(40);
    ASSERT_TRUE(g().completeDialog->visible());
    shot("08_level_complete");
    g().completeDialog->getButtonPointer("nextlevel")->cbFunc("nextlevel");
    waitForPlay();
    g().setupJokerCards(0);
    for (auto& row : *g().visibleRows) {
        for (auto& c : row) {
            if (c) {
                c->setCoverage(6);
            }
        }
    }
    while (g().dealDeck->getCardsLeft() > 0 || g().deckIndex + 1 < static_cast<std::int32_t>(g().dealDecks.size())) {
        g().dealDeck->bClickable = true;
        platform::Juggler::instance().removeTweens(static_cast<const platform::DisplayObject*>(g().playCard.get()));
        g().playDeckPressed();
    }
    for (auto& joker : g().jokerCards) {
        joker->setVisible(false);
    }
    g().jokerCards.clear();
    frames(340);
    ASSERT_TRUE(g().rescueCardsBox->visible());
    shot("09_rescue_cards");
    // The Layouts result screen.
    cSolitaireSelect::currentGroup = "random";
    cSolitaireSelect::currentLevelName = "Pyramid";
    cBaseCardGame::finalScore = 48250;
    cMain::groupingCoinsEarned = 100;
    request(cState::GAME_OVER_PRESET);
    frames(30);
    shot("10_game_over_layouts");
}

INSTANTIATE_TEST_SUITE_P(Windows, CardShots, ::testing::Values(Size{1280, 720}, Size{1024, 600}, Size{480, 320}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
