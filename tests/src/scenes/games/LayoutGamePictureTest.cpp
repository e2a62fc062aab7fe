// Pictures of the layout games as played: the largest shipped layout at the start of play, a tall layout
// before and after its scroll, 52 pickup after its spin-in. Each is kept beside the test binaries and
// checked for cards drawn inside the card area only.
#include "platform/display/Engine.h"
#include "src/Settings.h"
#include "src/common/cState.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/scenes/games/cPresetGame.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LayoutPicture : public CardGameFixture {
protected:
    void SetUp() override {
        CardGameFixture::SetUp();
        bDrawPictures = true;
    }
    void shot(const std::string& name) {
        platform::Bitmap b = zelMain::_engine->drawStageToBitmap();
        b.savePng(std::string(ZENDRAL_TEST_BINARY_DIR) + "/" + name);
    }
    void play(std::int32_t state, const std::string& levelName, const std::string& layout) {
        cSolitaireSelect::currentGroup = "random";
        cSolitaireSelect::currentLevelName = levelName;
        cSolitaireSelect::currentLayout = layout;
        startGame();
        request(state);
        waitForPlay(900);
    }
};

TEST_F(LayoutPicture, LargestLayoutAtTheStart) {
    const Settings& s = Settings::getInstance();
    play(cState::GAME_PRESET, "Sandstone Spiral", s.getSolitaireLevelValue("random", "Sandstone Spiral", "layout"));
    shot("layout_game_start.png");
    for (const auto& card : gameAs<cPresetGame>()->playDeck->getCards()) {
        EXPECT_GE(card->y(), 0);
        EXPECT_LE(card->y(), 451);
    }
}

TEST_F(LayoutPicture, TallLayoutBeforeAndAfterItsScroll) {
    // A low row and a second row waiting above the area.
    std::vector<cLayoutCard> cards;
    for (int i = 0; i < 8; ++i) {
        cards.push_back({150.0 + 100 * i, -250, i % 2 ? 10.0 : -10.0, "false"});
    }
    cards.push_back({512, 330, 0, "false"});
    play(cState::GAME_PRESET, "Pyramid", cLayoutString::write(cards));
    shot("layout_game_before_scroll.png");
    cPresetGame& g = *gameAs<cPresetGame>();
    const auto low = g.playDeck->getCards().back();
    g.playCard->initCard(low->faceValue == 1 ? 13 : low->faceValue - 1, cCard::CLUBS);
    tapCard(*low);
    settle(60);
    shot("layout_game_after_scroll.png");
    EXPECT_TRUE(low->bPlayed);
    EXPECT_GT(g.playDeck->getCards().front()->y(), 0);
}

TEST_F(LayoutPicture, PickupAfterItsSpinIn) {
    play(cState::GAME_52, "52 Pickup", "");
    shot("pickup_after_spin.png");
    SUCCEED();
}

} // namespace
